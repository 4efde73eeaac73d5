// Where config.ini is, for a program folder with config.ini beside the
// program and for an installed program with its shipped default under
// ../share/qinghe-calculator, and what LoadSettings then reads or says.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/hex_bytes.h"
#include "platform/file_system.h"
#include "platform/config_location.h"
#include "config/config_text.h"
#include "config/settings_page.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "support/platform_hooks.h"

namespace fs = std::filesystem;

namespace {

std::string Config(int roundDigits) {
  return Gbk(";//配置开始___\r\n【高级配置】\r\n约等到的位置为" + std::to_string(roundDigits) +
             "\r\nπ取值11位小数\r\n【单位配置】\r\n    类型=长度\r\n        名称=米‖倍率=1\r\n;//配置结束___");
}

void Put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An installation root of its own for each test: <root>/usr/bin is the
// program's folder, <root>/home the user's HOME.
class ConfigLocationTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qh-location-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(ProgramFolder());
    fs::create_directories(root_ / "home");
    SetProgramDirectoryOverride(ProgramFolder().string());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", (root_ / "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    tk::SetMessageBoxHook([](const tk::MessageBoxRecord& box) {
      std::fprintf(stderr, "box text=[%s]\n", HexBytes(box.text).c_str());
    });
  }
  void TearDown() override {
    tk::SetMessageBoxHook(nullptr);
    SetProgramDirectoryOverride(std::nullopt);
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    fs::remove_all(root_);
  }
  fs::path ProgramFolder() const { return root_ / "usr" / "bin"; }
  fs::path Beside() const { return ProgramFolder() / "config.ini"; }
  fs::path Shipped() const { return root_ / "usr" / "share" / "qinghe-calculator" / "config.ini"; }
  fs::path PerUser() const { return root_ / "home" / ".config" / "qinghe-calculator" / "config.ini"; }

  fs::path root_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ConfigLocationTest, WhichFileIsReadAndWhatIsShown) {
  enum Where { kBeside, kPerUser, kNone };
  const struct {
    const char* name;
    bool beside, shipped;
    Where read;
    bool perUserCreated;
  } rows[] = {
      {"config.ini beside the program", true, false, kBeside, false},
      {"only the shipped default", false, true, kPerUser, true},
      {"both: the folder beside the program wins", true, true, kBeside, false},
      {"neither", false, false, kNone, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(root_ / "usr" / "share");
    fs::remove_all(root_ / "home" / ".config");
    fs::remove(Beside());
    if (row.beside) Put(Beside(), Config(3));
    if (row.shipped) Put(Shipped(), Config(4));

    const std::string path = ConfigPath();
    EXPECT_EQ(fs::exists(PerUser()), row.perUserCreated);
    if (row.read == kNone) {
      EXPECT_EQ(path, Beside().string());
      EXPECT_EXIT(LoadSettings(qhtest::TestProgram().settings), testing::ExitedWithCode(0),
                  "box text=\\[" + HexBytes(Gbk("系统配置文件不存在！")) + "\\]");
      continue;
    }
    EXPECT_EQ(path, (row.read == kBeside ? Beside() : PerUser()).string());
    testing::internal::CaptureStderr();
    LoadSettings(qhtest::TestProgram().settings);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, row.read == kBeside ? 3 : 4);
    if (row.perUserCreated) {
      EXPECT_EQ(Get(PerUser()), Get(Shipped()));
    }
  }
}

TEST_F(ConfigLocationTest, TheUsersOwnFileIsKeptAndChecked) {
  Put(Shipped(), Config(4));
  Put(PerUser(), Config(-5));
  EXPECT_EQ(ConfigPath(), PerUser().string());
  LoadSettings(qhtest::TestProgram().settings);
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, -5);
  EXPECT_EQ(Get(PerUser()), Config(-5));

  // A saved file is what the next start reads.
  ASSERT_TRUE(WriteWholeFile(ConfigPath(), Config(7)));
  LoadSettings(qhtest::TestProgram().settings);
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, 7);
  EXPECT_EQ(Get(Shipped()), Config(4));

  Put(PerUser(), Config(1) + "\r\n");
  EXPECT_EXIT(LoadSettings(qhtest::TestProgram().settings), testing::ExitedWithCode(0),
              "box text=\\[" + HexBytes(Gbk("系统配置文件有错误！")) + "\\]");
}

