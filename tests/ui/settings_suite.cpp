// The settings page in the real MainWindow: the start-up fills its boxes
// from config.ini, its two buttons store the typed values and rewrite the
// file byte for byte, the calculator uses them at once, and a file that
// cannot be written keeps its bytes and says so.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/example_config.h"
#include "common/hex_bytes.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoundBox = "约到位数编辑框";
constexpr const char* kPiBox = "圆周率编辑框";

// The example config.ini with a comment line after its first line and the
// given settings values (UTF-8 in, GBK out).
std::string Example(const std::string& round, const std::string& pi) {
  std::vector<std::string> lines = ExampleConfigLines();
  lines.insert(lines.begin() + 1, "; 注释");
  for (std::string& line : lines) {
    if (line == "约等到的位置为2") line = "约等到的位置为" + round;
    if (line == "π取值11位小数") line = "π取值" + pi + "位小数";
  }
  return ConfigFromLines(lines);
}

std::string Bytes(const std::string& gbk) { return HexBytes(gbk) + "\n  " + Utf8FromGbk(gbk); }

#define EXPECT_BYTES(got, want) EXPECT_EQ(Bytes(got), Bytes(want)) << #got

// config.ini made read-only as each system does it: the read-only attribute
// on Windows, no write permission for anyone on Linux.
void MakeReadOnly(const std::string& file, bool readOnly) {
#ifdef _WIN32
  SetFileAttributesW(fs::path(file).c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
  chmod(file.c_str(), readOnly ? 0444 : 0644);
#endif
}

class SettingsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& box) {
      boxes.push_back(box);
      settingsAtBox_.emplace_back(Program().settings.RoundDigits, Program().settings.PiDigits);
    });
  }

  void TearDown() override {
    ProgramTest::TearDown();
    // What a test made of config.ini goes, so that the next one can write it.
    std::error_code ignored;
    MakeReadOnly(ConfigFile(), false);
    fs::remove(ConfigFile(), ignored);
  }

  static ProgramState& Program() { return qhtest::TestProgram(); }

  // The program started anew over `config` ("": the file as it is), on the
  // settings page.
  void Restart(const std::string& config) {
    CloseAndWait(kMain);
    if (!config.empty()) std::ofstream(ConfigFile(), std::ios::binary) << config;
    qhtest::OpenFreshMainWindow();
    ASSERT_TRUE(WaitShown(kMain));
    ClickTab(kMain, 3);
  }

  // Types into a box as the user does, after emptying it.
  static void TypeInto(const char* box, const std::string& text) {
    tk::SetText(kMain, box, "");
    Type(kMain, box, text);
  }

  std::vector<std::pair<int, int>> settingsAtBox_;  // RoundDigits, PiDigits while a box shows
};

