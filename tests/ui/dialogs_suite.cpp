// The About, Help and Feedback windows as the user meets them: opened from
// the settings page of the real main window, each a fixed, centred, modal
// dialog that blocks the main window, closed by its button, its close box or
// Esc, and fresh at every opening; their links go to the desktop. A picture
// of each goes to the screenshot folder.
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/gbk.h"
#include "dialogs/dialogs.h"
#include "dialogs/feedback_mail.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

class DialogsTest : public ProgramTest {
 protected:
  void TearDown() override {
    StopCatchingLinks();
    ProgramTest::TearDown();
  }
};

constexpr const char* kAbout = "AboutWindow";
constexpr const char* kHelp = "HelpWindow";
constexpr const char* kFeedback = "FeedbackWindow";

struct Opener {
  const char* window;
  const char* button;  // on the settings page
};
const Opener kOpeners[] = {{kAbout, "关于按钮"}, {kHelp, "帮助按钮"}, {kFeedback, "建议按钮"}};

// Opens the window from its button on the settings page and runs `inside`
// while it is open; a window `inside` leaves open is closed after it.
void WhileOpen(const Opener& opener, const std::function<void()>& inside) {
  ClickTab(kMain, 3);
  ClickIntoModal(kMain, opener.button, opener.window, inside);
}

// The text the program reads back, byte for byte, and the text shown (one
// line).
void ExpectText(const char* window, const char* control, const std::string& utf8) {
  EXPECT_EQ(tk::GetText(window, control), Gbk(utf8)) << control;
  EXPECT_EQ(Shown(window, control), utf8) << control;
}

TEST_F(DialogsTest, TheAboutWindowShowsTheProductTheIconAndTheMailboxLink) {
  const std::pair<const char*, const char*> rows[] = {
      {"标签1", "产品名称："},   {"产品名称标签", "青禾计算器"},
      {"标签2", "产品版本："},   {"产品版本标签", "1.0"},
      {"标签4", "制作时间："},   {"制作时间标签", "2012年2月18日"},
      {"标签3", "作    者："},   {"作者标签", "青禾计算器开发组  青禾软件学社"},
      {"标签9", "邮    箱："},   {"邮箱链接框", "dev@qh.example"},
      {"关闭按钮", "关闭"},
  };
  bool closedByItsButton = false;
  WhileOpen(kOpeners[0], [&] {
    for (const auto& [control, text] : rows) ExpectText(kAbout, control, text);
    const Box icon = PictureSize(kAbout, "图标图片框");
    EXPECT_EQ(icon.width, 48);
    EXPECT_EQ(icon.height, 48);
    const Box box = Place(kAbout, "图标图片框");
    EXPECT_EQ(box.width, 48);
    EXPECT_EQ(box.height, 48);
    EXPECT_TRUE(ShowsHandPointer(kAbout, "邮箱链接框"));
    EXPECT_FALSE(ShowsHandPointer(kAbout, "产品名称标签"));
    EXPECT_TRUE(Screenshot(kAbout, ScreenshotFolder() + "/about-window.png"));
    // A new message to the team in the system's mail program.
    CatchLinks();
    Click(kAbout, "邮箱链接框");
    EXPECT_EQ(NextCaughtLink(), "mailto:dev@qh.example");
    EXPECT_TRUE(tk::WindowExists(kAbout));
    Click(kAbout, "关闭按钮");
    closedByItsButton = !tk::WindowExists(kAbout);
  });
  EXPECT_TRUE(closedByItsButton);
  EXPECT_EQ(Shown(kMain, "关于按钮"), "关于");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogsTest, TheHelpWindowListsTheHotkeysAndIntroducesTheProgram) {
  const std::vector<std::vector<std::string>> hotkeys = {
      {"清除数据（AC）", "退出键（Ecs）"},     {"删格（←）", "退格键（BackSpace）"},
      {"等于（﹦）", "回车键（Enter）"},       {"约等于（≈）", "Ctrl键 + 回车键"},
      {"求余数（…）", "斜杠键（\\）"},         {"求倒数（1/X）", "分号键（;）"},
      {"求正弦（sin）", "S键"},               {"求余弦（cos）", "C键"},
      {"求正切（tan）", "T键"},               {"求反正切（atn）", "A键"},
      {"求自然对数（log）", "L键"},           {"求反对数（exp）", "E键"},
      {"求n次乘方（X^n）", "Shift键 + 6键"},  {"求n次开方（n√X）", "Shift键 + 7键"},
      {"加号（﹢）", "加号键（+）"},           {"减号（—）", "减号键（-）"},
      {"乘号（×）", "乘号键（*）"},           {"除号（÷）", "除号键（/）"},
      {"小数点", "圆点键（.）"},              {"π", "P键"},
      {"0", "0键"}, {"1", "1键"}, {"2", "2键"}, {"3", "3键"}, {"4", "4键"},
      {"5", "5键"}, {"6", "6键"}, {"7", "7键"}, {"8", "8键"}, {"9", "9键"},
  };
  const std::string introduction =
      "本产品提供以下服务：\r\n  一、简单表达式计算\r\n      "
      "由于本人知识有限，未学到更深的数学知识，因此不能编出更多的函数计算式，仅能满足基本计算。\r\n      "
      "用鼠标或键盘输入欲计算的数值和运算就可求出对应的答案。\r\n  二、单位换算\r\n      "
      "在本目录下的config.ini文件可配置单位的信息。\r\n      "
      "选择单位类型和输入、输出的单位，键入欲转换的数值。\r\n  三、人品计算\r\n      "
      "此功能仅供娱乐，所测分数纯属虚构。\r\n      "
      "输入欲测试的姓名，点击“测试”按钮就可测出该姓名的“人品”值。";
  bool closedByItsButton = false;
  WhileOpen(kOpeners[1], [&] {
    EXPECT_EQ(ListColumns(kHelp, "热键列表框"), (std::vector<Column>{{"对象", 120}, {"按键", 130}}));
    EXPECT_EQ(ListRows(kHelp, "热键列表框"), hotkeys);
    EXPECT_EQ(tk::GetText(kHelp, "介绍标签"), Gbk(introduction));
    ExpectText(kHelp, "标签1", "热键参照表：");
    ExpectText(kHelp, "标签2", "功能介绍：");
    EXPECT_TRUE(Screenshot(kHelp, ScreenshotFolder() + "/help-window.png"));
    Click(kHelp, "关闭按钮");
    closedByItsButton = !tk::WindowExists(kHelp);
  });
  EXPECT_TRUE(closedByItsButton);
}

