// The calculator page on the real MainWindow: every button click and every
// key of the key table reaches its operation, the keyboard works from the
// start, Space clicks a focused button and Tab moves on in reading order.
// Each row starts from a state reached with the keypad's own buttons.
#include "ui/program_fixture.h"

namespace ui {
namespace {

using KeypadTest = ProgramTest;

// The display on one line, its line breaks spelled out.
std::string OneLine(std::string text) {
  std::string out;
  for (char ch : text) out += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
  return out;
}

TEST_F(KeypadTest, EveryButtonClickReachesItsOperationAndTakesTheFocus) {
  struct Row {
    const char* button;
    const char* before;  // buttons clicked first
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
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.button) + " after \"" + row.before + "\"");
    Reach(row.before);
    Click(kMain, row.button);
    EXPECT_EQ(OneLine(ShownDisplay()), OneLine(row.after));
    EXPECT_EQ(Focused(kMain), row.button);
  }
}

// The worked example of the calculator: 7, Shift+6, 2, ≈, × gives
// "49.00\r\n ×(0)"; the keys go to whatever keypad button has the focus.
TEST_F(KeypadTest, TheKeyboardWorksFromTheStartOnTheFocusedButton) {
  EXPECT_EQ(ShownDisplay(), "0");
  const std::string start = Focused(kMain);
  ASSERT_EQ(start, "等于按钮");
  Key(kMain, start.c_str(), '7');
  Key(kMain, start.c_str(), '6', {.shift = true});
  EXPECT_EQ(OneLine(ShownDisplay()), OneLine("7\r\n ∧(0)"));
  Key(kMain, start.c_str(), 0x62);
  Key(kMain, start.c_str(), 13, {.ctrl = true});
  EXPECT_EQ(OneLine(ShownDisplay()), OneLine("7\r\n ∧(2)\r\n≈49.00"));
  Click(kMain, "乘按钮");
  EXPECT_EQ(OneLine(ShownDisplay()), OneLine("49.00\r\n ×(0)"));
}

