// The toolkit through real widgets and real Qt events: the GBK crossing, key
// codes as the calculator sees them, focus keys, and redirection with the
// event source.
#include "toolkit_fixture.h"

using namespace toolkittest;

class ToolkitTest : public QObject, ToolkitFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("toolkit_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  void gbkCrossing() {
    struct Row {
      const char* utf8;
      const char* gbk;
    };
    const Row rows[] = {
        {"", ""},
        {"abc 1.5\r\n", "abc 1.5\r\n"},
        {"青禾计算器", "\xC7\xE0\xBA\xCC\xBC\xC6\xCB\xE3\xC6\xF7"},
        {"﹢—×÷∧√﹦≈…", "\xA9\x80\xA1\xAA\xA1\xC1\xA1\xC2\xA1\xC4\xA1\xCC\xA9\x84\xA1\xD6\xA1\xAD"},
        {"·π", "\xA1\xA4\xA6\xD0"},
    };
    for (const Row& r : rows) {
      const QString text = QString::fromUtf8(r.utf8);
      QCOMPARE(Hex(tk::GbkFromQString(text)), Hex(r.gbk));
      QCOMPARE(tk::QStringFromGbk(r.gbk), text);
      QCOMPARE(tk::GbkByteCount(text), static_cast<int>(std::string(r.gbk).size()));
    }
    // No GBK form: "?".
    QCOMPARE(tk::GbkFromQString(QString::fromUtf8("a😀b")), std::string("a?b"));
    QCOMPARE(tk::GbkCharCode(U'中'), 0xD6D0);
    QCOMPARE(tk::GbkCharCode(U'a'), 0x61);
    QCOMPARE(tk::QStringFromGbkCharCode(0xD6D0), QString::fromUtf8("中"));
    QCOMPARE(tk::QStringFromGbkCharCode('z'), QStringLiteral("z"));
  }

  // ----- key-down ---------------------------------------------------------------

  void keyCodes_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("held");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("modifiers");
    const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), ctrl(Qt::ControlModifier), alt(Qt::AltModifier),
        pad(Qt::KeypadModifier);
    struct Row {
      const char* what;
      Qt::Key key;
      Qt::KeyboardModifiers held;
      int code, modifiers;
    };
    const Row rows[] = {
        {"A", Qt::Key_A, none, 65, 0},
        {"Z", Qt::Key_Z, none, 90, 0},
        {"Ctrl+S", Qt::Key_S, ctrl, 83, 1},
        {"Ctrl+Alt+S", Qt::Key_S, ctrl | alt, 83, 5},
        {"Alt+5", Qt::Key_5, alt, 53, 4},
        {"0", Qt::Key_0, none, 48, 0},
        {"9", Qt::Key_9, none, 57, 0},
        {"Shift+6 arrives as ^", Qt::Key_AsciiCircum, shift, 54, 2},
        {"Shift+7 arrives as &", Qt::Key_Ampersand, shift, 55, 2},
        {"Ctrl+Shift+6", Qt::Key_AsciiCircum, ctrl | shift, 54, 3},
        {"Shift+8 arrives as *", Qt::Key_Asterisk, shift, 56, 2},
        {"Shift+0 arrives as )", Qt::Key_ParenRight, shift, 48, 2},
        {"keypad *", Qt::Key_Asterisk, pad, 106, 0},
        {"Shift+= arrives as +", Qt::Key_Plus, shift, 187, 2},
        {"keypad +", Qt::Key_Plus, pad, 107, 0},
        {"=", Qt::Key_Equal, none, 187, 0},
        {"Ctrl+=", Qt::Key_Equal, ctrl, 187, 1},
        {"-", Qt::Key_Minus, none, 189, 0},
        {"Shift+- arrives as _", Qt::Key_Underscore, shift, 189, 2},
        {"keypad -", Qt::Key_Minus, pad, 189, 0},
        {"/", Qt::Key_Slash, none, 191, 0},
        {"keypad /", Qt::Key_Slash, pad, 191, 0},
        {".", Qt::Key_Period, none, 190, 0},
        {"keypad .", Qt::Key_Period, pad, 190, 0},
        {"keypad , (decimal key of some layouts)", Qt::Key_Comma, pad, 190, 0},
        {",", Qt::Key_Comma, none, 188, 0},
        {"keypad 0", Qt::Key_0, pad, 48, 0},
        {"keypad 7", Qt::Key_7, pad, 55, 0},
        {"keypad 9", Qt::Key_9, pad, 57, 0},
        {";", Qt::Key_Semicolon, none, 186, 0},
        {"\\", Qt::Key_Backslash, none, 220, 0},
        {"Shift+\\ arrives as |", Qt::Key_Bar, shift, 220, 2},
        {"Return", Qt::Key_Return, none, 13, 0},
        {"keypad Enter", Qt::Key_Enter, pad, 13, 0},
        {"Ctrl+Return", Qt::Key_Return, ctrl, 13, 1},
        {"Ctrl+Shift+Return", Qt::Key_Return, ctrl | shift, 13, 3},
        {"Esc", Qt::Key_Escape, none, 27, 0},
        {"Backspace", Qt::Key_Backspace, none, 8, 0},
        {"P", Qt::Key_P, none, 80, 0},
        {"F1", Qt::Key_F1, none, 112, 0},
        {"Left", Qt::Key_Left, none, 37, 0},
        {"Delete", Qt::Key_Delete, none, 46, 0},
    };
    for (const Row& r : rows) QTest::newRow(r.what) << r.key << r.held << r.code << r.modifiers;
  }

  void keyCodes() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(int, code);
    QFETCH(int, modifiers);
    BindKeyRecorder("键A");
    QWidget* button = W("键A");
    Focus(button);
    QTest::keyClick(button, key, held);
    QVERIFY(!keys_.empty());
    // QtTest presses the modifier keys first; the key itself comes last.
    const KeyRecord& last = keys_.back();
    QCOMPARE(last.code, code);
    QCOMPARE(last.modifiers, modifiers);
    QCOMPARE(last.source, std::string("键A"));
  }

  void theModifierKeyItselfIsNotCounted() {
    BindKeyRecorder("键A");
    QWidget* button = W("键A");
    Focus(button);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(button, &shift);
    QKeyEvent ctrlWithShift(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(button, &ctrlWithShift);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier);
    QApplication::sendEvent(button, &alt);
    QCOMPARE(keys_.size(), std::size_t{3});
    QCOMPARE(keys_[0].code, 16);
    QCOMPARE(keys_[0].modifiers, 0);
    QCOMPARE(keys_[1].code, 17);
    QCOMPARE(keys_[1].modifiers, 2);
    QCOMPARE(keys_[2].code, 18);
    QCOMPARE(keys_[2].modifiers, 1);
  }

  void autoRepeatRaisesEveryTime() {
    BindKeyRecorder("键A");
    QWidget* button = W("键A");
    Focus(button);
    for (bool repeat : {false, true, true}) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), repeat);
      QApplication::sendEvent(button, &e);
    }
    QCOMPARE(keys_.size(), std::size_t{3});
    for (const KeyRecord& k : keys_) QCOMPARE(k.code, 53);
  }

  void tabMovesTheFocusAndNeverReachesTheHandler() {
    BindKeyRecorder("键A");
    BindKeyRecorder("键B");
    Focus(W("键A"));
    QTest::keyClick(W("键A"), Qt::Key_Tab);
    QTRY_VERIFY(W("键B")->hasFocus());
    QTest::keyClick(W("键B"), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(W("键A")->hasFocus());
    for (const KeyRecord& k : keys_) {
      QVERIFY2(k.code == 16, qPrintable(QStringLiteral("key %1 reached the handler").arg(k.code)));
    }
    QCOMPARE(clicks_, 0);
  }

  void spaceStillClicksTheFocusedButton() {
    BindKeyRecorder("键A");
    Focus(W("键A"));
    QTest::keyClick(W("键A"), Qt::Key_Space);
    QCOMPARE(clicks_, 1);
    QCOMPARE(keys_.size(), std::size_t{1});
    QCOMPARE(keys_[0].code, 32);
  }

  void enterPressesNoButton() {
    BindKeyRecorder("键A");
    tk::OnClick(kWin, "普通按钮", [this] { ++clicks_; });
    Focus(W("键A"));
    QTest::keyClick(W("键A"), Qt::Key_Return);
    Focus(W("普通按钮"));
    QTest::keyClick(W("普通按钮"), Qt::Key_Return);
    QTest::keyClick(W("普通按钮"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks_, 0);
    QCOMPARE(keys_.size(), std::size_t{1});
    QCOMPARE(keys_[0].code, 13);
  }

  // ----- redirection and the event source -------------------------------------

  void redirectedEventsReportTheirSource() {
    std::vector<std::string> clicked, keyed;
    tk::Redirect(kWin, "键B", "键A");
    // Handlers are looked up when the event comes, so binding after the
    // redirection counts.
    tk::OnClick(kWin, "键A", [&] { clicked.push_back(tk::EventSource() + "/" + tk::GetTag(kWin, tk::EventSource().c_str())); });
    tk::OnKeyDown(kWin, "键A", [&](int code, int) { keyed.push_back(tk::EventSource() + std::to_string(code)); });
    QTest::mouseClick(W("键B"), Qt::LeftButton);
    QTest::mouseClick(W("键A"), Qt::LeftButton);
    Focus(W("键B"));
    QTest::keyClick(W("键B"), Qt::Key_7);
    QCOMPARE(clicked, (std::vector<std::string>{"键B/" + Gbk("乙"), "键A/" + Gbk("甲")}));
    QCOMPARE(keyed, (std::vector<std::string>{"键B55"}));
    QCOMPARE(tk::EventSource(), std::string());
  }

  void redirectionNeedsTheSameKind() {
    int a = 0;
    tk::OnClick(kWin, "键A", [&] { ++a; });
    tk::Redirect(kWin, "普通按钮", "键A");  // a push button and a colour button
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QCOMPARE(a, 0);
    tk::Redirect(kWin, "键B", "键A");
    QTest::mouseClick(W("键B"), Qt::LeftButton);
    QCOMPARE(a, 1);
  }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
