// The calculator page on the real MainWindow, opened by the program's own
// start-up steps: the keyboard works at once, and every button click and
// every key reaches its operation (keypad_fixture.h).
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

  // One click on each of the thirty buttons, from a state where its
  // operation shows. The redirected buttons must pass their own tags, and the
  // clicked button takes the focus so that the keyboard goes on from there.
  void everyButtonClickReachesItsOperation() {
    struct Row {
      const char* button;
      const char* before;  // keys run first
      const char* after;   // display after the click
    };
    const Row rows[] = {
        {"按钮0", "5", "50"},
        {"按钮1", "", "1"},
        {"按钮2", "", "2"},
        {"按钮3", "", "3"},
        {"按钮4", "", "4"},
        {"按钮5", "", "5"},
        {"按钮6", "", "6"},
        {"按钮7", "", "7"},
        {"按钮8", "", "8"},
        {"按钮9", "12 ×", "12\r\n ×(9)"},
        {"小数点按钮", "7", "7."},
        {"圆周率按钮", "12", "3.14159265359"},
        {"加按钮", "12", "12\r\n ﹢(0)"},
        {"减按钮", "12", "12\r\n —(0)"},
        {"乘按钮", "12", "12\r\n ×(0)"},
        {"除按钮", "12", "12\r\n ÷(0)"},
        {"求n次乘方按钮", "12", "12\r\n ∧(0)"},
        {"求n次开方按钮", "12", "12\r\n √(0)"},
        {"加按钮", "12 × 3", "36\r\n ﹢(0)"},
        {"等于按钮", "12 ÷ 5", "12\r\n ÷(5)\r\n﹦2.4"},
        {"约等于按钮", "12 ÷ 5", "12\r\n ÷(5)\r\n≈2.40"},
        {"求余数按钮", "7 ÷ 2", "7\r\n ÷(2)\r\n﹦3……1"},
        {"求倒数按钮", "4", "4\r\n 1/(4)\r\n﹦0.25"},
        {"求正弦按钮", "30", "30\r\nsin(30)\r\n﹦0.499999999987"},
        {"求余弦按钮", "60", "60\r\ncos(60)\r\n﹦0.5000000000259"},
        {"求正切按钮", "45", "45\r\ntan(45)\r\n﹦0.9999999999551"},
        {"求反正切按钮", "1", "1\r\natn(1)\r\n﹦0.7853981633974"},
        {"求自然对数按钮", "10", "10\r\nlog(10)\r\n﹦2.302585092994"},
        {"求反对数按钮", "1", "1\r\nexp(1)\r\n﹦2.718281828459"},
        {"清除按钮", "12 × 3", "0"},
        {"删格按钮", "123", "12"},
        {"删格按钮", "12 × 3", "12\r\n ×(0)"},
    };
    QStringList faults;
    for (const Row& row : rows) {
      const QString label = QString::fromUtf8(row.button) + " after \"" + row.before + "\"";
      const char* elsewhere = std::string_view(row.button) == "清除按钮" ? "删格按钮" : "清除按钮";
      QVERIFY(Focus(elsewhere));
      if (!Reach(row.before)) QFAIL(qPrintable("bad key sequence in row " + label));
      QTest::mouseClick(Key(row.button), Qt::LeftButton);
      const QString difference = Difference(row.after);
      if (!difference.isEmpty()) faults << label + difference;
      if (!Key(row.button)->hasFocus()) faults << label + ": the clicked button has no focus";
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // The key table, one real key event each on a focused keypad button.
  void everyKeyReachesItsOperation() {
    const auto none = Qt::NoModifier, pad = Qt::KeypadModifier, shift = Qt::ShiftModifier,
               ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    struct Row {
      const char* label;
      const char* focus;   // the keypad button the key goes to
      const char* before;  // keys run first
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* after;  // display after the key
    };
    const Row rows[] = {
        {"1", "等于按钮", "", Qt::Key_1, none, "1"},
        {"2", "按钮5", "", Qt::Key_2, none, "2"},
        {"3", "乘按钮", "", Qt::Key_3, none, "3"},
        {"4", "等于按钮", "", Qt::Key_4, none, "4"},
        {"5", "等于按钮", "", Qt::Key_5, none, "5"},
        {"6", "等于按钮", "", Qt::Key_6, none, "6"},
        {"7", "等于按钮", "", Qt::Key_7, none, "7"},
        {"8", "等于按钮", "", Qt::Key_8, none, "8"},
        {"9", "等于按钮", "", Qt::Key_9, none, "9"},
        {"0", "等于按钮", "5", Qt::Key_0, none, "50"},
        {"keypad 1", "等于按钮", "", Qt::Key_1, pad, "1"},
        {"keypad 2", "等于按钮", "", Qt::Key_2, pad, "2"},
        {"keypad 3", "等于按钮", "", Qt::Key_3, pad, "3"},
        {"keypad 4", "等于按钮", "", Qt::Key_4, pad, "4"},
        {"keypad 5", "等于按钮", "", Qt::Key_5, pad, "5"},
        {"keypad 6", "等于按钮", "", Qt::Key_6, pad, "6"},
        {"keypad 7", "等于按钮", "", Qt::Key_7, pad, "7"},
        {"keypad 8", "等于按钮", "", Qt::Key_8, pad, "8"},
        {"keypad 9", "等于按钮", "", Qt::Key_9, pad, "9"},
        {"keypad 0", "等于按钮", "12 ×", Qt::Key_0, pad, "12\r\n ×(0)"},
        {"keypad 0 after a digit", "等于按钮", "12 × 4", Qt::Key_0, pad, "12\r\n ×(40)"},
        {".", "按钮7", "7", Qt::Key_Period, none, "7."},
        {"keypad .", "按钮7", "7", Qt::Key_Period, pad, "7."},
        {"keypad , (the decimal key of some layouts)", "按钮7", "7", Qt::Key_Comma, pad, "7."},
        {"keypad +", "加按钮", "12", Qt::Key_Plus, pad, "12\r\n ﹢(0)"},
        {"-", "等于按钮", "12", Qt::Key_Minus, none, "12\r\n —(0)"},
        {"keypad -", "等于按钮", "12", Qt::Key_Minus, pad, "12\r\n —(0)"},
        {"Shift+- (_)", "等于按钮", "12", Qt::Key_Underscore, shift, "12\r\n —(0)"},
        {"keypad *", "等于按钮", "12", Qt::Key_Asterisk, pad, "12\r\n ×(0)"},
        {"/", "等于按钮", "12", Qt::Key_Slash, none, "12\r\n ÷(0)"},
        {"keypad /", "等于按钮", "12", Qt::Key_Slash, pad, "12\r\n ÷(0)"},
        {"Shift+6 (^)", "等于按钮", "12", Qt::Key_AsciiCircum, shift, "12\r\n ∧(0)"},
        {"Shift+7 (&)", "等于按钮", "12", Qt::Key_Ampersand, shift, "12\r\n √(0)"},
        {"Ctrl+Shift+6 is the digit", "等于按钮", "12", Qt::Key_AsciiCircum, ctrl | shift, "126"},
        {"Ctrl+Shift+7 is the digit", "等于按钮", "12", Qt::Key_Ampersand, ctrl | shift, "127"},
        {"Ctrl+6 is the digit", "等于按钮", "12", Qt::Key_6, ctrl, "126"},
        {"Shift+8 (main *) is the digit", "等于按钮", "12", Qt::Key_Asterisk, shift, "128"},
        {"Enter", "等于按钮", "12 ÷ 5", Qt::Key_Return, none, "12\r\n ÷(5)\r\n﹦2.4"},
        {"keypad Enter", "按钮5", "12 ÷ 5", Qt::Key_Enter, pad, "12\r\n ÷(5)\r\n﹦2.4"},
        {"=", "等于按钮", "12 ÷ 5", Qt::Key_Equal, none, "12\r\n ÷(5)\r\n﹦2.4"},
        {"Shift+= (main +) completes", "加按钮", "12 ÷ 5", Qt::Key_Plus, shift, "12\r\n ÷(5)\r\n﹦2.4"},
        {"Ctrl+Enter", "等于按钮", "1 ÷ 3", Qt::Key_Return, ctrl, "1\r\n ÷(3)\r\n≈0.33"},
        {"Ctrl+keypad Enter", "等于按钮", "1 ÷ 3", Qt::Key_Enter, ctrl | pad, "1\r\n ÷(3)\r\n≈0.33"},
        {"Ctrl+=", "等于按钮", "1 ÷ 3", Qt::Key_Equal, ctrl, "1\r\n ÷(3)\r\n≈0.33"},
        {"Ctrl+Shift+Enter", "等于按钮", "1 ÷ 3", Qt::Key_Return, ctrl | shift,
         "1\r\n ÷(3)\r\n﹦0.3333333333333"},
        {"Alt+Enter", "等于按钮", "1 ÷ 3", Qt::Key_Return, alt, "1\r\n ÷(3)\r\n﹦0.3333333333333"},
        {"Esc", "等于按钮", "12 × 3", Qt::Key_Escape, none, "0"},
        {"BackSpace", "等于按钮", "123", Qt::Key_Backspace, none, "12"},
        {"BackSpace takes the operator back", "乘按钮", "12 ×", Qt::Key_Backspace, none, "12"},
        {"S", "等于按钮", "30", Qt::Key_S, none, "30\r\nsin(30)\r\n﹦0.499999999987"},
        {"Shift+S", "等于按钮", "30", Qt::Key_S, shift, "30\r\nsin(30)\r\n﹦0.499999999987"},
        {"Ctrl+S", "求正弦按钮", "30", Qt::Key_S, ctrl, "30\r\nsin(30)\r\n﹦0.499999999987"},
        {"C", "等于按钮", "60", Qt::Key_C, none, "60\r\ncos(60)\r\n﹦0.5000000000259"},
        {"T", "等于按钮", "45", Qt::Key_T, none, "45\r\ntan(45)\r\n﹦0.9999999999551"},
        {"A", "等于按钮", "1", Qt::Key_A, none, "1\r\natn(1)\r\n﹦0.7853981633974"},
        {"L", "等于按钮", "10", Qt::Key_L, none, "10\r\nlog(10)\r\n﹦2.302585092994"},
        {"E", "等于按钮", "1", Qt::Key_E, none, "1\r\nexp(1)\r\n﹦2.718281828459"},
        {"P", "等于按钮", "", Qt::Key_P, none, "3.14159265359"},
        {"P into the second operand", "等于按钮", "2 × 5", Qt::Key_P, none, "2\r\n ×(3.14159265359)"},
        {"\\", "等于按钮", "7 ÷ 2", Qt::Key_Backslash, none, "7\r\n ÷(2)\r\n﹦3……1"},
        {";", "等于按钮", "4", Qt::Key_Semicolon, none, "4\r\n 1/(4)\r\n﹦0.25"},
        {"Alt+5", "等于按钮", "", Qt::Key_5, alt, "5"},
        {"Q does nothing", "等于按钮", "12 × 3", Qt::Key_Q, none, "12\r\n ×(3)"},
        {"F1 does nothing", "等于按钮", "12 × 3", Qt::Key_F1, none, "12\r\n ×(3)"},
        {"Left does nothing", "等于按钮", "12 × 3", Qt::Key_Left, none, "12\r\n ×(3)"},
        {"Ctrl alone does nothing", "等于按钮", "12 × 3", Qt::Key_Control, ctrl, "12\r\n ×(3)"},
    };
    QStringList faults;
    for (const Row& row : rows) {
      const QString label = QString::fromUtf8(row.label) + " on " + QString::fromUtf8(row.focus) +
                            " after \"" + row.before + "\"";
      if (!Reach(row.before)) QFAIL(qPrintable("bad key sequence in row " + label));
      if (!Focus(row.focus)) {
        faults << label + ": cannot focus the button";
        continue;
      }
      QTest::keyClick(Key(row.focus), row.key, row.modifiers);
      const QString difference = Difference(row.after);
      if (!difference.isEmpty()) faults << label + difference;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // After the wiring every keypad button hands its key-downs to the one key
  // handler, and no key but Space clicks it.
};

QTEST_MAIN(KeypadWindowTest)
#include "keypad_window_test.moc"
