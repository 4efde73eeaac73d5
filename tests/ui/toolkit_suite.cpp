// The toolkit's interface on its test window, the same on both systems:
// clicks and redirection with the event source, key codes as the program
// sees them, combo boxes, and the edit boxes' input rules (byte limits,
// number modes, read-only), character handlers and text-changed events,
// with texts in and out byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "common/test_window.h"
#include "core/gbk.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

namespace ui {
namespace {

using testwindow::kWin;

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::CreateWindow(testwindow::TestWindowSpec());
    ASSERT_TRUE(WaitShown(kWin));
  }
  void TearDown() override { CloseAndWait(kWin); }

  // Writes `utf8` to a box as the program does.
  static void Write(const char* control, const char* utf8) { tk::SetText(kWin, control, Gbk(utf8)); }
  static std::string Read(const char* control) { return Utf8FromGbk(tk::GetText(kWin, control)); }

  static void Enter(const std::string& how, const char* control, const char* utf8) {
    if (how == "type") Type(kWin, control, utf8);
    if (how == "input method") InputMethod(kWin, control, utf8);
    if (how == "paste") Paste(kWin, control, utf8);
  }
};

TEST_F(ToolkitTest, ClicksRunTheHandlerWithTheSourceAlsoUnderRedirection) {
  std::vector<std::string> seen;
  tk::OnClick(kWin, "键A", [&] { seen.push_back(tk::EventSource() + "/" + Utf8FromGbk(tk::GetTag(kWin, tk::EventSource().c_str()))); });
  int plain = 0;
  tk::OnClick(kWin, "普通按钮", [&] { ++plain; });
  Click(kWin, "键A");
  tk::Redirect(kWin, "键B", "键A");
  Click(kWin, "键B");
  Click(kWin, "普通按钮");
  EXPECT_EQ(seen, (std::vector<std::string>{"键A/甲", "键B/乙"}));
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(tk::EventSource(), "");
  // A disabled control takes no click.
  tk::SetEnabled(kWin, "普通按钮", false);
  EXPECT_FALSE(Enabled(kWin, "普通按钮"));
  Click(kWin, "普通按钮");
  EXPECT_EQ(plain, 1);
}

// Windows' virtual-key codes and the modifier sum Ctrl 1, Shift 2, Alt 4,
// whatever the system: the numeric keypad's digits, point, minus and slash
// fold onto the main keyboard's keys, its '*' and '+' keep their own codes.
TEST_F(ToolkitTest, KeyDownsArriveAsWindowsKeyCodesWithTheModifierSum) {
  struct Row {
    const char* what;
    int vk;
    Mods mods;
    int code, modifiers;
  };
  const Row rows[] = {
      {"A", 'A', {}, 65, 0},
      {"Shift+Z", 'Z', {.shift = true}, 90, 2},
      {"Ctrl+S", 'S', {.ctrl = true}, 83, 1},
      {"Ctrl+Alt+S", 'S', {.ctrl = true, .alt = true}, 83, 5},
      {"Alt+5", '5', {.alt = true}, 53, 4},
      {"0", '0', {}, 48, 0},
      {"Shift+6", '6', {.shift = true}, 54, 2},
      {"Ctrl+Shift+6", '6', {.ctrl = true, .shift = true}, 54, 3},
      {"Shift+8", '8', {.shift = true}, 56, 2},
      {"keypad *", 0x6A, {}, 106, 0},
      {"=", 187, {}, 187, 0},
      {"Shift+=", 187, {.shift = true}, 187, 2},
      {"keypad +", 0x6B, {}, 107, 0},
      {"-", 189, {}, 189, 0},
      {"keypad -", 0x6D, {}, 189, 0},
      {"/", 191, {}, 191, 0},
      {"keypad /", 0x6F, {}, 191, 0},
      {".", 190, {}, 190, 0},
      {"keypad .", 0x6E, {}, 190, 0},
      {"keypad 7", 0x67, {}, 55, 0},
      {";", 186, {}, 186, 0},
      {"\\", 220, {}, 220, 0},
      {"Enter", 13, {}, 13, 0},
      {"keypad Enter", 13, {.keypad = true}, 13, 0},
      {"Ctrl+Enter", 13, {.ctrl = true}, 13, 1},
      {"Esc", 27, {}, 27, 0},
      {"Backspace", 8, {}, 8, 0},
      {"F1", 0x70, {}, 112, 0},
      {"Left", 37, {}, 37, 0},
      {"Delete", 46, {}, 46, 0},
      {"Ctrl alone", 17, {.ctrl = true}, 17, 0},
  };
  struct Seen {
    std::string source;
    int code, modifiers;
  };
  std::vector<Seen> seen;
  tk::OnKeyDown(kWin, "普通按钮", [&](int code, int mods) { seen.push_back({tk::EventSource(), code, mods}); });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    seen.clear();
    Key(kWin, "普通按钮", row.vk, row.mods);
    // The modifier keys, pressed first, may come as key-downs of their own.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().source, "普通按钮");
    EXPECT_EQ(seen.back().code, row.code);
    EXPECT_EQ(seen.back().modifiers, row.modifiers);
  }
  // Tab belongs to the focus chain: no key-down.
  seen.clear();
  Key(kWin, "普通按钮", 9);
  EXPECT_TRUE(seen.empty());
  EXPECT_NE(Focused(kWin), "普通按钮");
}

