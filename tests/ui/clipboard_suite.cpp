// The calculator's clipboard on the real MainWindow: the display's menu by a
// right click and by the Menu key, Ctrl+Insert and Shift+Insert on a
// focused keypad button, with the system clipboard read and written as
// another program does.
#include <string>
#include <vector>

#include "ui/program_fixture.h"

namespace ui {
namespace {

using ClipboardTest = ProgramTest;

const std::vector<std::string> kItems = {"复制结果", "复制全部", "粘贴"};
enum { kCopyResult = 0, kCopyAll = 1, kPaste = 2 };

// A right click in the middle of the display, choosing `item`.
std::vector<std::string> RightClickDisplay(int item) {
  return ChooseFromMenu(item, [] { RightClick(kMain, kDisplay); }).items;
}

TEST_F(ClipboardTest, CopyFromTheDisplaysMenu) {
  const struct {
    const char* keys;
    const char* result;  // 复制结果
    const char* all;     // 复制全部
  } rows[] = {
      {"152415765.28", "152415765.28", "152415765.28"},
      {"12 × 3.5", "3.5", "12\r\n ×(3.5)"},
      {"12 ÷ 5 ﹦", "2.4", "12\r\n ÷(5)\r\n﹦2.4"},
      {"1 ÷ 3 ≈", "0.33", "1\r\n ÷(3)\r\n≈0.33"},
      {"1000000 × 1000000000 ﹦", "1e+015", "1000000\r\n ×(1000000000)\r\n﹦1e+015"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("keys \"") + row.keys + "\"");
    Reach(row.keys);
    const std::string shown = ShownDisplay();
    EXPECT_EQ(RightClickDisplay(kCopyResult), kItems);
    EXPECT_EQ(ClipboardText(), row.result);
    EXPECT_EQ(RightClickDisplay(kCopyAll), kItems);
    EXPECT_EQ(ClipboardText(), WithSystemLineBreaks(row.all));
    EXPECT_EQ(ShownDisplay(), shown);
  }
  EXPECT_EQ(beeps, 0);
}

// "错误" is no number: copying it beeps and leaves the clipboard as it was.
TEST_F(ClipboardTest, CopyingAnErrorBeeps) {
  Reach("1 ÷ 0 ﹦");
  ASSERT_EQ(ShownDisplay(), "1\r\n ÷(0)\r\n错误");
  PutOnClipboard("before");
  RightClickDisplay(kCopyResult);
  EXPECT_EQ(ClipboardText(), "before");
  EXPECT_EQ(beeps, 1);
  Key(kMain, "按钮5", 45, {.ctrl = true});  // Ctrl+Insert
  EXPECT_EQ(ClipboardText(), "before");
  EXPECT_EQ(beeps, 2);
}

// Pasted by Shift+Insert on a focused keypad button and by the menu: a
// number goes in as typed; anything else beeps and changes nothing.
TEST_F(ClipboardTest, PasteEntersANumberOrBeeps) {
  const struct {
    const char* keys;
    const char* clipboard;
    const char* after;  // nullptr: a beep, nothing changed
  } rows[] = {
      {"", " 152415765.28\r\n", "152415765.28"},
      {"", "42\n", "42"},
      {"12 ×", "3.5", "12\r\n ×(3.5)"},
      {"1.5", "2.5", "1.525"},
      {"12 ÷ 5 ﹦", ".25", "0.25"},
      {"7", "007", "7007"},
      {"12", "-3", nullptr},
      {"12", "1 2", nullptr},
      {"12", "", nullptr},
      {"12", "１２", nullptr},
      {"12 ÷ 5 ﹦", "abc", nullptr},
  };
  for (const auto& row : rows) {
    for (bool byMenu : {false, true}) {
      SCOPED_TRACE(std::string("keys \"") + row.keys + "\", clipboard \"" + row.clipboard +
                   (byMenu ? "\" by the menu" : "\" by Shift+Insert"));
      Reach(row.keys);
      const std::string before = ShownDisplay();
      PutOnClipboard(row.clipboard);
      beeps = 0;
      if (byMenu) EXPECT_EQ(RightClickDisplay(kPaste), kItems);
      else Key(kMain, "等于按钮", 45, {.shift = true});
      EXPECT_EQ(beeps, row.after ? 0 : 1);
      EXPECT_EQ(ShownDisplay(), row.after ? row.after : before);
      EXPECT_EQ(ClipboardText(), row.clipboard);
    }
  }
}

// The Menu key on a focused keypad button opens the display's menu, and the
// keyboard goes on at the button afterwards.
TEST_F(ClipboardTest, TheMenuKeyOpensTheDisplaysMenu) {
  Reach("12 ÷ 5 ﹦");
  const Menu menu = ChooseFromMenu(kCopyResult, [] { Key(kMain, "按钮3", 93); });
  EXPECT_EQ(menu.items, kItems);
  EXPECT_EQ(ClipboardText(), "2.4");
  EXPECT_EQ(Focused(kMain), "按钮3");
  Key(kMain, "按钮3", '7');
  EXPECT_EQ(ShownDisplay(), "7");
}

// Ctrl+Insert copies the result; Insert alone and with other modifiers,
// and the letters C and V with Ctrl, keep what the key table gives them:
// nothing, and the cosine for Ctrl+C.
TEST_F(ClipboardTest, InsertKeysBesideTheKeyTable) {
  Reach("12 ÷ 5 ﹦");
  PutOnClipboard("9");
  Key(kMain, "乘按钮", 45);
  Key(kMain, "乘按钮", 45, {.alt = true});
  Key(kMain, "乘按钮", 45, {.ctrl = true, .shift = true});
  Key(kMain, "乘按钮", 'V', {.ctrl = true});
  EXPECT_EQ(ShownDisplay(), "12\r\n ÷(5)\r\n﹦2.4");
  EXPECT_EQ(ClipboardText(), "9");
  Key(kMain, "乘按钮", 45, {.ctrl = true});
  EXPECT_EQ(ClipboardText(), "2.4");
  // cos 2.4° with the keypad's π 3.14159265359: 0.999122830098858...
  Key(kMain, "乘按钮", 'C', {.ctrl = true});
  EXPECT_EQ(ShownDisplay(), "2.4\r\ncos(2.4)\r\n﹦0.9991228300989");
  EXPECT_EQ(ClipboardText(), "2.4");
  EXPECT_EQ(beeps, 0);
}

}  // namespace
}  // namespace ui