TEST_F(SettingsTest, TheStartUpShowsTheSettings) {
  const struct {
    const char* label;
    const char* round;
    const char* pi;
    const char* roundBox;
    const char* piBox;
  } rows[] = {
      {"the example", "2", "11", "2", "11"},
      {"the ends of the ranges", "-10", "0", "-10", "0"},
      {"full-width digits and a space", " ７", "１０", "7", "10"},
      {"out of range", "11", "12", "2", "11"},
      {"empty", "", "", "2", "11"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Restart(Example(row.round, row.pi));
    EXPECT_EQ(Shown(kMain, kRoundBox), row.roundBox);
    EXPECT_EQ(Shown(kMain, kPiBox), row.piBox);
    EXPECT_EQ(Program().settings.RoundDigits, std::stoi(row.roundBox));
    EXPECT_EQ(Program().settings.PiDigits, std::stoi(row.piBox));
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(SettingsTest, ApplyStoresWhatWasTypedAndRewritesTheFile) {
  const struct {
    const char* label;
    const char* roundTyped;
    const char* piTyped;
    const char* roundShown;  // the box keeps what the user typed, less what it refuses
    int round, pi;
  } rows[] = {
      {"3 and 8", "3", "8", "3", 3, 8},
      {"007 is 7", "007", "11", "007", 7, 11},
      {"1-2 is 1", "1-2", "5", "1-2", 1, 5},
      {"99 is stored and written", "99", "11", "99", 99, 11},
      {"negative", "-10", "-3", "-10", -10, -3},
      {"empty and a lone minus are 0", "", "-", "", 0, 0},
      {"letters are refused", "a-5x", "11", "-5", -5, 11},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Restart(Example("2", "11"));
    TypeInto(kRoundBox, row.roundTyped);
    TypeInto(kPiBox, row.piTyped);
    Click(kMain, "确认按钮");

    EXPECT_EQ(Program().settings.RoundDigits, row.round);
    EXPECT_EQ(Program().settings.PiDigits, row.pi);
    EXPECT_EQ(Shown(kMain, kRoundBox), row.roundShown);
    EXPECT_EQ(Shown(kMain, kPiBox), row.piTyped);
    const std::string want = Example(std::to_string(row.round), std::to_string(row.pi));
    EXPECT_BYTES(ReadConfigFile(), want);
    EXPECT_BYTES(Program().settings.ConfigText, want);
    Click(kMain, "确认按钮");
    EXPECT_BYTES(ReadConfigFile(), want);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(SettingsTest, RestoreDefaultsPutsTwoAndElevenEverywhere) {
  Restart(Example("5", "3"));
  EXPECT_EQ(Shown(kMain, kRoundBox), "5");
  EXPECT_EQ(Shown(kMain, kPiBox), "3");
  Click(kMain, "默认按钮");
  EXPECT_EQ(Shown(kMain, kRoundBox), "2");
  EXPECT_EQ(Shown(kMain, kPiBox), "11");
  EXPECT_EQ(Program().settings.RoundDigits, 2);
  EXPECT_EQ(Program().settings.PiDigits, 11);
  EXPECT_BYTES(ReadConfigFile(), Example("2", "11"));
  EXPECT_TRUE(boxes.empty());
}

// 99 serves for the rest of the run; the next start replaces it by 2 while
// the file keeps 99 until the next save.
TEST_F(SettingsTest, AnOutOfRangeValueLastsUntilTheNextStart) {
  Restart(Example("2", "11"));
  TypeInto(kRoundBox, "99");
  Click(kMain, "确认按钮");
  EXPECT_EQ(Program().settings.RoundDigits, 99);
  Restart("");
  EXPECT_EQ(Program().settings.RoundDigits, 2);
  EXPECT_EQ(Shown(kMain, kRoundBox), "2");
  EXPECT_BYTES(ReadConfigFile(), Example("99", "11"));
}

// The new values reach the calculator at once.
TEST_F(SettingsTest, TheCalculatorUsesTheNewValues) {
  Restart(Example("2", "11"));
  TypeInto(kRoundBox, "3");
  TypeInto(kPiBox, "4");
  Click(kMain, "确认按钮");
  ClickTab(kMain, 0);
  Reach("2 ÷ 3 ≈");
  EXPECT_EQ(ShownDisplay(), "2\r\n ÷(3)\r\n≈0.667");
  Click(kMain, "清除按钮");
  Click(kMain, "圆周率按钮");
  EXPECT_EQ(ShownDisplay(), "3.1415");
}

TEST_F(SettingsTest, AnUnwritableFileKeepsItsBytesAndSaysSo) {
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory in the place of config.ini" : "a read-only config.ini");
    const std::string old = Example("2", "11");
    Restart(old);
    boxes.clear();
    settingsAtBox_.clear();
    if (directory) {
      fs::remove(ConfigFile());
      fs::create_directory(ConfigFile());
    } else {
      MakeReadOnly(ConfigFile(), true);
    }
    TypeInto(kRoundBox, "4");
    TypeInto(kPiBox, "9");
    Click(kMain, "确认按钮");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_BYTES(boxes[0].text, Gbk("配置文件保存失败！"));
    EXPECT_BYTES(boxes[0].title, Gbk("错误提示"));
    EXPECT_EQ(boxes[0].kind, 16);
    // The values were in effect before the box came up, and stay.
    ASSERT_EQ(settingsAtBox_.size(), 1u);
    EXPECT_EQ(settingsAtBox_[0], std::make_pair(4, 9));
    EXPECT_EQ(Program().settings.RoundDigits, 4);
    EXPECT_EQ(Program().settings.PiDigits, 9);
    EXPECT_BYTES(Program().settings.ConfigText, Example("4", "9"));
    EXPECT_EQ(Shown(kMain, kRoundBox), "4");
    if (directory) {
      EXPECT_TRUE(fs::is_directory(ConfigFile()));
      fs::remove(ConfigFile());
    } else {
      EXPECT_BYTES(ReadConfigFile(), old);
      MakeReadOnly(ConfigFile(), false);
    }
  }
}

}  // namespace
}  // namespace ui
