// MainWindow as the user meets it: every control at its place with its
// design-time text, tag and tooltip, only the chosen page's controls shown,
// the tab strip inside the window, the keypad's colours, the fixed frame,
// and Enter pressing no button.
#include <string>

#include "core/gbk.h"
#include "namescore/namescore.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

using MainWindowTest = ProgramTest;
using K = ControlKind;

// One row per control of the window design; the layout tests and the Enter test all read
// kControls, so a control added to the window without a row here escapes those checks.
struct Expected {
  const char* name;
  ControlKind kind;
  int page;  // 0..3
  // Compared field by field with the box Place returns, so a one-pixel shift or size change fails
  // the row.
  int left, top, width, height;
  const char* text;     // design-time text as shown, line breaks "\n"
  const char* tag;      // nullptr: none
  const char* tooltip;  // nullptr: none
};

// Written from the window design, independently of the program's own table.
const Expected kControls[] = {
    {"数据显示框", K::Label, 0, 8, 28, 232, 46, "0", nullptr, nullptr},
    {"按钮7", K::ColourButton, 0, 8, 80, 40, 24, "7", "7", nullptr},
    {"按钮8", K::ColourButton, 0, 56, 80, 40, 24, "8", "8", nullptr},
    {"按钮9", K::ColourButton, 0, 104, 80, 40, 24, "9", "9", nullptr},
    {"删格按钮", K::ColourButton, 0, 152, 80, 40, 24, "←", nullptr, "删格"},
    {"清除按钮", K::ColourButton, 0, 200, 80, 40, 24, "AC", nullptr, "清除"},
    {"按钮4", K::ColourButton, 0, 8, 112, 40, 24, "4", "4", nullptr},
    {"按钮5", K::ColourButton, 0, 56, 112, 40, 24, "5", "5", nullptr},
    {"按钮6", K::ColourButton, 0, 104, 112, 40, 24, "6", "6", nullptr},
    {"求n次乘方按钮", K::ColourButton, 0, 152, 112, 40, 24, "X^n", " ∧", "求n次乘方"},
    {"求n次开方按钮", K::ColourButton, 0, 200, 112, 40, 24, "n√X", " √", "求n次开方"},
    {"按钮1", K::ColourButton, 0, 8, 144, 40, 24, "1", "1", nullptr},
    {"按钮2", K::ColourButton, 0, 56, 144, 40, 24, "2", "2", nullptr},
    {"按钮3", K::ColourButton, 0, 104, 144, 40, 24, "3", "3", nullptr},
    {"乘按钮", K::ColourButton, 0, 152, 144, 40, 24, "×", " ×", nullptr},
    {"除按钮", K::ColourButton, 0, 200, 144, 40, 24, "÷", " ÷", nullptr},
    {"按钮0", K::ColourButton, 0, 8, 176, 40, 24, "0", "0", nullptr},
    {"小数点按钮", K::ColourButton, 0, 56, 176, 40, 24, "·", ".", nullptr},
    {"圆周率按钮", K::ColourButton, 0, 104, 176, 40, 24, "π", "π", nullptr},
    {"加按钮", K::ColourButton, 0, 152, 176, 40, 24, "﹢", " ﹢", nullptr},
    {"减按钮", K::ColourButton, 0, 200, 176, 40, 24, "—", " —", nullptr},
    {"求正弦按钮", K::ColourButton, 0, 8, 208, 40, 24, "sin", "sin", "求正弦"},
    {"求正切按钮", K::ColourButton, 0, 56, 208, 40, 24, "tan", "tan", "求正切"},
    {"求自然对数按钮", K::ColourButton, 0, 104, 208, 40, 24, "log", "log", "求自然对数"},
    {"求倒数按钮", K::ColourButton, 0, 152, 208, 40, 24, "1/X", "1/X", "求倒数"},
    {"求余数按钮", K::ColourButton, 0, 200, 208, 40, 24, "…", " …", "求余数"},
    {"求余弦按钮", K::ColourButton, 0, 8, 240, 40, 24, "cos", "cos", "求余弦"},
    {"求反正切按钮", K::ColourButton, 0, 56, 240, 40, 24, "atn", "atn", "求反正切"},
    {"求反对数按钮", K::ColourButton, 0, 104, 240, 40, 24, "exp", "exp", "求反对数"},
    {"约等于按钮", K::ColourButton, 0, 152, 240, 40, 24, "≈", " ≈", "约等于"},
    {"等于按钮", K::ColourButton, 0, 200, 240, 40, 24, "﹦", " ﹦", "等于"},

    {"标签7", K::Label, 1, 8, 40, 56, 20, "单位类型：", nullptr, nullptr},
    {"单位类型组合框", K::Combo, 1, 64, 40, 176, 20, "", nullptr, nullptr},
    {"标签1", K::Label, 1, 8, 72, 56, 20, "输入单位：", nullptr, nullptr},
    {"输入单位组合框", K::Combo, 1, 64, 72, 176, 20, "", nullptr, nullptr},
    {"标签2", K::Label, 1, 8, 100, 56, 20, "输入数据：", nullptr, nullptr},
    {"输入数据编辑框", K::Edit, 1, 64, 100, 176, 20, "", nullptr, nullptr},
    {"标签3", K::Label, 1, 8, 128, 56, 20, "输出单位：", nullptr, nullptr},
    {"输出单位组合框", K::Combo, 1, 64, 128, 176, 20, "", nullptr, nullptr},
    {"标签4", K::Label, 1, 8, 156, 56, 20, "输出数据：", nullptr, nullptr},
    {"输出数据编辑框", K::Edit, 1, 64, 156, 176, 20, "", nullptr, nullptr},
    {"标签5", K::Label, 1, 8, 184, 56, 20, "进    率：", nullptr, nullptr},
    {"进率编辑框", K::Edit, 1, 64, 184, 176, 20, "", nullptr, nullptr},
    {"标签6", K::Label, 1, 8, 212, 56, 20, "完整输出：", nullptr, nullptr},
    {"完整输出编辑框", K::MultiLineEdit, 1, 64, 212, 176, 52, "", nullptr, nullptr},

    {"标签9", K::Label, 2, 16, 40, 192, 16, "声明：此功能仅供娱乐，不必当真！", nullptr, nullptr},
    {"标签8", K::Label, 2, 16, 80, 96, 24, "请输入您的姓名：", nullptr, nullptr},
    {"姓名编辑框", K::Edit, 2, 16, 104, 160, 32, "", nullptr, nullptr},
    {"测试按钮", K::Button, 2, 176, 104, 64, 32, "开始测试", nullptr, nullptr},
    {"测试进度条", K::ProgressBar, 2, 16, 152, 224, 24, nullptr, nullptr, nullptr},
    {"得分标签", K::Label, 2, 16, 192, 88, 48, "分数", nullptr, nullptr},
    {"等级标签", K::Label, 2, 16, 232, 88, 32, "←等级→", nullptr, nullptr},
    {"评价标签", K::Label, 2, 99, 192, 141, 72, "\n    评 价", nullptr, nullptr},

    {"标签10", K::Label, 3, 12, 48, 220, 32, "数值四舍五入保留的小数位数：\n（〉0约到小数部分，≤0约到整数部分）",
     nullptr, nullptr},
    {"约到位数编辑框", K::Edit, 3, 16, 88, 104, 24, "2", nullptr, nullptr},
    {"默认按钮", K::Button, 3, 152, 104, 80, 24, "恢复默认", nullptr, nullptr},
    {"标签11", K::Label, 3, 12, 128, 132, 24, "π取到小数部分的位数：\n（0～11）", nullptr, nullptr},
    {"圆周率编辑框", K::Edit, 3, 16, 160, 104, 24, "11", nullptr, nullptr},
    {"确认按钮", K::Button, 3, 152, 144, 80, 24, "应用配置", nullptr, nullptr},
    {"分隔标签", K::Label, 3, 1, 194, 246, 2, "", nullptr, nullptr},
    {"关于按钮", K::Button, 3, 16, 216, 64, 32, "关于", nullptr, nullptr},
    {"帮助按钮", K::Button, 3, 92, 216, 64, 32, "帮助", nullptr, nullptr},
    {"建议按钮", K::Button, 3, 168, 216, 64, 32, "建议", nullptr, nullptr},
};

