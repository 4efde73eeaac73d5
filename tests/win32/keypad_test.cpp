// The keypad on the real MainWindow of the Win32 backend: clicks on the
// buttons, and key-downs on the focused keypad button with the codes a
// Windows keyboard sends, checked against the calculator engine fed with the
// key codes and modifier sums of the key table.
#include <gtest/gtest.h>

#include "calc/calculator.h"
#include "calc/keypad_page.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "main_fixture.h"
#include "win32_harness.h"

using win32test::Click;
using win32test::Key;
using win32test::kMain;
using win32test::Mods;

namespace {

const char* const kDisplay = "数据显示框";

std::string Display() { return tk::GetText(kMain, kDisplay); }

struct Press {
  int vk;          // what the keyboard sends
  Mods mods;
  int code;        // what the key table makes of it
  int modifiers;
};

// Keypad folding, the modifier sum and the keys that are never consumed.
const Press kPresses[] = {
    {'7', {}, 55, 0},
    {VK_NUMPAD3, {}, 51, 0},
    {VK_DECIMAL, {}, 190, 0},
    {VK_NUMPAD5, {}, 53, 0},
    {VK_ADD, {}, 107, 0},
    {VK_NUMPAD2, {}, 50, 0},
    {VK_RETURN, {.ctrl = true}, 13, 1},
    {VK_SUBTRACT, {}, 189, 0},
    {'8', {.shift = true}, 56, 2},
    {VK_MULTIPLY, {}, 106, 0},
    {'5', {.alt = true}, 53, 4},
    {VK_DIVIDE, {}, 191, 0},
    {'4', {}, 52, 0},
    {VK_OEM_PLUS, {.shift = true}, 187, 2},
    {'6', {.shift = true}, 54, 2},
    {'2', {}, 50, 0},
    {VK_RETURN, {.ctrl = true, .shift = true}, 13, 3},
    {'S', {.ctrl = true}, 83, 1},
    {VK_BACK, {}, 8, 0},
    {'7', {.shift = true}, 55, 2},
    {VK_NUMPAD9, {}, 57, 0},
    {VK_OEM_2, {}, 191, 0},
    {'6', {.ctrl = true, .shift = true}, 54, 3},
    {VK_RETURN, {}, 13, 0},
    {VK_OEM_1, {}, 186, 0},
    {'P', {}, 80, 0},
    {VK_OEM_5, {}, 220, 0},
    {VK_ESCAPE, {}, 27, 0},
    {'L', {}, 76, 0},
};

TEST_F(MainWindowTest, KeyDownsOnTheFocusedButtonFollowTheKeyTable) {
  CalcState engine{};
  Text expected = Display();
  ClearAll(engine, expected);
  const char* buttons[] = {"等于按钮", "按钮3", "加按钮", "求正弦按钮", "清除按钮", "小数点按钮"};
  int i = 0;
  for (const Press& p : kPresses) {
    const char* button = buttons[i++ % 6];
    Key(kMain, button, p.vk, p.mods);
    HandleCalculatorKey(engine, expected, p.code, p.modifiers, qhtest::TestProgram().settings.RoundDigits, qhtest::TestProgram().settings.PiDigits);
    ASSERT_EQ(Display(), expected) << "key " << p.vk << " on " << button << ": display \""
                                   << DisplayForMessage(Display()) << "\", expected \""
                                   << DisplayForMessage(expected) << "\"";
  }
  // Esc on the keypad clears; it never closes the main window.
  EXPECT_TRUE(tk::WindowExists(kMain));
  EXPECT_TRUE(IsWindowVisible(tk::WindowHandle(kMain)));
}

TEST_F(MainWindowTest, EveryButtonClickRunsItsOwnTag) {
  // The worked example: 7, Shift+6, 2, ≈, × gives "49.00\r\n ×(0)".
  Click(kMain, "按钮7");
  EXPECT_EQ(Display(), "7");
  Key(kMain, "按钮7", '6', {.shift = true});
  EXPECT_EQ(Display(), Gbk("7\r\n ∧(0)"));
  Key(kMain, "按钮7", '2');
  Click(kMain, "约等于按钮");
  EXPECT_EQ(Display(), Gbk("7\r\n ∧(2)\r\n≈49.00")) << DisplayForMessage(Display());
  Click(kMain, "乘按钮");
  EXPECT_EQ(Display(), Gbk("49.00\r\n ×(0)")) << DisplayForMessage(Display());

  // Every redirected button reports itself as the source: its own tag.
  Click(kMain, "清除按钮");
  CalcState engine{};
  Text expected = Display();
  ClearAll(engine, expected);
  const char* entry[] = {"按钮1", "按钮2", "按钮3", "按钮4", "按钮5", "按钮6", "按钮8", "按钮9", "按钮0"};
  for (const char* b : entry) {
    Click(kMain, b);
    EnterOperand(engine, expected, tk::GetTag(kMain, b), qhtest::TestProgram().settings.PiDigits);
  }
  Click(kMain, "小数点按钮");
  EnterOperand(engine, expected, ".", qhtest::TestProgram().settings.PiDigits);
  Click(kMain, "按钮5");
  EnterOperand(engine, expected, "5", qhtest::TestProgram().settings.PiDigits);
  ASSERT_EQ(Display(), expected);
  for (const char* op : {"减按钮", "除按钮", "求n次开方按钮", "加按钮"}) {
    Click(kMain, op);
    ApplyBinaryOperator(engine, expected, tk::GetTag(kMain, op));
    Click(kMain, "圆周率按钮");
    EnterOperand(engine, expected, Gbk("π"), qhtest::TestProgram().settings.PiDigits);
    ASSERT_EQ(Display(), expected) << op;
  }
  for (const char* fn : {"求余弦按钮", "求正切按钮", "求反正切按钮", "求自然对数按钮", "求反对数按钮",
                         "求倒数按钮", "求余数按钮", "等于按钮"}) {
    Click(kMain, fn);
    ApplyFunctionKey(engine, expected, tk::GetTag(kMain, fn), qhtest::TestProgram().settings.RoundDigits);
    ASSERT_EQ(Display(), expected) << fn << ": " << DisplayForMessage(Display());
  }
  Click(kMain, "删格按钮");
  Backspace(engine, expected);
  EXPECT_EQ(Display(), expected);
}

TEST_F(MainWindowTest, SpaceOnAFocusedButtonClicksItAndTabMovesTheFocus) {
  Key(kMain, "按钮3", VK_SPACE);
  EXPECT_EQ(Display(), "3");
  // Tab goes on to the next button in reading order and reaches no handler.
  SetFocus(win32test::Handle(kMain, "按钮3"));
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  win32test::Pump();
  EXPECT_EQ(GetFocus(), win32test::Handle(kMain, "乘按钮"));
  EXPECT_EQ(Display(), "3");
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  win32test::Pump();
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(GetFocus(), win32test::Handle(kMain, "按钮3"));
}

TEST_F(MainWindowTest, TheKeypadHasTheFocusAtStartAndAClickGivesItToTheButton) {
  EXPECT_EQ(GetFocus(), win32test::Handle(kMain, "等于按钮"));
  Click(kMain, "按钮9");
  EXPECT_EQ(GetFocus(), win32test::Handle(kMain, "按钮9"));
}

}  // namespace
