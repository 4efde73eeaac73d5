// The modal About, Help and Feedback windows on the Win32 backend, and a
// picture of every page and window.
#include <gtest/gtest.h>

#include <functional>

#include "common/program_state.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "screenshot.h"
#include "win32_handles.h"

#include <commctrl.h>

using namespace win32test;
using namespace ui;

namespace {

using ui::ProgramTest;

std::string ShotPath(const char* name) { return std::string(QH_SCREENSHOT_DIR) + "/" + name + ".png"; }

void PressEscape(const char* window) {
  HWND focus = GetFocus();
  if (!focus) focus = tk::WindowHandle(window);
  PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
}

TEST_F(ProgramTest, AboutWindowIsModalAndEscCloses) {
  ui::ClickTab(ui::kMain, 3);
  ui::ClickIntoModal(ui::kMain, "关于按钮", "AboutWindow", [] {
    EXPECT_FALSE(IsWindowEnabled(tk::WindowHandle(kMain)));
    EXPECT_EQ(ShownText("AboutWindow", "产品名称标签"), L"青禾计算器");
    EXPECT_EQ(ShownText("AboutWindow", "邮箱链接框"), L"dev@qh.example");
    EXPECT_EQ(ShownText("AboutWindow", "关闭按钮"), L"关闭");
    HWND about = tk::WindowHandle("AboutWindow");
    EXPECT_FALSE(GetWindowLongW(about, GWL_STYLE) & WS_MINIMIZEBOX);
    EXPECT_EQ(GetWindow(about, GW_OWNER), tk::WindowHandle(kMain));  // no taskbar button
    RECT client;
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 303);
    win32test::SaveScreenshot(about, ShotPath("about-window"));
    PressEscape("AboutWindow");
  });
}

TEST_F(ProgramTest, HelpWindowListsTheHotkeysAndItsButtonCloses) {
  ui::ClickTab(ui::kMain, 3);
  ui::ClickIntoModal(ui::kMain, "帮助按钮", "HelpWindow", [] {
    HWND list = tk::ControlHandle("HelpWindow", "热键列表框");
    EXPECT_EQ(ListView_GetItemCount(list), 30);
    wchar_t cell[64] = {};
    ListView_GetItemText(list, 0, 0, cell, 64);
    EXPECT_EQ(std::wstring(cell), L"清除数据（AC）");
    ListView_GetItemText(list, 0, 1, cell, 64);
    EXPECT_EQ(std::wstring(cell), L"退出键（Ecs）");
    ListView_GetItemText(list, 29, 1, cell, 64);
    EXPECT_EQ(std::wstring(cell), L"9键");
    EXPECT_EQ(ShownText("HelpWindow", "介绍标签").substr(0, 10), L"本产品提供以下服务：");
    win32test::SaveScreenshot(tk::WindowHandle("HelpWindow"), ShotPath("help-window"));
    Click("HelpWindow", "关闭按钮");
  });
}

TEST_F(ProgramTest, FeedbackWindowAsksForTextAndTabsInReadingOrder) {
  ui::ClickTab(ui::kMain, 3);
  std::vector<tk::MessageBoxRecord>* seen = &boxes;
  ui::ClickIntoModal(ui::kMain, "建议按钮", "FeedbackWindow", [seen] {
    Click("FeedbackWindow", "提交按钮");
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].text, Gbk("请输入您的意见！"));
    EXPECT_TRUE(tk::WindowExists("FeedbackWindow"));
    // Tab: the text, the contact link, 关闭, 提交, as they stand on the window.
    SetFocus(tk::ControlHandle("FeedbackWindow", "意见编辑框"));
    const char* order[] = {"联系按钮", "关闭按钮", "提交按钮", "意见编辑框"};
    for (const char* next : order) {
      PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
      ui::Pump();
      EXPECT_EQ(GetFocus(), tk::ControlHandle("FeedbackWindow", next)) << next;
    }
    Type("FeedbackWindow", "意见编辑框", "很好\r用");
    EXPECT_EQ(tk::GetText("FeedbackWindow", "意见编辑框"), Gbk("很好\r\n用"));
    win32test::SaveScreenshot(tk::WindowHandle("FeedbackWindow"), ShotPath("feedback-window"));
    PostMessageW(tk::WindowHandle("FeedbackWindow"), WM_CLOSE, 0, 0);
  });
}

// The display takes the mouse (its menu opens on a right click); the mouse
// passes through labels.
TEST_F(ProgramTest, TheDisplayTakesTheMouseAndLabelsLetItThrough) {
  HWND display = tk::ControlHandle(kMain, "数据显示框");
  EXPECT_EQ(SendMessageW(display, WM_NCHITTEST, 0, 0), HTCLIENT);
  ui::ClickTab(ui::kMain, 1);  // 标签7 is on the converter page
  EXPECT_EQ(SendMessageW(tk::ControlHandle(kMain, "标签7"), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(ProgramTest, PicturesOfEveryPage) {
  const char* names[] = {"main-calculator", "main-converter", "main-namescore", "main-settings"};
  Click(kMain, "按钮7");
  ui::Key(kMain, "按钮7", '6', {.shift = true});
  ui::Key(kMain, "按钮7", '2');
  Click(kMain, "约等于按钮");
  for (int page = 0; page < 4; ++page) {
    ui::ClickTab(ui::kMain, page);
    if (page == 1) {
      ui::Choose(kMain, "单位类型组合框", 0);
      ui::Choose(kMain, "输出单位组合框", 1);
      Type(kMain, "输入数据编辑框", "2.5");
    }
    if (page == 2) {
      Type(kMain, "姓名编辑框", "王");
      Click(kMain, "测试按钮");
    }
    RedrawWindow(tk::WindowHandle(kMain), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(win32test::SaveScreenshot(tk::WindowHandle(kMain), ShotPath(names[page])));
  }
}

}  // namespace
