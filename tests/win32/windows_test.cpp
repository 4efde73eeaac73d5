// The mouse on the display and the labels on the Win32 backend, and a
// picture of every page.
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "screenshot.h"
#include "win32_handles.h"

using namespace win32test;
using namespace ui;

namespace {

using ui::ProgramTest;

std::string ShotPath(const char* name) { return std::string(QH_SCREENSHOT_DIR) + "/" + name + ".png"; }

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
