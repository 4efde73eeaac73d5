// qinghe-calculator.exe as a user starts it: its main window opens and
// closing it ends the process with 0; a missing or malformed config.ini
// shows its box and, once the box is dismissed, ends the process with 0.
// Each run starts a copy of the program in a folder of its own. The program
// also starts as a Windows 7 and as a Windows 10 program: the test prefix
// gives two program names those versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

using win32proc::BoxText;
using win32proc::Start;
using win32proc::Started;
using win32proc::WaitForExit;
using win32proc::WaitForWindow;

std::wstring Folder(const wchar_t* name) {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring folder = std::wstring(temp) + L"qinghe-process-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring Beside(const wchar_t* file) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  return folder.substr(0, folder.find_last_of(L'\\')) + L"\\" + file;
}

std::wstring ProgramBeside() { return Beside(L"qinghe-calculator.exe"); }

std::wstring Install(const wchar_t* name, const char* config, size_t configBytes,
                     const wchar_t* programName = L"qinghe-calculator.exe") {
  const std::wstring folder = Folder(name);
  const std::wstring exe = folder + L"\\" + programName;
  CopyFileW(ProgramBeside().c_str(), exe.c_str(), FALSE);
  const std::wstring ini = folder + L"\\config.ini";
  DeleteFileW(ini.c_str());
  if (config) {
    HANDLE f = CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    WriteFile(f, config, static_cast<DWORD>(configBytes), &wrote, nullptr);
    CloseHandle(f);
  }
  return exe;
}

std::wstring ShippedConfig() {
  const std::wstring exe = ProgramBeside();
  return exe.substr(0, exe.find_last_of(L'\\') + 1) + L"config.ini";
}

// The program file's version information, in Chinese (Simplified), with the
// copyright line of the MIT licence the program is under.
TEST(Program, VersionInformation) {
  const std::wstring exe = ProgramBeside();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
  auto value = [&](const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) || !text) {
      return std::wstring(L"<none>");
    }
    return std::wstring(text);
  };
  EXPECT_EQ(value(L"ProductName"), L"青禾计算器");
  EXPECT_EQ(value(L"FileDescription"), L"普通计算、单位换算、人品测试");
  EXPECT_EQ(value(L"FileVersion"), L"1.0.0.0");
  EXPECT_EQ(value(L"ProductVersion"), L"1.0.0.0");
  // The line of LICENSE: "Copyright (c) 2026 青禾计算器开发组, 青禾软件学社".
  EXPECT_EQ(value(L"LegalCopyright"), L"Copyright (c) 2026 青禾计算器开发组, 青禾软件学社. MIT License");
}

TEST(Program, MainWindowOpensAndClosingItEndsWithZero) {
  const std::string config = win32proc::ReadBytes(ShippedConfig());
  ASSERT_FALSE(config.empty());
  const Started s = Start(Install(L"normal", config.data(), config.size()));
  ASSERT_TRUE(s.ok);
  HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
  ASSERT_NE(main, nullptr) << "the main window did not open";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(s), 0u);
}

// A start removes what saves and submissions ended half-way left: the
// temporary files beside config.ini and the mail files in the temporary
// folder, the names of earlier versions too. A file another copy holds open
// stays, and so does everything else.
TEST(Program, AStartClearsStaleTemporaryFiles) {
  const std::string config = win32proc::ReadBytes(ShippedConfig());
  ASSERT_FALSE(config.empty());
  const std::wstring exe = Install(L"stale", config.data(), config.size());
  const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\') + 1);
  wchar_t temp[MAX_PATH + 1];
  const std::wstring tempFolder(temp, GetTempPathW(MAX_PATH + 1, temp));
  const std::vector<std::wstring> stale = {folder + L"config.ini.0123456789abcdef01234567.tmp",
                                           folder + L"config.ini.4242.0.tmp",
                                           tempFolder + L"qinghe-mail-0123456789abcdef01234567.eml"};
  const std::wstring held = folder + L"config.ini.89abcdef0123456789abcdef.tmp";
  const std::vector<std::wstring> others = {folder + L"config.ini.bak", tempFolder + L"other-mail.eml"};
  for (const std::wstring& path : stale) ASSERT_TRUE(win32proc::WriteBytes(path, "half"));
  for (const std::wstring& path : others) ASSERT_TRUE(win32proc::WriteBytes(path, "other"));
  HANDLE holder = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  const Started s = Start(exe);
  ASSERT_TRUE(s.ok);
  HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
  ASSERT_NE(main, nullptr) << "the main window did not open";
  for (const std::wstring& path : stale) EXPECT_FALSE(win32proc::Exists(path)) << std::string(path.begin(), path.end());
  for (const std::wstring& path : others) EXPECT_TRUE(win32proc::Exists(path)) << std::string(path.begin(), path.end());
  EXPECT_TRUE(win32proc::Exists(held));
  EXPECT_EQ(win32proc::ReadBytes(folder + L"config.ini"), config);
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(s), 0u);
  CloseHandle(holder);
  for (const std::wstring& path : others) DeleteFileW(path.c_str());
  DeleteFileW(held.c_str());
}

// Windows 7 SP1 and Windows 10: the version probe under the same name shows
// that Wine gives the name that version; the program then opens its main
// window and ends with 0.
TEST(Program, StartsAsWindows7AndAsWindows10Program) {
  struct Case {
    const wchar_t* programName;
    DWORD version;  // major * 100 + minor
  };
  const std::string config = win32proc::ReadBytes(ShippedConfig());
  ASSERT_FALSE(config.empty());
  for (const Case& c : {Case{L"qh-as-win7.exe", 601}, Case{L"qh-as-win10.exe", 1000}}) {
    SCOPED_TRACE(testing::Message() << "as " << (c.version / 100) << "." << (c.version % 100));
    const std::wstring folder = Folder(c.programName);
    const std::wstring probe = folder + L"\\" + c.programName;
    ASSERT_TRUE(CopyFileW(Beside(L"version_probe.exe").c_str(), probe.c_str(), FALSE));
    const Started p = Start(probe);
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(WaitForExit(p), c.version) << "Wine does not give this name the version";
    DeleteFileW(probe.c_str());

    const Started s = Start(Install(c.programName, config.data(), config.size(), c.programName));
    ASSERT_TRUE(s.ok);
    HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
    ASSERT_NE(main, nullptr) << "the main window did not open";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(s), 0u);
  }
}

void ExpectRefusal(const wchar_t* name, const char* config, size_t bytes, const wchar_t* message) {
  const Started s = Start(Install(name, config, bytes));
  ASSERT_TRUE(s.ok);
  HWND box = WaitForWindow(s.pi.dwProcessId, L"错误提示");
  ASSERT_NE(box, nullptr) << "no error box";
  EXPECT_EQ(BoxText(box), message);
  EXPECT_EQ(WaitForWindow(s.pi.dwProcessId, L"青禾计算器", 200), nullptr) << "the main window stands behind the box";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForExit(s), 0u);
}

TEST(Program, MissingConfigShowsItsBoxAndEndsWithZero) {
  ExpectRefusal(L"missing", nullptr, 0, L"系统配置文件不存在！");
}

TEST(Program, MalformedConfigShowsItsBoxAndEndsWithZero) {
  const char broken[] = "not a config file";
  ExpectRefusal(L"malformed", broken, sizeof broken - 1, L"系统配置文件有错误！");
}

}  // namespace
