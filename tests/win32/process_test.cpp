// qinghe-calculator.exe as a user starts it: its main window opens and
// closing it ends the process with 0; a missing or malformed config.ini
// shows its box and, once the box is dismissed, ends the process with 0.
// Each run starts a copy of the program in a folder of its own. The program
// also starts as a Windows 7 and as a Windows 10 program: the test prefix
// gives two program names those versions.
#include <gtest/gtest.h>

#include <string>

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
