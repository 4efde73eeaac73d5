#pragma once
// What every QtTest suite of MainWindow does around its tests: start the
// toolkit once, show the window from its layout table, close it again and
// let its widgets go before the next test builds a fresh one.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtTest>
#include <string>

#include "app/main_window.h"
#include "toolkit/qt/toolkit_qt.h"
#include "toolkit/toolkit.h"

namespace qhtest {

// Starts the toolkit for the test program `program` (its argv[0]).
inline void InitialiseToolkit(const char* program) {
  static std::string name;
  name = program;
  static char* argv[] = {name.data(), nullptr};
  static int argc = 1;
  tk::Initialise(argc, argv);
}

// Builds MainWindow from its layout table alone (no handler bound) and
// shows it; answers its widget, nullptr if there is none.
inline QWidget* ShowMainWindowLayout() {
  tk::BuildWindow(MainWindowSpec());
  tk::ShowWindow(kMainWindow);
  return tk::WindowWidget(kMainWindow);
}

// Closes MainWindow and waits until its widgets are deleted.
inline void CloseMainWindow() {
  tk::CloseWindow(kMainWindow);
  QTRY_VERIFY(tk::WindowWidget(kMainWindow) == nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qhtest
