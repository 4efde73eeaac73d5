/*
 * Each test opens the main window over a config.ini written into a temporary folder that the
 * program is pointed at, with message boxes and beeps recorded and sleeps set to zero. TearDown
 * closes the window, lifts those hooks and removes the file. The folder is made once, on first
 * use, and main deletes it after all tests. main also keeps argv[0] for ShippedConfig and starts
 * the toolkit once before any test runs.
 */
#include "ui/program_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "common/example_config.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/platform_hooks.h"
#include "toolkit/toolkit.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  // The static lambda runs only on the first call, so every test of one run shares the folder; the
  // random number in its name keeps separate runs apart.
  static const fs::path folder = [] {
    std::random_device random;
    fs::path made = fs::temp_directory_path() / ("qinghe-ui-tests-" + std::to_string(random()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

std::string ProgramTest::ConfigFile() { return (Folder() / "config.ini").string(); }

std::string ProgramTest::ReadConfigFile() {
  // A missing or unreadable file gives an empty string, since the stream then reads nothing.
  std::ifstream in(Folder() / "config.ini", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ProgramTest::ShownDisplay() { return Utf8FromGbk(tk::GetText(kMain, kDisplay)); }

// For example, "12.5 ﹢ 3 ﹦" clicks 清除按钮, 按钮1, 按钮2, 小数点按钮, 按钮5, 加按钮, 按钮3 and 等于按钮.
void ProgramTest::Reach(const std::string& keys) {
  Click(kMain, "清除按钮");
  std::istringstream tokens(keys);
  std::string token;
  while (tokens >> token) {
    struct Op {
      const char* token;
      const char* button;
    };
    static const Op kOps[] = {{"﹢", "加按钮"}, {"—", "减按钮"},        {"×", "乘按钮"},
                              {"÷", "除按钮"}, {"∧", "求n次乘方按钮"}, {"√", "求n次开方按钮"},
                              {"﹦", "等于按钮"}, {"≈", "约等于按钮"}};
    bool op = false;
    for (const Op& o : kOps) {
      if (token == o.token) {
        Click(kMain, o.button);
        op = true;
      }
    }
    // An operator token must not also be split into characters and clicked as digits.
    if (op) continue;
    for (char ch : token) {
      if (ch == '.') Click(kMain, "小数点按钮");
      else Click(kMain, ("按钮" + std::string(1, ch)).c_str());
    }
  }
}

std::string ScreenshotFolder() { return QH_SCREENSHOT_DIR; }

std::string ProgramTest::StartingConfig() const { return ExampleConfig(); }

namespace {
fs::path gTestProgram;  // argv[0]
}  // namespace

std::string ShippedConfig() {
  // fs::absolute resolves a relative argv[0] against the current directory.
  std::ifstream in(fs::absolute(gTestProgram).parent_path() / "config.ini", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ProgramTest::SetUp() {
  tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& box) { boxes.push_back(box); });
  tk::SetBeepHook([this] { ++beeps; });
  tk::SetSleepOverride(0);
  // The file and the directory override are set before the window opens, because start-up reads
  // config.ini from that folder.
  std::ofstream(Folder() / "config.ini", std::ios::binary) << StartingConfig();
  SetProgramDirectoryOverride(Folder().string());
  qhtest::OpenFreshMainWindow();
  ASSERT_TRUE(WaitShown(kMain));
  ASSERT_TRUE(boxes.empty()) << "the start-up said: " << Utf8FromGbk(boxes[0].text);
}

void ProgramTest::TearDown() {
  // A test may already have closed the window.
  if (tk::WindowExists(kMain)) CloseAndWait(kMain);
  tk::SetMessageBoxHook(nullptr);
  tk::SetBeepHook(nullptr);
  tk::SetSleepOverride(std::nullopt);
  SetProgramDirectoryOverride(std::nullopt);
  std::error_code ignored;
  fs::remove(Folder() / "config.ini", ignored);
}

}  // namespace ui

// Every suite of this folder, on either toolkit: the toolkit starts once, as
// the program starts it.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ui::gTestProgram = argv[0];
  // Listing the tests (CTest does, at build time) needs no toolkit.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  ui::Start(argc, argv);
  const int failed = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(ui::Folder(), ignored);
  return failed;
}
