// The mail transport on Windows: the system's own curl.exe
// (%SystemRoot%\System32\curl.exe, part of Windows since 10 1803), started
// without a console window. Its options reach it on standard input
// (--config -), so the account and the password never stand on a command
// line; the message goes in a temporary file named relative to curl's
// working folder. Each call is one run of curl: connecting logs in and says
// NOOP, sending logs in again and sends, with the rules of the program's
// mail client everywhere: STARTTLS required, the certificate verified, the
// same time-outs and the same failure texts.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <optional>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/gbk.h"
#include "windows/mail_message.h"
#include "platform/mail.h"

namespace {

struct Account {
  std::string host;
  int port = 0;
  std::string user, password;
};
std::optional<Account> gAccount;  // set by a successful SmtpConnect
std::string gTrustedCertificates;

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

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

struct Run {
  bool started = false;
  DWORD exitCode = 1;
  std::string errors;  // curl's standard error
};

// Runs curl.exe in `folder` with `config` on its standard input; waits for
// it within the transfer's own limits plus a margin.
Run RunCurl(const std::wstring& folder, const std::string& config) {
  Run run;
  const std::wstring curl = CurlPath();
  if (curl.empty() || GetFileAttributesW(curl.c_str()) == INVALID_FILE_ATTRIBUTES) return run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE inRead = nullptr, inWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!CreatePipe(&inRead, &inWrite, &inherit, 0)) return run;
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    CloseHandle(inRead);
    CloseHandle(inWrite);
    return run;
  }
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                           nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdInput = inRead;
  si.hStdOutput = nul;
  si.hStdError = errWrite;
  std::wstring command = L"\"" + curl + L"\" --config -";
  PROCESS_INFORMATION pi{};
  run.started = CreateProcessW(curl.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                               folder.c_str(), &si, &pi) != 0;
  CloseHandle(inRead);
  CloseHandle(errWrite);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (run.started) {
    DWORD wrote = 0;
    WriteFile(inWrite, config.data(), static_cast<DWORD>(config.size()), &wrote, nullptr);
  }
  CloseHandle(inWrite);  // the end of the options
  if (run.started) {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(errRead, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      if (run.errors.size() < 4096) run.errors.append(buffer, got);
    }
    // curl ends a stalled transfer itself (speed-limit below); this is the
    // last resort against a curl that never ends.
    constexpr DWORD kLastResortMs = 15 * 60 * 1000;
    if (WaitForSingleObject(pi.hProcess, kLastResortMs) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(errRead);
  return run;
}

std::string CommonOptions(const Account& a, const std::wstring& folder, const std::wstring& caFile) {
  const std::string hostPart = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
  std::string config;
  config += "url = " + Quoted("smtp://" + hostPart + ":" + std::to_string(a.port)) + "\n";
  config += "user = " + Quoted(a.user + ":" + a.password) + "\n";
  config += "proto = \"=smtp\"\n";
  // The password never goes out in clear: no STARTTLS, no login.
  config += "ssl-reqd\n";
  config += "connect-timeout = " + std::to_string(kSmtpConnectTimeoutMs / 1000.0) + "\n";
  // A transfer that moves fewer than 1 KB a second for 10 s is abandoned; a
  // long suggestion over a slow link still goes out.
  config += "speed-limit = " + std::to_string(kSmtpLowSpeedBytesPerSecond) + "\n";
  config += "speed-time = " + std::to_string(kSmtpLowSpeedSeconds) + "\n";
  config += "silent\nshow-error\n";
  if (!caFile.empty()) {
    (void)folder;
    std::string name(caFile.begin(), caFile.end());  // ASCII file name in curl's folder
    config += "cacert = " + Quoted(name) + "\n";
  }
  return config;
}

// A file in `folder` with `bytes`; its bare name (ASCII), or "" on failure.
std::wstring WriteTemporary(const std::wstring& folder, const std::string& bytes, const wchar_t* suffix) {
  static std::atomic<unsigned> serial{0};
  const std::wstring name = L"qinghe-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(serial.fetch_add(1)) + suffix;
  HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY, nullptr);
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

bool SmtpConnect(const std::string& host, int port, const std::string& account, const std::string& password) {
  SmtpDisconnect();
  if (!IsHostName(host) || port < 1 || port > 65535) return false;
  const Account a{host, port, account, password};
  const std::wstring folder = TempFolder();
  if (folder.empty()) return false;
  const std::wstring ca = CopyCertificates(folder);
  const Run run = RunCurl(folder, CommonOptions(a, folder, ca) + "request = \"NOOP\"\n");
  if (!ca.empty()) DeleteFileW((folder + ca).c_str());
  if (!run.started || run.exitCode != 0) return false;
  gAccount = a;
  return true;
}

std::string SmtpSend(const std::string& subject, const std::string& body, const std::string& recipient,
                     const std::string& sender) {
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
  std::string config = CommonOptions(*gAccount, folder, ca);
  config += "mail-from = " + Quoted("<" + sender + ">") + "\n";
  config += "mail-rcpt = " + Quoted("<" + recipient + ">") + "\n";
  config += "upload-file = " + Quoted(std::string(file.begin(), file.end())) + "\n";
  const Run run = RunCurl(folder, config);
  DeleteFileW((folder + file).c_str());
  if (!ca.empty()) DeleteFileW((folder + ca).c_str());
  if (!run.started) return Gbk("邮件发送失败：找不到 curl.exe");
  if (run.exitCode != 0) {
    std::string detail = Printable(run.errors);
    if (detail.rfind("curl: ", 0) == 0) detail = detail.substr(6);
    if (detail.empty()) detail = "curl exit code " + std::to_string(run.exitCode);
    return Gbk("邮件发送失败：") + detail;
  }
  return {};
}
