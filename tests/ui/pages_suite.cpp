// MainWindow's frame and its converter and name score pages: what each
// control shows, the edit boxes' input modes and byte limits for typed,
// pasted and input-method text, and the name score's count-up. Pictures of
// every page go to the screenshot folder.
#include <string>

#include "core/gbk.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

using PagesTest = ProgramTest;

TEST_F(PagesTest, TheWindowOpensWithItsFixedSizeTabsAndFirstPage) {
  EXPECT_EQ(Caption(kMain), "青禾计算器");
  const Box client = ClientSize(kMain);
  EXPECT_EQ(client.width, 248);
  EXPECT_EQ(client.height, 272);
  const char* titles[] = {"普通计算", "单位换算", "人品测试", "配置帮助"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TabTitle(kMain, i), titles[i]);
  EXPECT_EQ(ShownPage(kMain), 0);
  EXPECT_EQ(ShownDisplay(), "0");
  EXPECT_EQ(Shown(kMain, "求n次开方按钮"), "n√X");
  const Box key = Place(kMain, "求余数按钮");
  EXPECT_EQ(key.left, 200);
  EXPECT_EQ(key.top, 208);
  EXPECT_EQ(key.width, 40);
  EXPECT_EQ(key.height, 24);
  EXPECT_TRUE(Visible(kMain, "按钮7"));
  EXPECT_TRUE(Screenshot(kMain, ScreenshotFolder() + "/page-0.png"));

  for (int page = 1; page < 4; ++page) {
    ClickTab(kMain, page);
    EXPECT_EQ(ShownPage(kMain), page);
    EXPECT_FALSE(Visible(kMain, "按钮7"));
    EXPECT_TRUE(Screenshot(kMain, ScreenshotFolder() + "/page-" + std::to_string(page) + ".png"));
  }
  ClickTab(kMain, 2);
  EXPECT_TRUE(Visible(kMain, "测试按钮"));
  EXPECT_EQ(Shown(kMain, "评价标签"), "\n    评 价");
  EXPECT_EQ(tk::GetPosition(kMain, "测试进度条"), 0);
  // Coming back to the calculator gives the keyboard back to its button.
  ClickTab(kMain, 0);
  EXPECT_EQ(Focused(kMain), "等于按钮");
}

// Pictures of every page in use, for a person to compare with the design.
TEST_F(PagesTest, PicturesOfEveryPageInUse) {
  const char* names[] = {"in-use-calculator", "in-use-converter", "in-use-namescore", "in-use-settings"};
  Click(kMain, "按钮7");
  Key(kMain, "按钮7", '6', {.shift = true});
  Key(kMain, "按钮7", '2');
  Click(kMain, "约等于按钮");
  for (int page = 0; page < 4; ++page) {
    ClickTab(kMain, page);
    if (page == 1) {
      Choose(kMain, "单位类型组合框", 0);
      Choose(kMain, "输出单位组合框", 1);
      Type(kMain, "输入数据编辑框", "2.5");
    }
    if (page == 2) {
      Type(kMain, "姓名编辑框", "王");
      Click(kMain, "测试按钮");
    }
    EXPECT_TRUE(Screenshot(kMain, ScreenshotFolder() + "/" + names[page] + ".png"));
  }
  EXPECT_EQ(ShownDisplay(), "7\r\n ∧(2)\r\n≈49.00");
  EXPECT_EQ(Shown(kMain, "得分标签"), "46");
}