// Walks the four pages and checks a page's rows only after its tab is clicked, so each control is
// read while its own page is the one shown.
TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsTextTagAndTooltip) {
  for (int page = 0; page < 4; ++page) {
    ClickTab(kMain, page);
    for (const Expected& e : kControls) {
      if (e.page != page) continue;
      SCOPED_TRACE(e.name);
      EXPECT_EQ(KindOf(kMain, e.name), e.kind);
      const Box at = Place(kMain, e.name);
      EXPECT_EQ(at.left, e.left);
      EXPECT_EQ(at.top, e.top);
      EXPECT_EQ(at.width, e.width);
      EXPECT_EQ(at.height, e.height);
      // Only the progress bar row has a null text, so it is the one control whose caption is not
      // compared.
      if (e.text) EXPECT_EQ(Shown(kMain, e.name), e.text);
      // GetTag hands back GBK bytes, converted here to UTF-8 to match the table's literals; a null
      // tag expects an empty string, and a leading space such as in " ∧" must match exactly.
      EXPECT_EQ(Utf8FromGbk(tk::GetTag(kMain, e.name)), e.tag ? e.tag : "");
      EXPECT_EQ(Tooltip(kMain, e.name), e.tooltip ? e.tooltip : "");
      // Every control in the table is expected enabled while nothing is running.
      EXPECT_TRUE(Enabled(kMain, e.name));
    }
  }
}