TEST_F(ConfigLocationTest, ASaveGoesBackToTheFileThatWasRead) {
  Put(Shipped(), Config(4));
  Put(PerUser(), Config(-5));
  Settings settings;
  LoadSettings(settings);
  EXPECT_EQ(settings.path, PerUser().string());
  // Where config.ini would be looked for now is elsewhere: the save still
  // writes the file the settings came from, and makes no other.
  const fs::path elsewhere = root_ / "xdg" / "qinghe-calculator" / "config.ini";
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  SaveSettings(settings);  // no window: the boxes read as empty, 0
  EXPECT_EQ(ReadConfigSettings(Get(PerUser())).roundDigits, 0);
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(Get(Shipped()), Config(4));
}

TEST_F(ConfigLocationTest, XdgConfigHomeIsHonouredWhenAbsolute) {
  Put(Shipped(), Config(4));
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(ConfigPath(), (root_ / "xdg" / "qinghe-calculator" / "config.ini").string());
  EXPECT_EQ(Get(root_ / "xdg" / "qinghe-calculator" / "config.ini"), Config(4));
  EXPECT_FALSE(fs::exists(PerUser()));

  setenv("XDG_CONFIG_HOME", "relative/folder", 1);
  EXPECT_EQ(ConfigPath(), PerUser().string());
}

TEST_F(ConfigLocationTest, WithoutAPlaceForTheUsersFileTheDefaultIsRead) {
  Put(Shipped(), Config(4));
  // A file where the per-user folder should be: nothing can be created there.
  Put(root_ / "home" / ".config", "not a folder");
  EXPECT_EQ(ConfigPath(), Shipped().string());
  LoadSettings(qhtest::TestProgram().settings);
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, 4);
}

// A default that cannot be read (here a folder where the file should be,
// which no user can read as a file, the administrator included) makes no
// per-user copy: the start says what it says for an unreadable config.ini,
// and once the default is readable the next start copies it and runs.
TEST_F(ConfigLocationTest, AnUnreadableDefaultMakesNoCopy) {
  fs::create_directories(Shipped());
  EXPECT_EQ(ConfigPath(), Shipped().string());
  EXPECT_FALSE(fs::exists(PerUser()));
  EXPECT_FALSE(fs::exists(PerUser().parent_path()));
  EXPECT_EXIT(LoadSettings(qhtest::TestProgram().settings), testing::ExitedWithCode(0),
              "box text=\\[" + HexBytes(Gbk("系统配置文件有错误！")) + "\\]");
  EXPECT_FALSE(fs::exists(PerUser()));

  fs::remove(Shipped());
  Put(Shipped(), Config(4));
  EXPECT_EQ(ConfigPath(), PerUser().string());
  EXPECT_EQ(Get(PerUser()), Config(4));
  LoadSettings(qhtest::TestProgram().settings);
  EXPECT_EQ(qhtest::TestProgram().settings.RoundDigits, 4);
}

TEST(PerUserConfigPath, FollowsTheXdgRules) {
  EXPECT_EQ(PerUserConfigPath("/x/cfg", "/home/u"), "/x/cfg/qinghe-calculator/config.ini");
  EXPECT_EQ(PerUserConfigPath(nullptr, "/home/u"), "/home/u/.config/qinghe-calculator/config.ini");
  EXPECT_EQ(PerUserConfigPath("", "/home/u"), "/home/u/.config/qinghe-calculator/config.ini");
  EXPECT_EQ(PerUserConfigPath("cfg", "/home/u"), "/home/u/.config/qinghe-calculator/config.ini");
  EXPECT_EQ(PerUserConfigPath(nullptr, nullptr), "");
  EXPECT_EQ(PerUserConfigPath(nullptr, "relative"), "");
}

}  // namespace
