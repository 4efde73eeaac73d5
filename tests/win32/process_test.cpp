// qinghe-calculator.exe as a user starts it: its main window opens and
// closing it ends the process with 0; a missing or malformed config.ini
// shows its box and, once the box is dismissed, ends the process with 0.
// Each run starts a copy of the program in a folder of its own.
#include <gtest/gtest.h>

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

std::wstring Folder(const wchar_t* name) {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring folder = std::wstring(temp) + L"qinghe-process-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring ProgramBeside() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  return folder.substr(0, folder.find_last_of(L'\\')) + L"\\qinghe-calculator.exe";
}

std::wstring Install(const wchar_t* name, const char* config, size_t configBytes) {
  const std::wstring folder = Folder(name);
  const std::wstring exe = folder + L"\\qinghe-calculator.exe";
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
  return exe.substr(0, exe.find_last_of(L'\\')) + L"\\config.ini";
}

struct Started {
  PROCESS_INFORMATION pi{};
  bool ok = false;
};

Started Start(const std::wstring& exe) {
  Started s;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  std::wstring command = L"\"" + exe + L"\"";
  s.ok = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &s.pi) != 0;
  return s;
}

struct Found {
  DWORD pid;
  const wchar_t* title;
  HWND hwnd;
};

// A visible top-level window of the process with this title.
HWND WaitForWindow(DWORD pid, const wchar_t* title, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    Found found{pid, title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* f = reinterpret_cast<Found*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(hwnd, &owner);
          wchar_t text[64] = {};
          GetWindowTextW(hwnd, text, 64);
          if (owner == f->pid && IsWindowVisible(hwnd) && std::wstring(text) == f->title) {
            f->hwnd = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.hwnd) return found.hwnd;
    Sleep(50);
  }
  return nullptr;
}

// The text of the message box's static text.
std::wstring BoxText(HWND box) {
  wchar_t text[256] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 256);
  return text;
}

DWORD WaitForExit(const Started& s) {
  DWORD code = 12345;
  if (WaitForSingleObject(s.pi.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(s.pi.hProcess, &code);
  else TerminateProcess(s.pi.hProcess, 99);
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);
  return code;
}

TEST(Program, MainWindowOpensAndClosingItEndsWithZero) {
  HANDLE f = CreateFileW(ShippedConfig().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  std::string config(GetFileSize(f, nullptr), '\0');
  DWORD got = 0;
  ReadFile(f, config.data(), static_cast<DWORD>(config.size()), &got, nullptr);
  CloseHandle(f);
  const Started s = Start(Install(L"normal", config.data(), config.size()));
  ASSERT_TRUE(s.ok);
  HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
  ASSERT_NE(main, nullptr) << "the main window did not open";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(s), 0u);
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
