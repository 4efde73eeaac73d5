// The calculator page on the real MainWindow, opened by the program's own
// start-up steps: keys typed at the window reach the focused keypad button
// at once, and X11's keypad comma is the point (keypad_fixture.h).
#include "keypad_fixture.h"

using namespace keypadtest;

class KeypadWindowTest : public QObject, KeypadFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start("calc_window_tests"); }
  void init() { Open(); }
  void cleanup() { qhtest::CloseMainWindow(); }

  void keyboardWorksAsSoonAsTheWindowOpens() {
    QCOMPARE(DisplayText(), std::string("0"));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the focus");
    bool onKeypad = false;
    for (const char* name : kKeypad) onKeypad = onKeypad || focused == Key(name);
    QVERIFY2(onKeypad, qPrintable("focus on " + focused->objectName()));
    // Typed at the window, as a person types: the platform's key events go
    // to whatever has the focus.
    QWindow* handle = window_->windowHandle();
    QTest::keyClick(handle, Qt::Key_7);
    QTest::keyClick(handle, Qt::Key_AsciiCircum, Qt::ShiftModifier);
    QTest::keyClick(handle, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(handle, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_DISPLAY("7\r\n ∧(2)\r\n≈49.00");
  }

  // The keypad's decimal key of some layouts arrives as a keypad ","; the
  // calculator takes it as the point. (The key table itself runs on both
  // toolkits in tests/ui/keypad_suite.cpp.)
  void keypadCommaIsThePoint() {
    QVERIFY(Reach("7"));
    QVERIFY(Focus("按钮7"));
    QTest::keyClick(Key("按钮7"), Qt::Key_Comma, Qt::KeypadModifier);
    EXPECT_DISPLAY("7.");
  }
};

QTEST_MAIN(KeypadWindowTest)
#include "keypad_window_test.moc"
