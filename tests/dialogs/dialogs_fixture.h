#pragma once
// The About, Help and Feedback windows' tests: the real main window opened
// by the program's start-up, clicks and keys through the window system, the
// message boxes recorded, and an end of the program failing the run.
// Mouse events go through the window system, as a user's would, so a window
// blocked by a modal one does not get them.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "app/app.h"
#include "config/settings_page.h"
#include "core/gbk.h"
#include "loopback_mail_server.h"
#include "support/toolkit_qt.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "dialogs/feedback_mail.h"
#include "platform/mail/mail.h"
#include "dialogs/dialogs.h"
#include "common/program_state.h"

using namespace mailtest;

#ifndef QH_SCREENSHOT_DIR
#error "QH_SCREENSHOT_DIR must name the folder for the screenshots"
#endif

namespace dialogstest {

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

inline std::string Show(const std::string& gbk) { return Utf8FromGbk(gbk) + "  [" + HexBytes(gbk) + "]"; }

// Byte-exact comparison of GBK texts, printing both readably and in hex.
inline bool SameBytes(const std::string& actual, const std::string& expected, const std::string& what) {
  if (actual == expected) return true;
  qWarning("%s differs\n  actual:   %s\n  expected: %s", what.c_str(), Show(actual).c_str(),
           Show(expected).c_str());
  return false;
}

inline QWidget* Control(const char* window, const char* control) {
  return tk::ControlWidget(window, control);
}

inline void Click(const char* window, const char* control) {
  QWidget* w = Control(window, control);
  QVERIFY2(w, control);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A key as the window system delivers it: to the window, which hands it to
// its focus widget (and not at all while a modal window blocks it).
inline void PressKey(const char* window, Qt::Key key) {
  QWidget* w = tk::WindowWidget(window);
  QVERIFY2(w && w->windowHandle(), window);
  QTest::keyClick(w->windowHandle(), key);
}

// Runs `inside` once the window `name` is open, while the opener (a click on
// the settings page) waits in its modal loop. Whatever `inside` does or
// fails, the window is closed afterwards so the opener returns. Answers
// whether the window was open and had to be closed here.
inline bool WhileOpen(const char* name, const std::function<void()>& open, const std::function<void()>& inside,
               bool* closedByTest = nullptr) {
  bool ran = false;
  bool closedHere = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    if (!tk::WindowExists(name)) return;
    inside();
    QCoreApplication::processEvents();
    if (tk::WindowExists(name)) {
      closedHere = true;
      tk::CloseWindow(name);
    }
  });
  open();
  if (closedByTest) *closedByTest = closedHere;
  return ran && !tk::WindowExists(name);
}

inline void OpenFromSettingsPage(const char* button) {
  tk::TabWidget("MainWindow")->setCurrentIndex(3);
  Click("MainWindow", button);
}

struct Box {
  std::string text, title;
  int kind;
};
inline std::vector<Box> gBoxes;

// Catches links handed to the desktop.

inline void SaveScreenshot(const char* window) {
  QDir().mkpath(QStringLiteral(QH_SCREENSHOT_DIR));
  const QString path = QStringLiteral(QH_SCREENSHOT_DIR "/%1.png").arg(Q(window));
  QVERIFY2(tk::WindowWidget(window)->grab().save(path), qPrintable(path));
}

inline bool gTestsRunning = false;

inline void FailIfTheProgramEnds() {
  if (!gTestsRunning) return;
  std::fputs("the program ended during the window tests\n", stderr);
  std::_Exit(1);
}

// The main window as the program opens it, with the message boxes recorded
// and an end of the program failing the run.
inline void OpenProgramWindow() {
  tk::SetExitRoutine(&FailIfTheProgramEnds);
  tk::SetMessageBoxHook([](const tk::MessageBoxRecord& r) { gBoxes.push_back({r.text, r.title, r.kind}); });
  qhtest::OpenFreshMainWindow();
  QVERIFY(tk::WindowExists("MainWindow"));
  QVERIFY(gBoxes.empty());
}

// main() of a suite: the toolkit first, then the tests, during which the
// program must not end.
inline int RunWindowTests(QObject& test, int argc, char** argv) {
  tk::Initialise(argc, argv);
  gTestsRunning = true;
  const int failures = QTest::qExec(&test, argc, argv);
  gTestsRunning = false;
  return failures;
}

// None of the three windows is left open.
inline void CheckNoWindowOpen() {
  QVERIFY(!tk::WindowExists("AboutWindow"));
  QVERIFY(!tk::WindowExists("HelpWindow"));
  QVERIFY(!tk::WindowExists("FeedbackWindow"));
}

}  // namespace dialogstest
