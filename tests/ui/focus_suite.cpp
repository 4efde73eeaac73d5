// MainWindow and the keyboard as the user meets them: every keypad button
// takes the calculator's keys, held keys repeat, Space and Tab on the
// focused button, settings taking effect at the next key, Esc never closing
// the window, and where the focus stands when the window shows and after a
// visit to another page.
#include <string>

#include "app/main_window.h"
#include "calc/calculator.h"
#include "common/program_state.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

using FocusTest = ProgramTest;

// The display on one line, its line breaks spelled out.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
  return out;
}

#define EXPECT_DISPLAY(text) EXPECT_EQ(OneLine(ShownDisplay()), OneLine(text))

constexpr const char* kKeypad[] = {
    "按钮0",      "按钮1",        "按钮2",          "按钮3",          "按钮4",        "按钮5",
    "按钮6",      "按钮7",        "按钮8",          "按钮9",          "小数点按钮",   "圆周率按钮",
    "加按钮",     "减按钮",       "乘按钮",         "除按钮",         "求n次乘方按钮", "求n次开方按钮",
    "等于按钮",   "约等于按钮",   "求余数按钮",     "求倒数按钮",     "求正弦按钮",   "求余弦按钮",
    "求正切按钮", "求反正切按钮", "求自然对数按钮", "求反对数按钮",   "清除按钮",     "删格按钮",
};

bool SameState(const CalcState& a, const CalcState& b) {
  return a.operatorPending == b.operatorPending && a.enteringFirst == b.enteringFirst &&
         a.resultShown == b.resultShown && a.firstOperand == b.firstOperand && a.secondOperand == b.secondOperand &&
         a.result == b.result;
}

CalcState& Calculator() { return qhtest::TestProgram().keypad.KeypadState; }

// Whichever button has the focus, a key reaches the calculator.
TEST_F(FocusTest, EveryButtonTakesKeys) {
  for (const char* name : kKeypad) {
    SCOPED_TRACE(name);
    Reach("12 × 3");
    Key(kMain, name, '9');
    EXPECT_DISPLAY("12\r\n ×(39)");
  }
}

// A held key repeats: the first key-down and every repeated one are keys of
// their own.
TEST_F(FocusTest, HeldKeysRepeat) {
  Click(kMain, "清除按钮");
  HoldKey(kMain, "按钮5", '7', 4);
  EXPECT_DISPLAY("77777");
  HoldKey(kMain, "按钮5", 8, 2);  // Backspace
  EXPECT_DISPLAY("77");
  EXPECT_EQ(Focused(kMain), "按钮5");
}

// Space is not a calculator key; it still presses the focused button, whose
// click enters its operation exactly once.
TEST_F(FocusTest, SpacePressesTheFocusedButtonOnce) {
  const struct {
    const char* button;
    const char* before;
    const char* after;
  } rows[] = {
      {"按钮3", "", "3"},
      {"乘按钮", "12", "12\r\n ×(0)"},
      {"求倒数按钮", "4", "4\r\n 1/(4)\r\n﹦0.25"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    Reach(row.before);
    Key(kMain, row.button, ' ');
    EXPECT_DISPLAY(row.after);
  }
}

TEST_F(FocusTest, TabMovesTheFocusAndNothingElse) {
  Reach("12 × 3");
  const std::string display = ShownDisplay();
  const CalcState state = Calculator();
  tk::SetFocus(kMain, "按钮7");
  Pump();
  ASSERT_EQ(Focused(kMain), "按钮7");
  TabKey(kMain);
  const std::string next = Focused(kMain);
  EXPECT_NE(next, "");
  EXPECT_NE(next, "按钮7");
  EXPECT_EQ(ShownDisplay(), display);
  EXPECT_TRUE(SameState(Calculator(), state));
  TabKey(kMain, true);
  EXPECT_EQ(Focused(kMain), "按钮7");
  EXPECT_EQ(ShownDisplay(), display);
  EXPECT_TRUE(SameState(Calculator(), state));
}

// The settings are read at each key, by the keyboard and by the buttons.
TEST_F(FocusTest, SettingsTakeEffectAtTheNextKey) {
  const struct {
    int roundDigits, piDigits;
    const char* button;  // clicked; nullptr: the key below on the last button
    int vk;
    Mods mods;
    const char* after;
  } steps[] = {
      {2, 11, nullptr, 'P', {}, "3.14159265359"},
      {2, 4, nullptr, 'P', {}, "3.1415"},
      {2, 0, "圆周率按钮", 0, {}, "3."},
      {2, 0, nullptr, 191, {}, "3.\r\n ÷(0)"},
      {2, 0, nullptr, '7', {}, "3.\r\n ÷(7)"},
      {2, 0, nullptr, 13, {.ctrl = true}, "3.\r\n ÷(7)\r\n≈0.43"},
      {5, 0, nullptr, 13, {.ctrl = true}, "3.\r\n ÷(7)\r\n≈0.42857"},
      {10, 0, "约等于按钮", 0, {}, "3.\r\n ÷(7)\r\n≈0.4285714286"},
      {-1, 0, nullptr, 187, {.ctrl = true}, "3.\r\n ÷(7)\r\n≈0"},
      {2, 3, "乘按钮", 0, {}, "0\r\n ×(0)"},
      {2, 3, nullptr, 'P', {}, "0\r\n ×(3.141)"},
  };
  Reach("");
  std::string focus = "等于按钮";
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    qhtest::TestProgram().settings.RoundDigits = step.roundDigits;
    qhtest::TestProgram().settings.PiDigits = step.piDigits;
    if (step.button) {
      Click(kMain, step.button);
      focus = step.button;
    } else {
      Key(kMain, focus.c_str(), step.vk, step.mods);
    }
    EXPECT_DISPLAY(step.after);
  }
}

