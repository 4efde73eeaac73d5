// The calculator page on the real MainWindow, opened by the program's own
// start-up steps: every button takes keys, held keys repeat, Space and Tab
// on the focused button, and settings taking effect at the next key
// (keypad_fixture.h).
#include "keypad_fixture.h"
#include "common/program_state.h"

using namespace keypadtest;

// Each test slot runs on a freshly opened main window: init opens it with a new calculator state
// and cleanup closes it, so no test sees another's keys.
class KeypadFocusTest : public QObject, KeypadFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start("calc_focus_tests"); }
  // Open also sets RoundDigits to 2 and PiDigits to 11, which the expected texts below assume
  // unless a step overrides them.
  void init() { Open(); }
  void cleanup() { qhtest::CloseMainWindow(); }

  void everyButtonTakesKeys() {
    QStringList faults;
    for (const char* name : kKeypad) {
      // Every button starts from the same state, "12 × 3", so the 9 must extend the second operand
      // to 39 whichever button holds the focus. Faults are collected instead of failing at once,
      // so one run reports every button that misbehaves.
      if (!Reach("12 × 3")) QFAIL("bad key sequence");
      if (!Focus(name)) {
        faults << QString::fromUtf8(name) + ": cannot focus the button";
        continue;
      }
      QTest::keyClick(Key(name), Qt::Key_9);
      const QString difference = Difference("12\r\n ×(39)");
      if (!difference.isEmpty()) faults << QString::fromUtf8(name) + difference;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // A held key repeats through the platform: the first press and every
  // auto-repeated one are key-downs of their own.
  void heldKeysRepeat() {
    QVERIFY(Focus("按钮5"));
    QWindow* handle = window_->windowHandle();
    // One key-down, then `repeats` release/press pairs flagged as auto-repeat, then a final
    // release: 1 + repeats key-downs in all. With 4 repeats, 7 goes in five times ("77777"); with
    // 2, Backspace removes three digits, leaving "77".
    auto hold = [handle](Qt::Key key, const QString& text, int repeats) {
      qt_handleKeyEvent(handle, QEvent::KeyPress, key, Qt::NoModifier, text, false);
      for (int i = 0; i < repeats; ++i) {
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key, Qt::NoModifier, text, true);
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, Qt::NoModifier, text, true);
      }
      qt_handleKeyEvent(handle, QEvent::KeyRelease, key, Qt::NoModifier, text, false);
      QCoreApplication::processEvents();
    };
    hold(Qt::Key_7, QStringLiteral("7"), 4);
    EXPECT_DISPLAY("77777");
    hold(Qt::Key_Backspace, QStringLiteral("\b"), 2);
    EXPECT_DISPLAY("77");
    // The repeated keys must not move the focus off the button they started on.
    QVERIFY(Key("按钮5")->hasFocus());
  }

  // Space is not a calculator key; it still presses the focused button,
  // whose click enters its operation exactly once.
  void spacePressesTheFocusedButtonOnce() {
    struct Row {
      const char* button;
      const char* before;
      const char* after;
    };
    const Row rows[] = {
        {"按钮3", "", "3"},
        {"乘按钮", "12", "12\r\n ×(0)"},
        {"求倒数按钮", "4", "4\r\n 1/(4)\r\n﹦0.25"},
    };
    QStringList faults;
    // 乘按钮 after "12" shows the pending operand as 0; 求倒数按钮 after "4" shows 0.25 with RoundDigits
    // 2.
    for (const Row& row : rows) {
      if (!Reach(row.before)) QFAIL("bad key sequence");
      QVERIFY(Focus(row.button));
      QTest::keyClick(Key(row.button), Qt::Key_Space);
      const QString difference = Difference(row.after);
      if (!difference.isEmpty()) faults << QString::fromUtf8(row.button) + difference;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  void tabMovesTheFocusAndNothingElse() {
    QVERIFY(Reach("12 × 3"));
    const std::string display = DisplayText();
    const CalcState state = qhtest::TestProgram().keypad.KeypadState;
    QVERIFY(Focus("按钮7"));
    // Tab and then Shift+Tab must each leave both the display text and the engine state, compared
    // field by field with SameState, unchanged.
    QTest::keyClick(Key("按钮7"), Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next && next != Key("按钮7"));
    QCOMPARE(DisplayText(), display);
    QVERIFY(SameState(qhtest::TestProgram().keypad.KeypadState, state));
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(Key("按钮7")->hasFocus());
    QCOMPARE(DisplayText(), display);
    QVERIFY(SameState(qhtest::TestProgram().keypad.KeypadState, state));
  }

  // The settings are read at each key, by the keyboard and by the buttons.
  void settingsTakeEffectAtTheNextKey() {
    QVERIFY(Focus("等于按钮"));
    QWidget* key = Key("等于按钮");
    struct Step {
      int roundDigits, piDigits;
      const char* button;  // nullptr: the key below
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* after;
    };
    // Steps share one running calculation, so each expected text depends on the steps before it.
    // With PiDigits 4, P gives "3.1415"; with 0, the π button gives "3.". Ctrl+Return shows ≈0.43
    // for 3 ÷ 7 at RoundDigits 2, then ≈0.42857 once RoundDigits is 5.
    const Step steps[] = {
        {2, 11, nullptr, Qt::Key_P, Qt::NoModifier, "3.14159265359"},
        {2, 4, nullptr, Qt::Key_P, Qt::NoModifier, "3.1415"},
        {2, 0, "圆周率按钮", Qt::Key_unknown, Qt::NoModifier, "3."},
        {2, 0, nullptr, Qt::Key_Slash, Qt::NoModifier, "3.\r\n ÷(0)"},
        {2, 0, nullptr, Qt::Key_7, Qt::NoModifier, "3.\r\n ÷(7)"},
        {2, 0, nullptr, Qt::Key_Return, Qt::ControlModifier, "3.\r\n ÷(7)\r\n≈0.43"},
        {5, 0, nullptr, Qt::Key_Return, Qt::ControlModifier, "3.\r\n ÷(7)\r\n≈0.42857"},
        {10, 0, "约等于按钮", Qt::Key_unknown, Qt::NoModifier, "3.\r\n ÷(7)\r\n≈0.4285714286"},
        {-1, 0, nullptr, Qt::Key_Equal, Qt::ControlModifier, "3.\r\n ÷(7)\r\n≈0"},
        {2, 3, "乘按钮", Qt::Key_unknown, Qt::NoModifier, "0\r\n ×(0)"},
        {2, 3, nullptr, Qt::Key_P, Qt::NoModifier, "0\r\n ×(3.141)"},
    };
    QVERIFY(Reach(""));
    QStringList faults;
    int n = 0;
    for (const Step& step : steps) {
      ++n;
      // The settings are written just before the event, so the result shows whether they are read
      // at that key.
      qhtest::TestProgram().settings.RoundDigits = step.roundDigits;
      qhtest::TestProgram().settings.PiDigits = step.piDigits;
      if (step.button) {
        QTest::mouseClick(Key(step.button), Qt::LeftButton);
        // Later keyboard steps go to the button last clicked.
        key = Key(step.button);
      } else {
        QTest::keyClick(key, step.key, step.modifiers);
      }
      const QString difference = Difference(step.after);
      // Steps are numbered from 1 in the failure message.
      if (!difference.isEmpty()) faults << QStringLiteral("step %1").arg(n) + difference;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(KeypadFocusTest)
#include "keypad_focus_test.moc"
