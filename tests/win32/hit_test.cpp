// The mouse on the display and the labels on the Win32 backend.
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "win32_handles.h"

using namespace win32test;
using namespace ui;

namespace {

using ui::ProgramTest;

// The display takes the mouse (its menu opens on a right click); the mouse
// passes through labels.
TEST_F(ProgramTest, TheDisplayTakesTheMouseAndLabelsLetItThrough) {
  HWND display = tk::ControlHandle(kMain, "数据显示框");
  EXPECT_EQ(SendMessageW(display, WM_NCHITTEST, 0, 0), HTCLIENT);
  ui::ClickTab(ui::kMain, 1);  // 标签7 is on the converter page
  EXPECT_EQ(SendMessageW(tk::ControlHandle(kMain, "标签7"), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

}  // namespace