// Fixed in size, without minimize or maximize box, owned by the main window
// (no taskbar button of their own), centred on the screen, and modal: the
// main window takes no input while one is open.
TEST_F(DialogsTest, TheWindowsAreFixedCentredOwnedModalDialogs) {
  struct Row {
    Opener opener;
    const char* caption;
    int width, height;  // client area: the design's outer size less the frame
  };
  const Row rows[] = {
      {kOpeners[0], "关于", 309 - 6, 224 - 28},
      {kOpeners[1], "使用帮助", 485 - 6, 349 - 28},
      {kOpeners[2], "发表意见", 292 - 6, 250 - 28},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.opener.window);
    WhileOpen(row.opener, [&] {
      const char* w = row.opener.window;
      EXPECT_EQ(Caption(w), row.caption);
      const Box client = ClientSize(w);
      EXPECT_EQ(client.width, row.width);
      EXPECT_EQ(client.height, row.height);
      const Frame frame = FrameOf(w);
      EXPECT_FALSE(frame.minimizeBox);
      EXPECT_FALSE(frame.maximizeBox);
      EXPECT_TRUE(frame.closeBox);
      EXPECT_FALSE(frame.resizable);
      EXPECT_TRUE(frame.takesInput);
      EXPECT_TRUE(OwnedBy(w, kMain));
      EXPECT_FALSE(FrameOf(kMain).takesInput);
      const Box area = WorkArea();
      EXPECT_LE(std::abs((frame.outer.left + frame.outer.width / 2) - (area.left + area.width / 2)), 4);
      EXPECT_LE(std::abs((frame.outer.top + frame.outer.height / 2) - (area.top + area.height / 2)), 4);
    });
    EXPECT_TRUE(FrameOf(kMain).takesInput);
  }
}

TEST_F(DialogsTest, TheMainWindowTakesNoClicksOrKeysWhileOneIsOpen) {
  // Probes on the settings page; the other openers count instead of opening.
  int clicks = 0, keys = 0, opened = 0;
  tk::OnClick(kMain, "默认按钮", [&] { ++clicks; });
  tk::OnKeyDown(kMain, "默认按钮", [&](int, int) { ++keys; });
  for (const Opener& opener : kOpeners) {
    SCOPED_TRACE(opener.window);
    for (const Opener& other : kOpeners) {
      if (other.window != opener.window) tk::OnClick(kMain, other.button, [&] { ++opened; });
    }
    ClickTab(kMain, 3);
    tk::SetFocus(kMain, "默认按钮");
    ClickIntoModal(kMain, opener.button, opener.window, [&] {
      Click(kMain, "默认按钮");
      KeyToWindow(kMain, 'A');
      KeyToWindow(kMain, ' ');
      for (const Opener& other : kOpeners) Click(kMain, other.button);
      // Keys pressed in the dialog stay there.
      KeyToWindow(opener.window, 'A');
      EXPECT_TRUE(tk::WindowExists(opener.window));
    });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(opened, 0);
    BindWindowButtons();
  }
  // The same events reach the main window once the dialog is closed.
  Click(kMain, "默认按钮");
  tk::SetFocus(kMain, "默认按钮");
  KeyToWindow(kMain, 'A');
  EXPECT_EQ(clicks, 1);
  EXPECT_GE(keys, 1);
}