TEST_F(ToolkitTest, AChoiceInAComboBoxRaisesTheEventAndReadsBack) {
  for (const char* item : {"长度", "重量", "面积"}) {
    tk::ComboInsert(kWin, "列表框", tk::ComboCount(kWin, "列表框"), Gbk(item));
  }
  int chosen = 0;
  tk::OnListSelected(kWin, "列表框", [&] { ++chosen; });
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), -1);
  Choose(kWin, "列表框", 2);
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), 2);
  EXPECT_EQ(Read("列表框"), "面积");
  EXPECT_EQ(Shown(kWin, "列表框"), "面积");
  EXPECT_EQ(ShownItem(kWin, "列表框", 1), "重量");
  EXPECT_GE(chosen, 1);
  // The program's writes select without an event.
  chosen = 0;
  Write("列表框", "长度");
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), 0);
  EXPECT_EQ(Shown(kWin, "列表框"), "长度");
  EXPECT_EQ(chosen, 0);
}

TEST_F(ToolkitTest, ByteLimitedBoxesCountGbkBytes) {
  struct Row {
    const char* what;
    const char* before;
    int caret;
    const char* how;
    const char* input;
    const char* after;
  };
  const Row rows[] = {
      {"typed ASCII", "", 0, "type", "abcdefghijkl", "abcdefghij"},
      {"input method, Chinese", "", 0, "input method", "青禾计算器测试", "青禾计算器"},
      {"a Chinese character needs two bytes", "abc", 3, "input method", "青禾计算器", "abc青禾计"},
      {"inserted in the middle", "abcdefgh", 2, "input method", "中文", "ab中cdefgh"},
      {"pasted, cut to the room left", "", 0, "paste", "1234567890123", "1234567890"},
      {"pasted into a full box", "0123456789", 10, "paste", "x", "0123456789"},
      {"typed into a full box", "一二三四五", 5, "type", "a", "一二三四五"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Write("字节框", row.before);
    PlaceCaret(kWin, "字节框", row.caret);
    Enter(row.how, "字节框", row.input);
    EXPECT_EQ(Shown(kWin, "字节框"), row.after);
    EXPECT_EQ(Read("字节框"), row.after);
  }
  // The program's own writes are never cut.
  tk::SetText(kWin, "字节框", "12345678901234");
  EXPECT_EQ(tk::GetText(kWin, "字节框"), "12345678901234");
  tk::SetText(kWin, "整数框", "1.5e3");
  EXPECT_EQ(tk::GetText(kWin, "整数框"), "1.5e3");
}

TEST_F(ToolkitTest, NumberBoxesKeepToTheirCharacters) {
  struct Row {
    const char* box;
    const char* how;
    const char* input;
    const char* after;
  };
  const Row rows[] = {
      {"整数框", "type", "1a-2.b3", "1-23"},
      {"整数框", "paste", "x4-5.6y", "4-56"},
      {"整数框", "input method", "１2三-", "2-"},
      {"整数框", "type", "123\b", "12"},
      {"小数框", "type", "1a-2.b3", "1-2.3"},
      {"小数框", "paste", "x4-5.6y", "4-5.6"},
      {"小数框", "type", "5-.-", "5-.-"},
      {"字符框", "type", "a-1.b", "a-1.b"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + ", " + row.how + " \"" + row.input + "\"");
    Write(row.box, "");
    Enter(row.how, row.box, row.input);
    EXPECT_EQ(Shown(kWin, row.box), row.after);
  }
  // A read-only box takes neither typing nor Backspace.
  tk::SetText(kWin, "只读框", "42");
  Type(kWin, "只读框", "abc\b");
  EXPECT_EQ(tk::GetText(kWin, "只读框"), "42");
}

// 0 discards the character, another value replaces it, no answer lets it
// through; pasted text does not pass the handler, Ctrl+V reaches it as the
// control character 22.
TEST_F(ToolkitTest, TheCharacterHandlerSeesTypedAndInputMethodCharacters) {
  std::vector<int> seen;
  tk::OnChar(kWin, "字符框", [&](int c) -> std::optional<int> {
    seen.push_back(c);
    if (c == 'x') return 0;
    if (c == 'y') return 'z';
    if (c == 'c') return 0xD6D0;  // 中 in GBK
    return std::nullopt;
  });
  Type(kWin, "字符框", "axycb");
  EXPECT_EQ(Shown(kWin, "字符框"), "az中b");
  Type(kWin, "字符框", "\b");
  EXPECT_EQ(Shown(kWin, "字符框"), "az中");
  InputMethod(kWin, "字符框", "xy文");
  EXPECT_EQ(Shown(kWin, "字符框"), "az中z文");
  Paste(kWin, "字符框", "xyc");
  EXPECT_EQ(Shown(kWin, "字符框"), "az中z文xyc");
  EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'y', 'c', 'b', 8, 'x', 'y', 0xCEC4, 22}));
}

