// The Windows file layer under the real Win32 API: where the program is,
// reading config.ini only from a bounded regular file, and the atomic save
// that leaves the old or the new file and nothing in between.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "support/platform_hooks.h"

namespace fs = std::filesystem;

namespace {

// A path as the file layer takes it: UTF-8 in a std::string.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path Native(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

class Win32FileSystem : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qh-files-" + std::to_string(GetCurrentProcessId()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return Utf8(dir_ / Native(name)); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(Native(path), std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(Win32FileSystem, ProgramDirectoryIsTheFolderOfTheProgramFile) {
  wchar_t file[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, file, MAX_PATH), 0u);
  EXPECT_EQ(Native(ProgramDirectory()), fs::path(file).parent_path());
  SetProgramDirectoryOverride("C:\\elsewhere");
  EXPECT_EQ(ProgramDirectory(), "C:\\elsewhere");
  SetProgramDirectoryOverride(std::nullopt);
}

TEST_F(Win32FileSystem, ReadsOnlyABoundedRegularFile) {
  const std::string bytes("\x3B\x2F\xC5\xE4\r\nabc\0after", 12);
  Put(Path("config.ini"), bytes);
  EXPECT_TRUE(EntryExists(Path("config.ini")));
  EXPECT_EQ(ReadWholeFile(Path("config.ini")), bytes);
  EXPECT_EQ(ReadConfigText(Path("config.ini")), bytes.substr(0, bytes.find('\0')));

  // A Chinese folder name goes through the wide-character calls.
  fs::create_directories(Native(Path("\xE9\x85\x8D\xE7\xBD\xAE")));
  const std::string chinese = Path("\xE9\x85\x8D\xE7\xBD\xAE") + "\\config.ini";
  Put(chinese, "text");
  EXPECT_EQ(ReadWholeFile(chinese), "text");

  EXPECT_FALSE(EntryExists(Path("missing.ini")));
  EXPECT_EQ(ReadWholeFile(Path("missing.ini")), "");
  EXPECT_TRUE(EntryExists(Utf8(dir_)));
  EXPECT_EQ(ReadWholeFile(Utf8(dir_)), "");  // a directory
  EXPECT_EQ(ReadWholeFile("NUL"), "");           // a device

  // One byte over the bound is refused whole; the file is sparse-sized, not
  // written.
  const std::string big = Path("big.ini");
  {
    HANDLE h = CreateFileW(Native(big).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(kMaxConfigFileBytes) + 1;
    ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
  }
  EXPECT_EQ(ReadWholeFile(big), "");
  EXPECT_EQ(ReadConfigText(big), "");
}

TEST_F(Win32FileSystem, SaveReplacesTheWholeFileOrLeavesItAsItWas) {
  const std::string file = Path("config.ini");
  ASSERT_TRUE(WriteWholeFile(file, "new file"));
  EXPECT_EQ(Get(file), "new file");
  ASSERT_TRUE(WriteWholeFile(file, std::string("shorter\0x", 9)));
  EXPECT_EQ(Get(file), std::string("shorter\0x", 9));

  // The read-only attribute: the file stays as it was.
  SetFileAttributesW(Native(file).c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(WriteWholeFile(file, "changed"));
  EXPECT_EQ(Get(file), std::string("shorter\0x", 9));
  SetFileAttributesW(Native(file).c_str(), FILE_ATTRIBUTE_NORMAL);

  // A directory in the way, and a folder where no file can be made.
  fs::create_directories(Native(Path("dir.ini")));
  EXPECT_FALSE(WriteWholeFile(Path("dir.ini"), "changed"));
  EXPECT_TRUE(fs::is_directory(Native(Path("dir.ini"))));
  EXPECT_FALSE(WriteWholeFile(Path("no-such-folder") + "\\config.ini", "changed"));

  // Nothing is left beside the file after the saves.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(Win32FileSystem, AKilledSaveLeavesTheOldOrTheNewFile) {
  const std::string file = Path("config.ini");
  constexpr std::size_t kSize = 256 * 1024;
  const std::string a(kSize, 'A'), b(kSize, 'B');
  ASSERT_TRUE(WriteWholeFile(file, a));
  std::mt19937 random(12345);
  for (int round = 0; round < 6; ++round) {
    // The saving program is built beside this one.
    const fs::path saver = Native(ProgramDirectory()) / "platform_save_loop.exe";
    std::wstring command = L"\"" + saver.wstring() + L"\" \"" + Native(file).wstring() +
                           L"\" " + std::to_wstring(kSize);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &si, &pi));
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 250));
    TerminateProcess(pi.hProcess, 9);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    const std::string left = Get(file);
    std::string listing;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      listing += " " + Utf8(entry.path().filename()) + "=" + std::to_string(fs::file_size(entry.path()));
    }
    EXPECT_TRUE(left == a || left == b) << "round " << round << ": " << left.size() << " bytes;" << listing;
  }
  // The next start clears what the killed saves left.
  RemoveStaleTemporaryFiles(file);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(Utf8(entry.path().filename()));
  EXPECT_EQ(left, std::vector<std::string>{"config.ini"});
}

// Stale temporary names, of this program and of its earlier versions (one
// with this very process's id, which those versions tried once and failed
// on), go at start; a file a running copy writes, and files that are not a
// save's, stay. A save succeeds whatever stale names are about.
TEST_F(Win32FileSystem, StaleTemporaryFilesGoButAHeldOneStays) {
  const std::string file = Path("config.ini");
  Put(file, "old");
  const std::string pid = std::to_string(GetCurrentProcessId());
  const std::vector<std::string> stale = {Path("config.ini.0123456789abcdef01234567.tmp"),
                                          Path(("config.ini." + pid + ".0.tmp").c_str()),
                                          Path(("config.ini." + pid + ".1.tmp").c_str())};
  const std::vector<std::string> others = {Path("config.ini.bak"), Path("config.ini.backup.tmp"),
                                           Path("other.ini.0123456789abcdef01234567.tmp")};
  for (const std::string& path : stale) Put(path, "left by a killed save");
  for (const std::string& path : others) Put(path, "not a save's");
  ASSERT_TRUE(WriteWholeFile(file, "new"));
  EXPECT_EQ(Get(file), "new");
  const std::string held = Path("config.ini.89abcdef0123456789abcdef.tmp");
  HANDLE holder = CreateFileW(Native(held).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY,
                              nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  RemoveStaleTemporaryFiles(file);
  for (const std::string& path : stale) EXPECT_FALSE(fs::exists(Native(path))) << path;
  for (const std::string& path : others) EXPECT_TRUE(fs::exists(Native(path))) << path;
  EXPECT_TRUE(fs::exists(Native(held)));
  EXPECT_EQ(Get(file), "new");
  CloseHandle(holder);
}

}  // namespace
