/*
 * Runs each MainWindowTest as the program starts: the example config.ini goes into a per-process
 * temporary folder, the program directory points there, and message boxes and beeps go into the
 * fixture's fields. TearDown closes and finalises the window and undoes each override.
 * OpenFromSettings drives a modal window with two thread timers, because the click returns only
 * once that window has closed.
 */
#include "main_fixture.h"

#include <cstdio>
#include <fstream>
#include <functional>

#include "app/app.h"
#include "calc/keypad_page.h"
#include "platform/file_system.h"
#include "core/gbk.h"
#include "win32_harness.h"
#include "../common/example_config.h"
#include "common/program_state.h"
#include "support/platform_hooks.h"

#include <commctrl.h>

std::string TestFolder() {
  // The lambda runs once per process. The process id in the name keeps concurrent test processes
  // apart, and the result of CreateDirectoryA is not checked, so an existing folder is reused.
  static const std::string folder = [] {
    char temp[MAX_PATH + 1];
    GetTempPathA(MAX_PATH + 1, temp);
    std::string path = std::string(temp) + "qinghe-window-tests-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
  }();
  return folder;
}

std::string ConfigFile() { return TestFolder() + "\\config.ini"; }

std::string ReadConfigFile() {
  std::ifstream in(ConfigFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MainWindowTest::SetUp() {
  tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& box) { boxes.push_back(box); });
  tk::SetBeepHook([this] { ++beeps; });
  tk::SetSleepOverride(0);
  qhtest::TestProgram().keypad.KeypadState = {};
  // The program's own start-up, with the example config.ini beside it.
  std::ofstream(ConfigFile(), std::ios::binary) << ExampleConfig();
  SetProgramDirectoryOverride(TestFolder());
  qhtest::OpenFreshMainWindow();
  win32test::Pump();
}

void MainWindowTest::TearDown() {
  tk::CloseWindow(win32test::kMain);
  win32test::Pump();
  tk::Finalise();
  tk::SetMessageBoxHook(nullptr);
  tk::SetBeepHook(nullptr);
  tk::SetSleepOverride(std::nullopt);
  SetProgramDirectoryOverride(std::nullopt);
  DeleteFileA(ConfigFile().c_str());
}

void ShowPage(int index) {
  TabCtrl_SetCurFocus(tk::TabHandle(win32test::kMain), index);
  win32test::Pump();
}

namespace {

std::function<void()> gInside;
const char* gModal = nullptr;
bool gRan = false;

void CALLBACK WhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  // This fires every 20 ms from the modal window's own message loop and waits for gModal to exist.
  // It then kills its own timer, so `gInside` runs only once.
  if (!tk::WindowExists(gModal)) return;
  KillTimer(nullptr, timer);
  gRan = true;
  gInside();
}

void CALLBACK Rescue(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  // After 5000 ms, a modal that is still open is closed so that Click can return and the test
  // fails instead of hanging.
  if (tk::WindowExists(gModal)) {
    ADD_FAILURE() << gModal << " stayed open";
    tk::CloseWindow(gModal);
  }
}

}  // namespace

void OpenFromSettings(const char* button, const char* window, std::function<void()> inside) {
  gInside = std::move(inside);
  gModal = window;
  gRan = false;
  const UINT_PTR open = SetTimer(nullptr, 0, 20, WhenOpen);
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, Rescue);
  win32test::Click(win32test::kMain, button);  // returns once the window has been closed
  // Killing both timers here stops one that never fired from calling into a later test.
  KillTimer(nullptr, open);
  KillTimer(nullptr, rescue);
  EXPECT_TRUE(gRan) << window << " never opened";
  EXPECT_FALSE(tk::WindowExists(window));
  EXPECT_TRUE(IsWindowEnabled(tk::WindowHandle(win32test::kMain)));
}
