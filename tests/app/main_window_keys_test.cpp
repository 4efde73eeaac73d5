// MainWindow and the keyboard as the user meets them: Esc does not close it,
// where the focus is when it shows and after a visit to the tab strip, and
// the keypad through real events.
#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "calc/keypad_page.h"
#include "common/main_window_fixture.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"

class MainWindowKeysTest : public QObject, qhtest::MainWindowLayoutFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("app_window_keys_tests"); }
  void init() { Open(); }
  void cleanup() { qhtest::CloseMainWindow(); }

  void escapeDoesNotClose() {
    QWidget* key = tk::ControlWidget("MainWindow", "按钮5");
    key->setFocus();
    QTRY_VERIFY(key->hasFocus());
    QTest::keyClick(key, Qt::Key_Escape);
    QTest::keyClick(window_, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(tk::WindowExists("MainWindow"));
    QVERIFY(window_->isVisible());
  }

  // Focus on show: where the start-up put it, else the first control.
  void focusWhenShown() {
    QVERIFY(tk::ControlWidget("MainWindow", "按钮7")->hasFocus());
    tk::CloseWindow("MainWindow");
    tk::BuildWindow(MainWindowSpec());
    tk::SetFocus("MainWindow", "等于按钮");
    tk::ShowWindow("MainWindow");
    window_ = tk::WindowWidget("MainWindow");
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QVERIFY(tk::ControlWidget("MainWindow", "等于按钮")->hasFocus());
  }

  // A visit to another page by clicking its tab gives the keyboard back to
  // the keypad button that had it when the user returns.
  void focusReturnsToThePageAfterATabVisit() {
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QWidget* five = tk::ControlWidget("MainWindow", "按钮5");
    QTest::mouseClick(five, Qt::LeftButton);
    QVERIFY(five->hasFocus());
    QTabBar* bar = tabs_->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(tabs_->currentIndex(), 2);
    QVERIFY(!five->hasFocus());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(tabs_->currentIndex(), 0);
    QVERIFY(five->hasFocus());
  }

  // The keypad wired as at start-up, worked with real clicks and keys.
  void keypadThroughRealEvents() {
    qhtest::TestProgram().keypad.KeypadState = CalcState{};
    BindKeypadDesignHandlers(qhtest::TestProgram().keypad);
    WireKeypad();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    auto key = [](const char* name) { return tk::ControlWidget("MainWindow", name); };
    auto display = [] { return Utf8FromGbk(tk::GetText("MainWindow", "数据显示框")); };
    QTest::mouseClick(key("按钮7"), Qt::LeftButton);  // redirected to 小数点按钮's handler
    QCOMPARE(display(), std::string("7"));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_AsciiCircum, Qt::ShiftModifier);  // Shift+6
    QCOMPARE(display(), std::string("7\r\n ∧(0)"));
    QTest::keyClick(focused, Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(display(), std::string("7\r\n ∧(2)"));
    key("等于按钮")->setFocus();
    QTest::keyClick(key("等于按钮"), Qt::Key_Space);  // the button's own click
    QCOMPARE(display(), std::string("7\r\n ∧(2)\r\n﹦49"));
    QTest::keyClick(key("等于按钮"), Qt::Key_Escape);
    QCOMPARE(display(), std::string("0"));
    QTest::keyClick(key("等于按钮"), Qt::Key_Asterisk, Qt::ShiftModifier);  // main keyboard: the 8 key
    QCOMPARE(display(), std::string("8"));
    QTest::keyClick(key("等于按钮"), Qt::Key_Asterisk, Qt::KeypadModifier);
    QCOMPARE(display(), std::string("8\r\n ×(0)"));
  }
};

QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys_test.moc"