// Unlike the test above, every row is checked on every page, so a control left showing on a page
// not its own fails with its name and the page.
TEST_F(MainWindowTest, OnlyTheChosenPageShowsAndEveryTabFitsTheStrip) {
  for (int page = 0; page < 4; ++page) {
    ClickTab(kMain, page);
    ASSERT_EQ(ShownPage(kMain), page);
    for (const Expected& e : kControls) EXPECT_EQ(Visible(kMain, e.name), e.page == page) << e.name << " on page " << page;
    const Box tab = TabPlace(kMain, page);
    EXPECT_GT(tab.width, 0);
    EXPECT_GE(tab.left, 0);
    // The right edge of each tab, left plus width, may not pass 248; a zero-width tab also fails.
    EXPECT_LE(tab.left + tab.width, 248) << "tab " << page;
  }
}

// Minimize and close boxes only, and no resizing.
TEST_F(MainWindowTest, TheWindowHasAFixedFrameWithAMinimizeBox) {
  const Frame frame = FrameOf(kMain);
  EXPECT_TRUE(frame.minimizeBox);
  EXPECT_FALSE(frame.maximizeBox);
  EXPECT_TRUE(frame.closeBox);
  EXPECT_FALSE(frame.resizable);
}

// The keypad's group colours, read from the screen just inside each key's
// border, away from its caption; the mouse on a key gives the group's second
// colour. The display's face is drawn just inside its 5-pixel frame.
TEST_F(MainWindowTest, TheKeypadIsDrawnInItsGroupColours) {
  // The four normal group colours, compared as the unsigned pixel values picture.At returns; each
  // row below pairs its key's normal colour with its hovered one.
  const unsigned entry = 0xE6E6FF, operation = 0xE8F4F4, function = 0xFFECD9, clear = 0xFFE8E8;
  const struct {
    const char* key;
    unsigned normal, hovered;
  } keys[] = {
      {"按钮0", entry, 0xD0D0FF},         {"按钮5", entry, 0xD0D0FF},         {"小数点按钮", entry, 0xD0D0FF},
      {"圆周率按钮", entry, 0xD0D0FF},    {"加按钮", operation, 0xD1E9E9},    {"除按钮", operation, 0xD1E9E9},
      {"求n次开方按钮", operation, 0xD1E9E9}, {"求正弦按钮", function, 0xFFE1C4}, {"求余数按钮", function, 0xFFE1C4},
      {"等于按钮", function, 0xFFE1C4},   {"清除按钮", clear, 0xFFC8C8},      {"删格按钮", clear, 0xFFC8C8},
  };
  const Picture picture = Capture(kMain);
  ASSERT_GT(picture.width, 0);
  for (const auto& k : keys) {
    const Box at = Place(kMain, k.key);
    // Sampled three pixels in from the key's top-left corner: for 按钮0 at (8,176) that is the pixel
    // at (11,179).
    EXPECT_EQ(picture.At(at.left + 3, at.top + 3), k.normal) << k.key;
  }
  const Box display = Place(kMain, kDisplay);
  // Offset 6 lands one pixel past the 5-pixel frame: the display at (8,28) is sampled at (14,34).
  EXPECT_EQ(picture.At(display.left + 6, display.top + 6), 0xE0E9E0u);

  // One key of each group under the mouse.
  for (const auto& k : keys) {
    const std::string key = k.key;
    // One key per group, entry, operation, function and clear, keeps the hover pass to four keys.
    if (key != "按钮5" && key != "除按钮" && key != "等于按钮" && key != "清除按钮") continue;
    const Box at = Place(kMain, k.key);
    Hover(kMain, k.key, true);
    // A fresh capture is needed after each hover change, since the picture taken before the loop
    // shows only the normal colours.
    EXPECT_EQ(Capture(kMain).At(at.left + 3, at.top + 3), k.hovered) << k.key << " under the mouse";
    Hover(kMain, k.key, false);
    EXPECT_EQ(Capture(kMain).At(at.left + 3, at.top + 3), k.normal) << k.key << " after the mouse left";
  }
}