TEST_F(PagesTest, TheConverterConvertsTypedNumbersAndKeepsToDecimalInput) {
  ClickTab(kMain, 1);
  Choose(kMain, "单位类型组合框", 0);
  ASSERT_EQ(Utf8FromGbk(tk::GetText(kMain, "单位类型组合框")), "长度");
  EXPECT_EQ(Shown(kMain, "单位类型组合框"), "长度");
  ASSERT_EQ(tk::ComboCount(kMain, "输入单位组合框"), 3);
  Choose(kMain, "输入单位组合框", 0);
  Choose(kMain, "输出单位组合框", 1);
  EXPECT_EQ(ShownItem(kMain, "输出单位组合框", 1), "米");

  Type(kMain, "输入数据编辑框", "1x.5");
  EXPECT_EQ(Shown(kMain, "输入数据编辑框"), "1.5");
  EXPECT_EQ(Shown(kMain, "输出数据编辑框"), "1500");
  EXPECT_EQ(Shown(kMain, "进率编辑框"), "1000");
  Paste(kMain, "输入数据编辑框", "2千a3");
  EXPECT_EQ(Shown(kMain, "输入数据编辑框"), "1.523");
  EXPECT_EQ(Shown(kMain, "输出数据编辑框"), "1523");
  Type(kMain, "输入数据编辑框", "\b\b");
  EXPECT_EQ(Shown(kMain, "输入数据编辑框"), "1.5");

  // The output boxes take no typing.
  Type(kMain, "输出数据编辑框", "9");
  EXPECT_EQ(Shown(kMain, "输出数据编辑框"), "1500");
  Type(kMain, "完整输出编辑框", "9");
  EXPECT_NE(Shown(kMain, "完整输出编辑框"), "");
  EXPECT_EQ(Shown(kMain, "完整输出编辑框").find('9'), std::string::npos);
}

TEST_F(PagesTest, TheNameBoxTakesTenGbkBytesFromTypingPastingAndInputMethods) {
  ClickTab(kMain, 2);
  const char* box = "姓名编辑框";
  Type(kMain, box, "王王王王");
  InputMethod(kMain, box, "李");
  EXPECT_EQ(Utf8FromGbk(tk::GetText(kMain, box)), "王王王王李");
  Type(kMain, box, "A");
  InputMethod(kMain, box, "张");
  Paste(kMain, box, "B");
  EXPECT_EQ(Utf8FromGbk(tk::GetText(kMain, box)), "王王王王李");

  // A cut paste fills the room that is left; characters without a GBK form
  // (Thai, emoji) are dropped wherever they come from.
  Type(kMain, box, "\b\b");
  Paste(kMain, box, "\u0E01Ab\U0001F600cde");
  EXPECT_EQ(Utf8FromGbk(tk::GetText(kMain, box)), "王王王Abcd");
  Type(kMain, box, "\b\b\b\b\u0E01");
  InputMethod(kMain, box, "\u0E01");
  EXPECT_EQ(Utf8FromGbk(tk::GetText(kMain, box)), "王王王");
}

TEST_F(PagesTest, TheNameScoreCountsUpOnTheBarAndEndsWithTheVerdict) {
  ClickTab(kMain, 2);
  Type(kMain, "姓名编辑框", "Tom");
  Click(kMain, "测试按钮");
  EXPECT_EQ(Shown(kMain, "得分标签"), "98");
  EXPECT_EQ(tk::GetPosition(kMain, "测试进度条"), 98);
  EXPECT_EQ(Shown(kMain, "等级标签"), "←超级→");
  EXPECT_EQ(Shown(kMain, "评价标签"), "努力啊，差一点就可以升仙了！");
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(Enabled(kMain, "测试按钮"));
  EXPECT_TRUE(Enabled(kMain, "姓名编辑框"));

  // Editing the name brings back the page's first look.
  Type(kMain, "姓名编辑框", "\b");
  EXPECT_EQ(Shown(kMain, "得分标签"), "分数");
  EXPECT_EQ(Shown(kMain, "等级标签"), "←等级→");
  EXPECT_EQ(tk::GetPosition(kMain, "测试进度条"), 0);

  // A name of spaces only asks for a name and changes nothing.
  Type(kMain, "姓名编辑框", "\b\b");
  Type(kMain, "姓名编辑框", " \u3000 ");
  Click(kMain, "测试按钮");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Utf8FromGbk(boxes[0].text), "请输入您的姓名！");
  EXPECT_EQ(Utf8FromGbk(boxes[0].title), "温馨提示");
  EXPECT_EQ(boxes[0].kind, tk::kInformationIcon);
  EXPECT_EQ(beeps, 1);
}

}  // namespace
}  // namespace ui
