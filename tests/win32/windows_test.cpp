// The settings page on the Win32 backend, the mouse on the display and the
// labels, and a picture of every page.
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

TEST_F(ProgramTest, SettingsPageRewritesConfigIni) {
  ui::ClickTab(ui::kMain, 3);
  EXPECT_EQ(ShownText(kMain, "约到位数编辑框"), L"2");
  EXPECT_EQ(ShownText(kMain, "圆周率编辑框"), L"11");
  SetWindowTextW(tk::ControlHandle(kMain, "约到位数编辑框"), L"");
  Type(kMain, "约到位数编辑框", "a-5x");
  EXPECT_EQ(ShownText(kMain, "约到位数编辑框"), L"-5");
  Click(kMain, "确认按钮");
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, -5);
  const std::string saved = ReadConfigFile();
  EXPECT_NE(saved.find(Gbk("约等到的位置为-5")), std::string::npos) << Utf8FromGbk(saved);
  EXPECT_TRUE(boxes.empty());
  Click(kMain, "默认按钮");
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, 2);
  EXPECT_NE(ReadConfigFile().find(Gbk("约等到的位置为2")), std::string::npos);
  // A read-only config.ini stays as it was, and the user is told.
  SetFileAttributesA(ConfigFile().c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string before = ReadConfigFile();
  SetWindowTextW(tk::ControlHandle(kMain, "圆周率编辑框"), L"");
  Type(kMain, "圆周率编辑框", "7");
  Click(kMain, "确认按钮");
  SetFileAttributesA(ConfigFile().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(qhtest::TestProgram().settings.PiDigits, 7);
  EXPECT_EQ(ReadConfigFile(), before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Gbk("配置文件保存失败！"));
  EXPECT_EQ(boxes[0].kind, tk::kErrorIcon);
}

// The display takes the mouse (its menu opens on a right click); the mouse
// passes through labels.
TEST_F(ProgramTest, TheDisplayTakesTheMouseAndLabelsLetItThrough) {
  HWND display = tk::ControlHandle(kMain, "数据显示框");
  EXPECT_EQ(SendMessageW(display, WM_NCHITTEST, 0, 0), HTCLIENT);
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