TEST_F(MainWindowTest, EnterPressesNoButton) {
  int clicks = 0;
  for (const Expected& e : kControls) {
    // Every Button and ColourButton in the table gets a counting click handler, so any button
    // pressed by Enter raises clicks.
    if (e.kind == K::Button || e.kind == K::ColourButton) tk::OnClick(kMain, e.name, [&] { ++clicks; });
  }
  for (const char* key : {"按钮5", "等于按钮"}) {
    Key(kMain, key, 13);
    // Each focused keypad button gets Enter twice, once from the main keyboard and once from the
    // keypad.
    Key(kMain, key, 13, {.keypad = true});
  }
  // Page 3 is shown first so the key goes to the edit box while it is on screen.
  ClickTab(kMain, 3);
  Key(kMain, "约到位数编辑框", 13);
  // Five Enter presses in all, four on the keypad and one on the edit box, and none may have run a
  // click handler.
  EXPECT_EQ(clicks, 0);
}

// Pictures of the pages as the calculator and the name score leave them,
// for a person to compare with the design.
TEST_F(MainWindowTest, PicturesOfFullDisplays) {
  // The three-line display is written straight in GBK with SetText instead of being reached
  // through the keypad.
  tk::SetText(kMain, kDisplay, Gbk("12345.678\r\n ∧(2)\r\n≈152415765.28"));
  tk::SetText(kMain, "得分标签", "87");
  tk::SetText(kMain, "等级标签", ScoreGrade(87));
  tk::SetText(kMain, "评价标签", ScoreVerdict(87));
  // The bar is set to 87 to match the score, grade and verdict written above it.
  tk::SetPosition(kMain, "测试进度条", 87);
  ClickTab(kMain, 0);
  // Only the saving of each picture is checked; no pixel is compared, the files are left in
  // ScreenshotFolder for a person to look at.
  EXPECT_TRUE(Screenshot(kMain, ScreenshotFolder() + "/page-0-three-lines.png"));
  ClickTab(kMain, 2);
  EXPECT_TRUE(Screenshot(kMain, ScreenshotFolder() + "/page-2-scored.png"));
}

}  // namespace
}  // namespace ui
