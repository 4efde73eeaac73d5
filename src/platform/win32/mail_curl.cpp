// The mail transport on Windows: the system's own curl.exe
// (%SystemRoot%\System32\curl.exe, part of Windows since 10 1803), started
// without a console window. Its options reach it in a temporary file of the
// user's own temporary folder (--config), so the account and the password
// never stand on a command line; the message goes in a temporary file too,
// and curl writes its errors into a third (--stderr), all named relative to
// curl's working folder and removed after the run. No standard handle is
// needed: Wine, for one, starts a Linux curl without them. Each call is one
// run of curl: connecting logs in and says NOOP, sending logs in again and
// sends, with the rules of the program's mail client everywhere: STARTTLS
// required, the certificate verified, the same time-outs and the same
// failure texts.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/gbk.h"
#include "windows/mail_message.h"
#include "platform/mail.h"
#include "platform/win32/wide_text.h"

namespace {

struct Account {
  std::string host;
  int port = 0;
  std::string user, password;
};
std::optional<Account> gAccount;  // set by a successful SmtpConnect
std::string gTrustedCertificates;

std::wstring Wide(const std::string& utf8) { return win32text::WideFrom(utf8, win32text::kUtf8); }

bool IsHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (unsigned char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

// A value of curl's config file: quoted, with its backslashes and quotes
// escaped, and no line break that could start another option.
std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\r' || c == '\n') continue;
    out += c;
  }
  return out + "\"";
}

std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r' || c == '\n') continue;
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return out;
}

std::wstring CurlPath() {
  wchar_t system[MAX_PATH];
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::wstring(system) + L"\\curl.exe";
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  return folder;
}

// How a run of curl ended, as its error file tells.
struct Run {
  bool started = false;
  bool finished = false;  // the end mark arrived
  int exitCode = -1;
  std::string error;
};

// After the mail transfer curl is told to fetch this URL, which no curl
// serves: its error line, always the last in the error file, marks the end
// of the run. The mail transfer's own error, if any, stands before it.
constexpr std::string_view kEndUrl = "qinghe-end://end";
constexpr std::string_view kEndLine = "\"qinghe-end\"";
// curl ends a stalled transfer itself (speed-limit); this is the last resort
// against a curl that never ends.
constexpr DWORD kLastResortMs = 15 * 60 * 1000;

// Reads the error file: lines "curl: (<code>) <message>".
void ReadReport(const std::string& report, Run& run) {
  const size_t mark = report.find(kEndLine);
  if (mark == std::string::npos || report.find('\n', mark) == std::string::npos) return;  // not ended yet
  run.finished = true;
  run.exitCode = 0;
  const size_t lineStart = report.rfind('\n', mark);
  const std::string before = report.substr(0, lineStart == std::string::npos ? 0 : lineStart + 1);
  const size_t at = before.find("curl: (");
  if (at == std::string::npos) return;
  size_t i = at + 7;
  int code = 0;
  while (i < before.size() && before[i] >= '0' && before[i] <= '9' && code < 10000) {
    code = code * 10 + (before[i++] - '0');
  }
  run.exitCode = code > 0 ? code : 1;
  if (i < before.size() && before[i] == ')') ++i;
  if (i < before.size() && before[i] == ' ') ++i;
  const size_t end = before.find('\n', i);
  run.error = Printable(std::string_view(before).substr(i, end == std::string::npos ? std::string::npos : end - i));
}

std::string ReadSmallFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[1024];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0 && bytes.size() < 65536) {
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return bytes;
}

std::wstring WriteTemporary(const std::wstring& folder, const std::string& bytes, const wchar_t* suffix);

