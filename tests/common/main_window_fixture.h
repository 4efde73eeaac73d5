#pragma once
// What every QtTest suite of MainWindow does around its tests: start the
// toolkit once, show the window from its layout table, close it again and
// let its widgets go before the next test builds a fresh one.
#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QWidget>
#include <QtTest>

#include "app/main_window.h"
#include "common/toolkit_start.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"

namespace qhtest {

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

// MainWindow from its layout table alone, shown and exposed before each
// test and closed after it.
class MainWindowLayoutFixture {
 protected:
  QWidget* window_ = nullptr;
  QTabWidget* tabs_ = nullptr;

  void Open() {
    window_ = ShowMainWindowLayout();
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    tabs_ = tk::TabWidget(kMainWindow);
    QVERIFY(tabs_);
  }
};

}  // namespace qhtest
