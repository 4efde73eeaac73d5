// A submission ended half-way from outside, as the system's task manager
// ends a program: the password is in no file of the temporary folder
// afterwards and no curl.exe goes on running. And the mail's temporary
// files an ended run left behind go at the next start, except those a
// running copy holds.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/mail/mail.h"
#include "process_helpers.h"
#include "wine_mail_server.h"
#include "dialogs/feedback_mail.h"

namespace {

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  return std::wstring(temp, n);
}

// Every file under `folder` (its subfolders too) whose bytes hold `needle`,
// except program files ("MZ"): the program holds its password as a constant,
// and other tests leave copies of it in the temporary folder.
void FilesHolding(const std::wstring& folder, const std::string& needle, std::vector<std::wstring>& found) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      FilesHolding(path, needle, found);
    } else {
      const std::string bytes = win32proc::ReadBytes(path);
      if (bytes.rfind("MZ", 0) != 0 && bytes.find(needle) != std::string::npos) found.push_back(path);
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

int CurlProcesses() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  int n = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    n += _wcsicmp(entry.szExeFile, L"curl.exe") == 0;
  }
  CloseHandle(snapshot);
  return n;
}

std::wstring ProbeBeside() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self);
  return path.substr(0, path.find_last_of(L'\\')) + L"\\submit_probe.exe";
}

TEST(MailKill, EndedSubmissionLeavesNoPasswordAndNoCurl) {
  ASSERT_EQ(CurlProcesses(), 0) << "a curl.exe runs before the test";
  winemail::Options options;
  options.account = kMailAccount;
  options.password = kMailPassword;
  options.silentAfter = "MAIL";  // the submission then waits in curl
  winemail::Server server(options);
  ASSERT_GT(server.Port(), 0);
  ASSERT_FALSE(winemail::TestCertificate().empty());
  const std::wstring pem(winemail::TestCertificate().begin(), winemail::TestCertificate().end());
  const win32proc::Started probe =
      win32proc::Start(ProbeBeside(), std::to_wstring(server.Port()) + L" \"" + pem + L"\"");
  ASSERT_TRUE(probe.ok);
  // The send has reached the server: curl.exe runs and waits for MAIL's answer.
  bool mailSeen = false;
  for (int i = 0; i < 400 && !mailSeen; ++i) {
    for (const std::string& verb : server.Commands()) mailSeen |= verb == "MAIL";
    if (!mailSeen) Sleep(50);
  }
  ASSERT_TRUE(mailSeen) << "the probe never got as far as MAIL";
  EXPECT_GE(CurlProcesses(), 1);
  TerminateProcess(probe.pi.hProcess, 1);
  WaitForSingleObject(probe.pi.hProcess, INFINITE);
  CloseHandle(probe.pi.hProcess);
  CloseHandle(probe.pi.hThread);
  // The job's end reaches curl.exe as the probe's handles close.
  int left = CurlProcesses();
  for (int i = 0; i < 200 && left != 0; ++i) {
    Sleep(50);
    left = CurlProcesses();
  }
  EXPECT_EQ(left, 0) << "curl.exe outlived the program";
  std::vector<std::wstring> holding;
  FilesHolding(TempFolder().substr(0, TempFolder().size() - 1), kMailPassword, holding);
  for (const std::wstring& path : holding) ADD_FAILURE() << "the password is in " << std::string(path.begin(), path.end());
}

TEST(MailKill, StaleMailFilesGoAtStartUnlessACopyHoldsThem) {
  const std::wstring stale = TempFolder() + L"qinghe-mail-0123456789abcdef01234567.eml";
  const std::wstring held = TempFolder() + L"qinghe-mail-89abcdef0123456789abcdef.eml";
  const std::wstring other = TempFolder() + L"someone-elses-mail.eml";
  ASSERT_TRUE(win32proc::WriteBytes(stale, "left by a run that was ended"));
  ASSERT_TRUE(win32proc::WriteBytes(other, "not the program's"));
  // Held as a running copy holds its message while curl sends it.
  HANDLE holder = CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  RemoveStaleMailFiles();
  EXPECT_FALSE(win32proc::Exists(stale));
  EXPECT_TRUE(win32proc::Exists(held));
  EXPECT_TRUE(win32proc::Exists(other));
  CloseHandle(holder);
  DeleteFileW(held.c_str());
  DeleteFileW(other.c_str());
}

}  // namespace