TEST_F(ToolkitTest, TextChangesOnTypingAndOnWrites) {
  std::vector<std::string> changes;
  tk::OnTextChanged(kWin, "多行框", [&] { changes.push_back(tk::EventSource() + ":" + tk::GetText(kWin, "多行框")); });
  tk::SetText(kWin, "多行框", "a\r\nb");
  EXPECT_EQ(tk::GetText(kWin, "多行框"), "a\r\nb");
  PlaceCaret(kWin, "多行框", -1);
  Type(kWin, "多行框", "\rc");
  EXPECT_EQ(tk::GetText(kWin, "多行框"), "a\r\nb\r\nc");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), "多行框:a\r\nb");
  EXPECT_EQ(changes.back(), "多行框:a\r\nb\r\nc");
}

TEST_F(ToolkitTest, TextsComeBackByteForByteAndShowDecoded) {
  struct Row {
    const char* control;
    std::string bytes;
  };
  const std::string cut("\xD6\xD0\xCE", 3);  // 中 and half of a second character
  const Row rows[] = {
      {"标签", Gbk("7\r\n ∧(2)\r\n≈49.00")},
      {"标签", cut},
      {"标签", "a\rb"},
      {"字符框", cut},
      {"字符框", Gbk("千米")},
      {"普通按钮", Gbk("开始测试")},
      {"多行框", Gbk("2千米\r\n500米")},
  };
  for (const Row& row : rows) {
    tk::SetText(kWin, row.control, row.bytes);
    EXPECT_EQ(HexBytes(tk::GetText(kWin, row.control)), HexBytes(row.bytes)) << row.control;
  }
  tk::SetText(kWin, "标签", Gbk("7\r\n ∧(2)"));
  EXPECT_EQ(Shown(kWin, "标签"), "7\n ∧(2)");
  tk::SetText(kWin, "多行框", Gbk("2千米\r\n500米"));
  EXPECT_EQ(Shown(kWin, "多行框"), "2千米\n500米");
  tk::SetPosition(kWin, "进度条", 37);
  EXPECT_EQ(tk::GetPosition(kWin, "进度条"), 37);
}

}  // namespace
}  // namespace ui