TEST_F(DialogsTest, TheButtonTheCloseBoxAndEscCloseEachWindow) {
  CatchLinks();
  enum Way { kButton, kCloseBox, kEsc };
  for (const Opener& opener : kOpeners) {
    for (Way way : {kButton, kCloseBox, kEsc}) {
      SCOPED_TRACE(std::string(opener.window) + " way " + std::to_string(way));
      bool closed = false;
      WhileOpen(opener, [&] {
        if (way == kButton) Click(opener.window, "关闭按钮");
        if (way == kCloseBox) ClickCloseBox(opener.window);
        if (way == kEsc) KeyToWindow(opener.window, 27);  // wherever the focus is in it
        Pump();
        closed = !tk::WindowExists(opener.window);
      });
      EXPECT_TRUE(closed);
    }
  }
  // Esc in the main window leaves it open.
  ClickTab(kMain, 3);
  tk::SetFocus(kMain, "默认按钮");
  KeyToWindow(kMain, 27);
  EXPECT_TRUE(tk::WindowExists(kMain));
  EXPECT_TRUE(boxes.empty());
  // No link went to the desktop before this one.
  tk::OpenUrl("mailto:last@example.com");
  EXPECT_EQ(NextCaughtLink(), "mailto:last@example.com");
}

TEST_F(DialogsTest, EachOpeningStartsFresh) {
  WhileOpen(kOpeners[2], [] {
    tk::SetText(kFeedback, "意见编辑框", Gbk("写了一半的意见"));
    tk::SetText(kFeedback, "标签1", "x");
  });
  WhileOpen(kOpeners[2], [] {
    EXPECT_EQ(tk::GetText(kFeedback, "意见编辑框"), "");
    EXPECT_EQ(Shown(kFeedback, "意见编辑框"), "");
    ExpectText(kFeedback, "标签1", "欢迎您来发表意见！");
  });
  WhileOpen(kOpeners[0], [] { tk::SetText(kAbout, "作者标签", "x"); });
  WhileOpen(kOpeners[0], [] { ExpectText(kAbout, "作者标签", "青禾计算器开发组  青禾软件学社"); });
}

// An empty opinion is refused with a box and the window stays; Tab goes
// through the window as its controls stand; typed text keeps its lines.
TEST_F(DialogsTest, TheFeedbackWindowAsksForTextAndTabsInReadingOrder) {
  WhileOpen(kOpeners[2], [&] {
    EXPECT_TRUE(ShowsHandPointer(kFeedback, "联系按钮"));
    Click(kFeedback, "提交按钮");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Gbk("请输入您的意见！"));
    EXPECT_EQ(boxes[0].title, Gbk("温馨提示"));
    EXPECT_EQ(boxes[0].kind, tk::kInformationIcon);
    EXPECT_TRUE(tk::WindowExists(kFeedback));

    tk::SetFocus(kFeedback, "意见编辑框");
    Pump();
    std::vector<std::string> order{Focused(kFeedback)};
    for (int i = 0; i < 4; ++i) {
      TabKey(kFeedback);
      order.push_back(Focused(kFeedback));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"意见编辑框", "联系按钮", "关闭按钮", "提交按钮", "意见编辑框"}));

    Type(kFeedback, "意见编辑框", "很好\r用");
    EXPECT_EQ(tk::GetText(kFeedback, "意见编辑框"), Gbk("很好\r\n用"));
    EXPECT_EQ(Shown(kFeedback, "意见编辑框"), "很好\n用");
    EXPECT_TRUE(Screenshot(kFeedback, ScreenshotFolder() + "/feedback-window.png"));
    ClickCloseBox(kFeedback);
    EXPECT_FALSE(tk::WindowExists(kFeedback));
  });
  EXPECT_EQ(boxes.size(), 1u);
}

// The contact link opens the messenger's contact page in the browser; its
// query names the author by 48 hexadecimal digits. The window stays.
TEST_F(DialogsTest, TheContactLinkGoesToTheBrowserAndTheWindowStays) {
  std::string link;
  bool stayed = false;
  WhileOpen(kOpeners[2], [&] {
    CatchLinks();
    Click(kFeedback, "联系按钮");
    link = NextCaughtLink();
    Pump();
    stayed = tk::WindowExists(kFeedback);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(link, kContactLink);
  EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
  EXPECT_TRUE(std::regex_search(link, std::regex("[?&]IDKEY=[0-9a-fA-F]{48}($|&)"))) << link;
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace ui
