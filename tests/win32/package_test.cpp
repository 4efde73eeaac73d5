// The Windows packages as a user meets them: the portable zip unpacked
// into a fresh folder starts to the main window from any working folder;
// the installer, run silently, installs the program for this user with its
// Start-menu entry and uninstall registration, the installed program starts
// and saves its settings beside itself, and the uninstaller leaves nothing
// behind. The test's CTest entry unpacks the zip and names the program in
// it (QH_PORTABLE_PROGRAM) and the installer (QH_SETUP_EXE).
#include <gtest/gtest.h>

#include <shlobj.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

using namespace win32proc;

const wchar_t* kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QingheCalculator";

std::wstring FromEnvironment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  std::wstring path = n > 0 && n < MAX_PATH * 2 ? value : L"";
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) out = path;
  CoTaskMemFree(path);
  return out;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Starts the program, waits for its main window and closes it: exit code 0.
void StartsToTheMainWindow(const std::wstring& exe, const std::wstring& workingFolder) {
  const Started s = Start(exe, L"", workingFolder);
  ASSERT_TRUE(s.ok) << Narrow(exe);
  HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
  EXPECT_NE(main, nullptr) << "the main window did not open";
  EXPECT_EQ(WaitForWindow(s.pi.dwProcessId, L"错误提示", 100), nullptr) << "an error box came up";
  if (main) PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(s), 0u);
}

TEST(PortableZip, UnpackedStartsToTheMainWindowFromAnyFolder) {
  const std::wstring exe = FromEnvironment(L"QH_PORTABLE_PROGRAM");
  ASSERT_FALSE(exe.empty()) << "QH_PORTABLE_PROGRAM is not set";
  const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
  std::vector<std::wstring> files = FilesIn(folder);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::wstring>{L"LICENSE.txt", L"config.ini", L"qinghe-calculator.exe"}))
      << "the program, config.ini and the licence, nothing else";
  // Started from another folder, as from a shortcut or the Explorer.
  StartsToTheMainWindow(exe, KnownFolder(FOLDERID_LocalAppData));
}

// Runs a program and waits for it to end; its exit code.
DWORD RunToEnd(const std::wstring& exe, const std::wstring& arguments) {
  const Started s = Start(exe, arguments);
  if (!s.ok) return 12345;
  return WaitForExit(s, 60000);
}

bool WaitUntilGone(const std::wstring& path, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (Exists(path) && GetTickCount() - start < timeoutMs) Sleep(100);
  return !Exists(path);
}

bool UninstallKeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring UninstallValue(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2] = {};
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS)
    return L"";
  return value;
}

TEST(Installer, InstallsForTheUserSavesSettingsAndUninstallsWithoutATrace) {
  const std::wstring setup = FromEnvironment(L"QH_SETUP_EXE");
  ASSERT_FALSE(setup.empty()) << "QH_SETUP_EXE is not set";
  const std::wstring folder = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\青禾计算器";
  const std::wstring shortcut = KnownFolder(FOLDERID_Programs) + L"\\青禾计算器.lnk";
  const std::wstring exe = folder + L"\\qinghe-calculator.exe";
  const std::wstring ini = folder + L"\\config.ini";
  // What an earlier, broken-off run left.
  if (Exists(folder + L"\\uninstall.exe")) {
    RunToEnd(folder + L"\\uninstall.exe", L"/S");
    WaitUntilGone(folder, 20000);
  }
  ASSERT_FALSE(Exists(folder));

  ASSERT_EQ(RunToEnd(setup, L"/S"), 0u) << "the silent installation failed";
  std::vector<std::wstring> files = FilesIn(folder);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::wstring>{L"LICENSE.txt", L"config.ini", L"qinghe-calculator.exe", L"uninstall.exe"}));
  EXPECT_TRUE(Exists(shortcut)) << "no Start-menu entry";
  EXPECT_EQ(UninstallValue(L"DisplayName"), L"青禾计算器");
  EXPECT_EQ(UninstallValue(L"UninstallString"), L"\"" + folder + L"\\uninstall.exe\"");
  EXPECT_EQ(UninstallValue(L"InstallLocation"), folder);

  // The settings page's 恢复默认 rewrites the settings in config.ini beside
  // the installed program: a folder the user may write.
  const std::string shipped = ReadBytes(ini);
  const std::string roundLine = Gbk(L"约等到的位置为2");
  const size_t at = shipped.find(roundLine);
  ASSERT_NE(at, std::string::npos) << "the installed config.ini has no settings line";
  std::string changed = shipped;
  changed.replace(at, roundLine.size(), Gbk(L"约等到的位置为5"));
  ASSERT_TRUE(WriteBytes(ini, changed));
  {
    const Started s = Start(exe);
    ASSERT_TRUE(s.ok);
    HWND main = WaitForWindow(s.pi.dwProcessId, L"青禾计算器");
    if (!main) {
      HWND box = WaitForWindow(s.pi.dwProcessId, L"错误提示", 100);
      const std::wstring text = box ? BoxText(box) : L"";
      WaitForExit(s, 100);
      FAIL() << "the installed program did not open its main window; error box: " << (box != nullptr) << " "
             << (text == L"系统配置文件不存在！" ? "missing" : text == L"系统配置文件有错误！" ? "malformed" : "");
    }
    // The settings page shows as a click on its tab shows it; its controls
    // are made then.
    HWND tabs = FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr);
    EXPECT_NE(tabs, nullptr);
    if (tabs) SendMessageW(tabs, TCM_SETCURFOCUS, 3, 0);
    HWND restore = FindChildWithText(main, L"恢复默认");
    EXPECT_NE(restore, nullptr);
    if (restore) PostMessageW(restore, BM_CLICK, 0, 0);
    const DWORD start = GetTickCount();
    while (ReadBytes(ini) != shipped && GetTickCount() - start < 10000) Sleep(100);
    EXPECT_EQ(ReadBytes(ini), shipped) << "config.ini was not saved with the default settings";
    EXPECT_EQ(WaitForWindow(s.pi.dwProcessId, L"错误提示", 100), nullptr) << "an error box came up";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(s), 0u);
  }
  // Installing again, as an upgrade does, keeps the user's config.ini byte
  // for byte, and the program is still there.
  ASSERT_TRUE(WriteBytes(ini, changed));
  ASSERT_EQ(RunToEnd(setup, L"/S"), 0u) << "the second installation failed";
  EXPECT_EQ(ReadBytes(ini), changed) << "installing again replaced the user's config.ini";
  EXPECT_TRUE(Exists(exe));

  // A settings save broken off half-way leaves its temporary file beside
  // config.ini; the uninstaller takes that too.
  ASSERT_TRUE(WriteBytes(ini + L".4242.0.tmp", "half a save"));

  // The uninstaller copies itself away and ends at once; its copy removes
  // the folder.
  EXPECT_EQ(RunToEnd(folder + L"\\uninstall.exe", L"/S"), 0u);
  EXPECT_TRUE(WaitUntilGone(folder, 30000)) << "left behind: " << FilesIn(folder).size() << " files";
  EXPECT_TRUE(WaitUntilGone(shortcut, 5000)) << "the Start-menu entry is still there";
  EXPECT_FALSE(UninstallKeyExists()) << "the uninstall registration is still there";
}

}  // namespace
