// The toolkit's pop-up menu and right click, and the system clipboard
// crossing as GBK with "\r\n" line breaks, on the toolkit's test window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_window.h"
#include "core/gbk.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

namespace ui {
namespace {

using testwindow::kWin;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::CreateWindow(testwindow::TestWindowSpec());
    ASSERT_TRUE(WaitShown(kWin));
  }
  void TearDown() override { CloseAndWait(kWin); }
};

// A right click on a label runs its handler with the label as the event
// source; the menu opens where the click was and answers the chosen item;
// Esc closes it without a choice.
TEST_F(MenuTest, ARightClickOpensTheMenuAtThePointer) {
  std::string source;
  int chosen = -2;
  tk::OnContextMenu(kWin, "标签", [&] {
    source = tk::EventSource();
    chosen = tk::PopupMenu(kWin, "标签", {Gbk("第一项"), Gbk("第二项"), "3"});
  });
  const Menu menu = ChooseFromMenu(1, [] { RightClick(kWin, "标签", 10, 5); });
  EXPECT_EQ(menu.items, (std::vector<std::string>{"第一项", "第二项", "3"}));
  EXPECT_EQ(source, "标签");
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(tk::EventSource(), "");
  const Box label = ScreenPlace(kWin, "标签");
  EXPECT_EQ(menu.left, label.left + 10);
  EXPECT_EQ(menu.top, label.top + 5);

  EXPECT_TRUE(ChooseFromMenu(-1, [] { RightClick(kWin, "标签"); }).shown);
  EXPECT_EQ(chosen, -1);
}

// Outside a right click (from the keyboard) the menu opens at the control's
// lower left corner.
TEST_F(MenuTest, FromTheKeyboardTheMenuOpensBelowTheControl) {
  int chosen = -2;
  const Menu menu = ChooseFromMenu(0, [&] { chosen = tk::PopupMenu(kWin, "标签", {"a", "b"}); });
  EXPECT_EQ(chosen, 0);
  const Box label = ScreenPlace(kWin, "标签");
  EXPECT_EQ(menu.left, label.left);
  EXPECT_EQ(menu.top, label.top + label.height);
  EXPECT_EQ(tk::PopupMenu(kWin, "没有的控件", {"a"}), -1);
}

TEST_F(MenuTest, AControlWithoutAHandlerOpensNoMenu) {
  bool ran = false;
  tk::OnContextMenu(kWin, "普通按钮", [&] { ran = true; });
  EXPECT_FALSE(ChooseFromMenu(-1, [] { RightClick(kWin, "标签"); }).shown);
  RightClick(kWin, "普通按钮");
  EXPECT_TRUE(ran);
}

TEST_F(MenuTest, TheClipboardCrossesAsGbk) {
  for (const char* text : {"152415765.28", "12\r\n ×(3.5)\r\n﹦42", "错误", ""}) {
    SCOPED_TRACE(text);
    tk::SetClipboardText(Gbk(text));
    EXPECT_EQ(ClipboardText(), WithSystemLineBreaks(text));
    PutOnClipboard(WithSystemLineBreaks(text));
    EXPECT_EQ(tk::GetClipboardText(), Gbk(text));
  }
  // Another program's text: any line break becomes "\r\n"; a character
  // without a GBK form becomes "?".
  PutOnClipboard("1\r\n2\n3 \U0001F600");
  EXPECT_EQ(tk::GetClipboardText(), "1\r\n2\r\n3 ?");
  ClearClipboard();
  EXPECT_EQ(tk::GetClipboardText(), "");
}

}  // namespace
}  // namespace ui