// Runs curl.exe in `folder` with the options of `config`, and waits for it
// to end: for the process where there is a process handle, otherwise (a
// Linux curl under Wine) for the end mark in its error file.
Run RunCurl(const std::wstring& folder, std::string config) {
  Run run;
  const std::wstring curl = CurlPath();
  if (curl.empty() || GetFileAttributesW(curl.c_str()) == INVALID_FILE_ATTRIBUTES) return run;
  const std::wstring report = WriteTemporary(folder, "", L".log");
  if (report.empty()) return run;
  config += "stderr = " + Quoted(std::string(report.begin(), report.end())) + "\n";
  config += "next\nurl = " + Quoted(std::string(kEndUrl)) + "\n";
  const std::wstring options = WriteTemporary(folder, config, L".cfg");
  if (options.empty()) {
    DeleteFileW((folder + report).c_str());
    return run;
  }
  // Nothing to read, and what curl prints (a NOOP's answer) goes nowhere.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  if (nul != INVALID_HANDLE_VALUE) {
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
  }
  std::wstring command = L"\"" + curl + L"\" --config " + options;
  PROCESS_INFORMATION pi{};
  run.started = CreateProcessW(curl.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                               folder.c_str(), &si, &pi) != 0;
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (run.started && pi.hProcess) {
    if (WaitForSingleObject(pi.hProcess, kLastResortMs) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    ReadReport(ReadSmallFile(folder + report), run);
  } else if (run.started) {
    const DWORD start = GetTickCount();
    while (true) {
      ReadReport(ReadSmallFile(folder + report), run);
      if (run.finished || GetTickCount() - start > kLastResortMs) break;
      Sleep(20);
    }
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  DeleteFileW((folder + options).c_str());
  DeleteFileW((folder + report).c_str());
  return run;
}

std::string CommonOptions(const Account& a, const std::wstring& caFile, const SmtpLimits& limits) {
  const std::string hostPart = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
  std::string config;
  config += "url = " + Quoted("smtp://" + hostPart + ":" + std::to_string(a.port)) + "\n";
  config += "user = " + Quoted(a.user + ":" + a.password) + "\n";
  config += "proto = \"=smtp\"\n";
  // The password never goes out in clear: no STARTTLS, no login.
  config += "ssl-reqd\n";
  config += "connect-timeout = " + std::to_string(limits.connectSilence.count() / 1000.0) + "\n";
  // A transfer that moves too little for too long is abandoned, also while
  // it waits for an answer.
  config += "speed-limit = " + std::to_string(kSmtpLowSpeedBytesPerSecond) + "\n";
  config += "speed-time = " + std::to_string(limits.lowSpeedTime.count()) + "\n";
  // No progress meter; errors into the error file (RunCurl).
  config += "silent\nshow-error\n";
  if (!caFile.empty()) {
    const std::string name(caFile.begin(), caFile.end());  // ASCII file name in curl's folder
    config += "cacert = " + Quoted(name) + "\n";
  }
  return config;
}

// What the user reads when a send fails, in the words of the Linux client:
// what the server refused with its answer code, or what went wrong.
std::string FailureText(const Run& run) {
  static const struct {
    const char* prefix;
    const char* what;
  } kRefusals[] = {
      {"MAIL failed: ", "邮件服务器拒绝了发件人地址"},
      {"RCPT failed: ", "邮件服务器拒绝了收件人地址"},
      {"DATA failed: ", "邮件服务器拒绝了这封邮件"},
  };
  std::string what;
  for (const auto& refusal : kRefusals) {
    const size_t at = run.error.find(refusal.prefix);
    if (at == std::string::npos) continue;
    const std::string code = run.error.substr(at + std::strlen(refusal.prefix), 3);
    what = refusal.what;
    if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
      what += "（" + code + "）";
    break;
  }
  if (!what.empty()) return Gbk("邮件发送失败：" + what);
  if (run.exitCode == 8) {  // an answer other than 250 after the message
    what = "邮件服务器拒绝了这封邮件";
  } else if (run.exitCode == 28) {
    what = "邮件服务器长时间没有响应";
  } else if (run.exitCode == 35 || run.exitCode == 60 || run.exitCode == 64 || run.exitCode == 77) {
    what = "无法与邮件服务器建立安全连接";
  } else {
    what = "与邮件服务器的连接中断";
  }
  return Gbk("邮件发送失败：" + what);
}

// A file in `folder` with `bytes`; its bare name (ASCII), or "" on failure.
std::wstring WriteTemporary(const std::wstring& folder, const std::string& bytes, const wchar_t* suffix) {
  // A name no file has: one left by an earlier run that ended early (process
  // ids come round again) is passed over.
  static std::atomic<unsigned> serial{0};
  std::wstring name;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    name = L"qinghe-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()) + L"-" +
           std::to_wstring(serial.fetch_add(1)) + suffix;
    file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return {};
  }
  if (file == INVALID_HANDLE_VALUE) return {};
  DWORD wrote = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                  wrote == bytes.size();
  CloseHandle(file);
  if (!ok) {
    DeleteFileW((folder + name).c_str());
    return {};
  }
  return name;
}