// The worked example on the keys the user reaches for: a click, Shift+6,
// the keypad's 2, Space on 等于按钮, Esc, Shift+8 of the main keyboard (the
// digit 8), the keypad's *.
TEST_F(FocusTest, TheKeypadWorksThroughClicksAndKeysInTurn) {
  Click(kMain, "按钮7");
  EXPECT_DISPLAY("7");
  const std::string focused = Focused(kMain);
  ASSERT_EQ(focused, "按钮7");
  Key(kMain, focused.c_str(), '6', {.shift = true});
  EXPECT_DISPLAY("7\r\n ∧(0)");
  Key(kMain, focused.c_str(), 0x62);
  EXPECT_DISPLAY("7\r\n ∧(2)");
  Key(kMain, "等于按钮", ' ');
  EXPECT_DISPLAY("7\r\n ∧(2)\r\n﹦49");
  Key(kMain, "等于按钮", 27);
  EXPECT_DISPLAY("0");
  Key(kMain, "等于按钮", '8', {.shift = true});
  EXPECT_DISPLAY("8");
  Key(kMain, "等于按钮", 0x6A);
  EXPECT_DISPLAY("8\r\n ×(0)");
}

// Esc closes no page's control's window: not on a keypad button, not in an
// edit box or a list of the other pages, not at the window itself.
TEST_F(FocusTest, EscDoesNotCloseTheWindow) {
  const struct {
    int page;
    const char* control;
  } rows[] = {{0, "按钮5"}, {1, "单位类型组合框"}, {1, "输入数据编辑框"}, {2, "姓名编辑框"}, {3, "约到位数编辑框"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    ClickTab(kMain, row.page);
    Key(kMain, row.control, 27);
    ASSERT_TRUE(tk::WindowExists(kMain));
    EXPECT_TRUE(Visible(kMain, row.control));
  }
  KeyToWindowItself(kMain, 27);
  ASSERT_TRUE(tk::WindowExists(kMain));
  EXPECT_TRUE(Visible(kMain, "约到位数编辑框"));
  EXPECT_TRUE(boxes.empty());
}

// Shown without a focus of its own the window gives it to its first
// control; shown after one was set, to that one.
TEST_F(FocusTest, TheFocusWhenTheWindowShows) {
  CloseAndWait(kMain);
  tk::BuildWindow(MainWindowSpec());
  tk::ShowWindow(kMain);
  ASSERT_TRUE(WaitShown(kMain));
  EXPECT_EQ(Focused(kMain), "按钮7");
  CloseAndWait(kMain);
  tk::BuildWindow(MainWindowSpec());
  tk::SetFocus(kMain, "等于按钮");
  tk::ShowWindow(kMain);
  ASSERT_TRUE(WaitShown(kMain));
  EXPECT_EQ(Focused(kMain), "等于按钮");
}

// A visit to another page by its tab takes the keyboard from the keypad
// button and gives it back when the user returns.
TEST_F(FocusTest, TheFocusLeavesWithThePageAndComesBackWithIt) {
  Click(kMain, "按钮5");
  ASSERT_EQ(Focused(kMain), "按钮5");
  ClickTab(kMain, 2);
  EXPECT_EQ(ShownPage(kMain), 2);
  EXPECT_NE(Focused(kMain), "按钮5");
  EXPECT_FALSE(Visible(kMain, "按钮5"));
  ClickTab(kMain, 0);
  EXPECT_EQ(ShownPage(kMain), 0);
  EXPECT_EQ(Focused(kMain), "按钮5");
}

}  // namespace
}  // namespace ui