// The key table, one key-down each on a focused keypad button, with the
// codes a US keyboard sends. The calculator sees Windows' key codes on both
// systems.
TEST_F(KeypadTest, EveryKeyReachesItsOperation) {
  const Mods none, shift{.shift = true}, ctrl{.ctrl = true}, alt{.alt = true};
  struct Row {
    const char* label;
    const char* focus;   // the keypad button the key goes to
    const char* before;  // buttons clicked first
    int vk;
    Mods mods;
    const char* after;  // display after the key
  };
  const Row rows[] = {
      {"1", "等于按钮", "", '1', none, "1"},
      {"2", "按钮5", "", '2', none, "2"},
      {"3", "乘按钮", "", '3', none, "3"},
      {"4", "等于按钮", "", '4', none, "4"},
      {"5", "等于按钮", "", '5', none, "5"},
      {"6", "等于按钮", "", '6', none, "6"},
      {"7", "等于按钮", "", '7', none, "7"},
      {"8", "等于按钮", "", '8', none, "8"},
      {"9", "等于按钮", "", '9', none, "9"},
      {"0", "等于按钮", "5", '0', none, "50"},
      {"keypad 1", "等于按钮", "", 0x61, none, "1"},
      {"keypad 3", "等于按钮", "", 0x63, none, "3"},
      {"keypad 5", "等于按钮", "", 0x65, none, "5"},
      {"keypad 9", "等于按钮", "", 0x69, none, "9"},
      {"keypad 0", "等于按钮", "12 ×", 0x60, none, "12\r\n ×(0)"},
      {"keypad 0 after a digit", "等于按钮", "12 × 4", 0x60, none, "12\r\n ×(40)"},
      {".", "按钮7", "7", 190, none, "7."},
      {"keypad .", "按钮7", "7", 0x6E, none, "7."},
      {"keypad +", "加按钮", "12", 0x6B, none, "12\r\n ﹢(0)"},
      {"-", "等于按钮", "12", 189, none, "12\r\n —(0)"},
      {"keypad -", "等于按钮", "12", 0x6D, none, "12\r\n —(0)"},
      {"Shift+- (_)", "等于按钮", "12", 189, shift, "12\r\n —(0)"},
      {"keypad *", "等于按钮", "12", 0x6A, none, "12\r\n ×(0)"},
      {"/", "等于按钮", "12", 191, none, "12\r\n ÷(0)"},
      {"keypad /", "等于按钮", "12", 0x6F, none, "12\r\n ÷(0)"},
      {"Shift+6 (^)", "等于按钮", "12", '6', shift, "12\r\n ∧(0)"},
      {"Shift+7 (&)", "等于按钮", "12", '7', shift, "12\r\n √(0)"},
      {"Ctrl+Shift+6 is the digit", "等于按钮", "12", '6', {.ctrl = true, .shift = true}, "126"},
      {"Ctrl+Shift+7 is the digit", "等于按钮", "12", '7', {.ctrl = true, .shift = true}, "127"},
      {"Ctrl+6 is the digit", "等于按钮", "12", '6', ctrl, "126"},
      {"Shift+8 (main *) is the digit", "等于按钮", "12", '8', shift, "128"},
      {"Enter", "等于按钮", "12 ÷ 5", 13, none, "12\r\n ÷(5)\r\n﹦2.4"},
      {"keypad Enter", "按钮5", "12 ÷ 5", 13, {.keypad = true}, "12\r\n ÷(5)\r\n﹦2.4"},
      {"=", "等于按钮", "12 ÷ 5", 187, none, "12\r\n ÷(5)\r\n﹦2.4"},
      {"Shift+= (main +) completes", "加按钮", "12 ÷ 5", 187, shift, "12\r\n ÷(5)\r\n﹦2.4"},
      {"Ctrl+Enter", "等于按钮", "1 ÷ 3", 13, ctrl, "1\r\n ÷(3)\r\n≈0.33"},
      {"Ctrl+keypad Enter", "等于按钮", "1 ÷ 3", 13, {.ctrl = true, .keypad = true}, "1\r\n ÷(3)\r\n≈0.33"},
      {"Ctrl+=", "等于按钮", "1 ÷ 3", 187, ctrl, "1\r\n ÷(3)\r\n≈0.33"},
      {"Ctrl+Shift+Enter", "等于按钮", "1 ÷ 3", 13, {.ctrl = true, .shift = true}, "1\r\n ÷(3)\r\n﹦0.3333333333333"},
      {"Alt+Enter", "等于按钮", "1 ÷ 3", 13, alt, "1\r\n ÷(3)\r\n﹦0.3333333333333"},
      {"Esc", "等于按钮", "12 × 3", 27, none, "0"},
      {"BackSpace", "等于按钮", "123", 8, none, "12"},
      {"BackSpace takes the operator back", "乘按钮", "12 ×", 8, none, "12"},
      {"S", "等于按钮", "30", 'S', none, "30\r\nsin(30)\r\n﹦0.499999999987"},
      {"Shift+S", "等于按钮", "30", 'S', shift, "30\r\nsin(30)\r\n﹦0.499999999987"},
      {"Ctrl+S", "求正弦按钮", "30", 'S', ctrl, "30\r\nsin(30)\r\n﹦0.499999999987"},
      {"C", "等于按钮", "60", 'C', none, "60\r\ncos(60)\r\n﹦0.5000000000259"},
      {"T", "等于按钮", "45", 'T', none, "45\r\ntan(45)\r\n﹦0.9999999999551"},
      {"A", "等于按钮", "1", 'A', none, "1\r\natn(1)\r\n﹦0.7853981633974"},
      {"L", "等于按钮", "10", 'L', none, "10\r\nlog(10)\r\n﹦2.302585092994"},
      {"E", "等于按钮", "1", 'E', none, "1\r\nexp(1)\r\n﹦2.718281828459"},
      {"P", "等于按钮", "", 'P', none, "3.14159265359"},
      {"P into the second operand", "等于按钮", "2 × 5", 'P', none, "2\r\n ×(3.14159265359)"},
      {"\\", "等于按钮", "7 ÷ 2", 220, none, "7\r\n ÷(2)\r\n﹦3……1"},
      {";", "等于按钮", "4", 186, none, "4\r\n 1/(4)\r\n﹦0.25"},
      {"Alt+5", "等于按钮", "", '5', alt, "5"},
      {"Q does nothing", "等于按钮", "12 × 3", 'Q', none, "12\r\n ×(3)"},
      {"F1 does nothing", "等于按钮", "12 × 3", 0x70, none, "12\r\n ×(3)"},
      {"Left does nothing", "等于按钮", "12 × 3", 37, none, "12\r\n ×(3)"},
      {"Ctrl alone does nothing", "等于按钮", "12 × 3", 17, ctrl, "12\r\n ×(3)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.label) + " on " + row.focus + " after \"" + row.before + "\"");
    Reach(row.before);
    Key(kMain, row.focus, row.vk, row.mods);
    EXPECT_EQ(OneLine(ShownDisplay()), OneLine(row.after));
  }
  // Esc on the keypad clears; it never closes the main window.
  EXPECT_TRUE(Visible(kMain, kDisplay));
}

TEST_F(KeypadTest, SpaceClicksAFocusedButtonAndTabMovesInReadingOrder) {
  Key(kMain, "按钮3", ' ');
  EXPECT_EQ(ShownDisplay(), "3");
  // Tab goes on to the next button in reading order and reaches no handler.
  TabKey(kMain);
  EXPECT_EQ(Focused(kMain), "乘按钮");
  TabKey(kMain, true);
  EXPECT_EQ(Focused(kMain), "按钮3");
  EXPECT_EQ(ShownDisplay(), "3");
}

TEST_F(KeypadTest, ComingBackToTheCalculatorGivesTheKeyboardBackToItsButton) {
  Click(kMain, "按钮9");
  ClickTab(kMain, 2);
  EXPECT_EQ(ShownPage(kMain), 2);
  ClickTab(kMain, 0);
  EXPECT_EQ(Focused(kMain), "按钮9");
  Key(kMain, "按钮9", '4');
  EXPECT_EQ(ShownDisplay(), "94");
}

}  // namespace
}  // namespace ui