// The trusted certificates a test asked for, copied beside the message.
std::wstring CopyCertificates(const std::wstring& folder) {
  if (gTrustedCertificates.empty()) return {};
  HANDLE file = CreateFileW(Wide(gTrustedCertificates).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string pem;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0 && pem.size() < (1u << 20)) {
    pem.append(buffer, got);
  }
  CloseHandle(file);
  return WriteTemporary(folder, pem, L".pem");
}

std::string MessageIdToken() {
  static std::atomic<unsigned> counter{0};
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%llx.%lx.%u", static_cast<unsigned long long>(ns), GetCurrentProcessId(),
                counter.fetch_add(1) + 1);
  return buffer;
}

}  // namespace

void SetSmtpTrustedCertificates(const std::string& pemPath) { gTrustedCertificates = pemPath; }

void SmtpDisconnect() { gAccount.reset(); }

bool SmtpConnect(const std::string& host, int port, const std::string& account, const std::string& password,
                 const SmtpLimits& limits) {
  SmtpDisconnect();
  if (!IsHostName(host) || port < 1 || port > 65535) return false;
  const Account a{host, port, account, password};
  const std::wstring folder = TempFolder();
  if (folder.empty()) return false;
  const std::wstring ca = CopyCertificates(folder);
  const Run run = RunCurl(folder, CommonOptions(a, ca, limits) + "request = \"NOOP\"\n");
  if (!ca.empty()) DeleteFileW((folder + ca).c_str());
  if (!run.finished || run.exitCode != 0) return false;
  gAccount = a;
  return true;
}

std::string SmtpSend(const std::string& subject, const std::string& body, const std::string& recipient,
                     const std::string& sender, const SmtpLimits& limits) {
  if (!IsMailAddress(recipient)) return Gbk("邮件发送失败：无效的收件人地址");
  if (!IsMailAddress(sender)) return Gbk("邮件发送失败：无效的发件人地址");
  if (!gAccount) return Gbk("邮件发送失败：未连接到邮件服务器");
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string message =
      BuildMailMessage(subject, body, recipient, sender, static_cast<std::int64_t>(seconds), MessageIdToken());
  const std::wstring folder = TempFolder();
  const std::wstring file = folder.empty() ? std::wstring() : WriteTemporary(folder, message, L".eml");
  if (file.empty()) return Gbk("邮件发送失败：无法写入临时文件");
  const std::wstring ca = CopyCertificates(folder);
  std::string config = CommonOptions(*gAccount, ca, limits);
  config += "mail-from = " + Quoted("<" + sender + ">") + "\n";
  config += "mail-rcpt = " + Quoted("<" + recipient + ">") + "\n";
  config += "upload-file = " + Quoted(std::string(file.begin(), file.end())) + "\n";
  const Run run = RunCurl(folder, config);
  DeleteFileW((folder + file).c_str());
  if (!ca.empty()) DeleteFileW((folder + ca).c_str());
  if (!run.started) return Gbk("邮件发送失败：找不到 curl.exe");
  if (!run.finished || run.exitCode != 0) return FailureText(run);
  return {};
}
