// The Qt side of the toolkit's keys and texts: QString and GBK, and every
// Qt key (with the modifiers X11 reports for it) to the Windows key code the
// calculator sees. The keys' interface itself runs on both toolkits in
// tests/ui/toolkit_keys_suite.cpp.
#include "toolkit_fixture.h"

using namespace toolkittest;

// Each slot starts on a fresh, active test window; keyCodes records key-downs through the
// fixture's recorder, which Open clears.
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
    // Each row is checked both ways and for length: encoding must give exactly the listed bytes,
    // decoding must give back the text, and GbkByteCount must equal the GBK string's size.
    for (const Row& r : rows) {
      const QString text = QString::fromUtf8(r.utf8);
      QCOMPARE(Hex(tk::GbkFromQString(text)), Hex(r.gbk));
      QCOMPARE(tk::QStringFromGbk(r.gbk), text);
      QCOMPARE(tk::GbkByteCount(text), static_cast<int>(std::string(r.gbk).size()));
    }
    // No GBK form: "?".
    QCOMPARE(tk::GbkFromQString(QString::fromUtf8("a😀b")), std::string("a?b"));
    // A character's code packs its GBK bytes with the first byte high, so a one-byte character
    // keeps its ASCII value; QStringFromGbkCharCode reverses this.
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
    // pad is Qt's keypad flag, which the expected modifiers never report: every keypad row expects
    // 0.
    const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), ctrl(Qt::ControlModifier), alt(Qt::AltModifier),
        pad(Qt::KeypadModifier);
    struct Row {
      const char* what;
      Qt::Key key;
      Qt::KeyboardModifiers held;
      int code, modifiers;
    };
    // Expected modifiers are a bit set, Ctrl 1, Shift 2, Alt 4, so Ctrl+Alt gives 5 and Ctrl+Shift
    // gives 3; a shifted punctuation key comes back as the code of the key beneath it, ^ with
    // Shift as 54, the code of 6.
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
    // Keypad * and + keep distinct codes 106 and 107, whereas keypad -, /, ., the keypad comma and
    // the keypad digits map to the main keyboard's codes.
    for (const Row& r : rows) QTest::newRow(r.what) << r.key << r.held << r.code << r.modifiers;
  }

  void keyCodes() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(int, code);
    QFETCH(int, modifiers);
    // The recorder also counts clicks, but only key-downs on 键A are checked here.
    BindKeyRecorder("键A");
    QWidget* button = W("键A");
    Focus(button);
    // Focus comes first so that keyClick's events reach 键A and its handler, with 键A as the event
    // source.
    QTest::keyClick(button, key, held);
    QVERIFY(!keys_.empty());
    // QtTest presses the modifier keys first; the key itself comes last.
    const KeyRecord& last = keys_.back();
    // Both the code and the modifier bits must match the row; records made by the modifier presses
    // before it are ignored.
    QCOMPARE(last.code, code);
    QCOMPARE(last.modifiers, modifiers);
    QCOMPARE(last.source, std::string("键A"));
  }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
