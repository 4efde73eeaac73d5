// The mail transport on Windows: the system's own curl.exe
// (%SystemRoot%\System32\curl.exe, part of Windows since 10 1803), started
// without a console window in a job object that ends it with the program,
// however the program ends. Its options, the account and the password among
// them, reach it through a pipe on its standard input (--config -) and never
// touch a disk; the message goes in a temporary file. curl writes a trace of
// the conversation into a second pipe, from which the time since the server
// last spoke is watched: the client's limits hold whatever the server does.
// Each call is one run of curl: connecting logs in and says NOOP, sending
// logs in again and sends, with the rules of the program's mail client
// everywhere: STARTTLS required, the certificate verified, the same limits
// and the same failure texts.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/gbk.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/mail_rules.h"
#include "platform/mail/mail.h"
#include "platform/win32/random_name.h"
#include "platform/win32/wide_text.h"

namespace {

struct Account {
  std::string host;
  int port = 0;
  std::string user, password;
};
std::optional<Account> gAccount;  // set by a successful SmtpConnect
// The names of the temporary files of the mail, in the temporary folder.
constexpr const wchar_t* kMailFilePrefix = L"qinghe-mail-";

std::wstring Wide(const std::string& utf8) { return win32text::WideFrom(utf8, win32text::kUtf8); }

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

// How a run of curl ended.
struct Run {
  bool started = false;
  bool finished = false;  // curl ended by itself
  bool timedOut = false;  // a limit ended it
  int exitCode = -1;
  std::string error;  // curl's error line, after "curl: (<code>) "
};

using Clock = std::chrono::steady_clock;

// Follows curl's trace (--trace-ascii) line by line: whether the client
// waits for the server now, and since when.
class TraceWatch {
 public:
  explicit TraceWatch(size_t messageBytes) : messageBytes_(messageBytes) {}

  void Line(const std::string& line, Run& run) {
    const auto now = Clock::now();
    if (expectAnswerLine_) {
      expectAnswerLine_ = false;
      // "0000: 250-more follows" or "0000: 250 last line"
      if (line.rfind("0000: ", 0) == 0 && line.size() >= 10) waiting_ = line[9] == '-';
      return;
    }
    if (line.rfind("=> Send header", 0) == 0 || line.rfind("=> Send SSL data", 0) == 0) {
      Start(now);
    } else if (line.rfind("<= Recv header", 0) == 0) {
      since_ = now;
      expectAnswerLine_ = true;
    } else if (line.rfind("<= Recv", 0) == 0) {
      since_ = now;
    } else if (line.rfind("=> Send data, ", 0) == 0) {
      sent_ += std::strtoul(line.c_str() + 14, nullptr, 10);
      // While the message goes out nothing is awaited; after its last
      // piece, the answer to it is.
      if (sent_ >= messageBytes_) {
        Start(now);
      } else {
        waiting_ = false;
      }
    } else if (line.rfind("curl: (", 0) == 0 && run.error.empty()) {
      size_t i = 7;
      int code = 0;
      while (i < line.size() && line[i] >= '0' && line[i] <= '9' && code < 10000) code = code * 10 + (line[i++] - '0');
      if (i < line.size() && line[i] == ')') ++i;
      if (i < line.size() && line[i] == ' ') ++i;
      run.error = Printable(std::string_view(line).substr(i));
      if (run.error.empty()) run.error = "?";
    }
  }

  bool Silent(Clock::time_point now, std::chrono::milliseconds limit) const {
    return waiting_ && now - since_ > limit;
  }

 private:
  void Start(Clock::time_point now) {
    waiting_ = true;
    since_ = now;
  }

  size_t messageBytes_;
  size_t sent_ = 0;
  bool waiting_ = true;  // for the connection and the greeting first
  bool expectAnswerLine_ = false;
  Clock::time_point since_ = Clock::now();
};

// Ends curl with the job and everything curl started, and more: closing the
// job's last handle does the same when the program ends some other way.
struct Job {
  HANDLE handle = CreateJobObjectW(nullptr, nullptr);
  Job() {
    if (handle == nullptr) return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(handle, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
      CloseHandle(handle);
      handle = nullptr;
    }
  }
  ~Job() {
    if (handle != nullptr) CloseHandle(handle);
  }
};

struct Pipe {
  HANDLE read = nullptr, write = nullptr;
  // One end is curl's (inherited), the other stays here.
  bool Open(bool curlReads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherit, 0)) return false;
    return SetHandleInformation(curlReads ? write : read, HANDLE_FLAG_INHERIT, 0) != 0;
  }
  void Close(HANDLE& h) {
    if (h != nullptr) CloseHandle(h);
    h = nullptr;
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
};

// Runs curl.exe in `folder` with the options of `config`, watching its
// trace: it is ended when the server stays silent longer than `silence`
// while the client waits for it, or at the deadline of `limits`.
Run RunCurl(const std::wstring& folder, std::string config, const SmtpLimits& limits,
            std::chrono::milliseconds silence, size_t messageBytes) {
  Run run;
  const std::wstring curl = CurlPath();
  if (curl.empty() || GetFileAttributesW(curl.c_str()) == INVALID_FILE_ATTRIBUTES) return run;
  if (Clock::now() >= limits.deadline) {
    run.timedOut = true;
    return run;
  }
  config += "trace-ascii = \"-\"\n";
  Job job;
  Pipe input, output;
  if (job.handle == nullptr || !input.Open(true) || !output.Open(false)) return run;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  si.wShowWindow = SW_HIDE;
  si.hStdInput = input.read;
  si.hStdOutput = si.hStdError = output.write;
  std::wstring command = L"\"" + curl + L"\" --config -";
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(curl.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                      nullptr, folder.c_str(), &si, &pi)) {
    return run;
  }
  if (!AssignProcessToJobObject(job.handle, pi.hProcess)) {
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return run;
  }
  run.started = true;
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  input.Close(input.read);
  output.Close(output.write);
  DWORD wrote = 0;
  WriteFile(input.write, config.data(), static_cast<DWORD>(config.size()), &wrote, nullptr);
  input.Close(input.write);  // the end of the options

  TraceWatch watch(messageBytes);
  std::string pending;
  bool ended = false;
  while (true) {
    DWORD available = 0;
    bool pipeOpen = PeekNamedPipe(output.read, nullptr, 0, nullptr, &available, nullptr) != 0;
    while (pipeOpen && available > 0) {
      char buffer[4096];
      DWORD got = 0;
      if (!ReadFile(output.read, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) || got == 0) {
        pipeOpen = false;
        break;
      }
      available -= got;
      pending.append(buffer, got);
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        std::string line = pending.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        watch.Line(line, run);
      }
    }
    if (ended && (!pipeOpen || available == 0)) break;
    if (!pipeOpen) ended = true;
    if (WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0) {
      ended = true;  // one more round reads what is left in the pipe
      continue;
    }
    const auto now = Clock::now();
    if (watch.Silent(now, silence) || now >= limits.deadline) {
      run.timedOut = true;
      TerminateJobObject(job.handle, 1);
      WaitForSingleObject(pi.hProcess, 5000);
      break;
    }
  }
  if (!pending.empty()) watch.Line(pending, run);
  DWORD code = 1;
  if (!run.timedOut && WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(pi.hProcess, &code)) {
    run.finished = true;
    run.exitCode = static_cast<int>(code);
  }
  CloseHandle(pi.hProcess);
  return run;
}

std::string CommonOptions(const Account& a, const std::string& caFile, const SmtpLimits& limits) {
  const std::string hostPart = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
  std::string config;
  config += "url = " + Quoted("smtp://" + hostPart + ":" + std::to_string(a.port)) + "\n";
  config += "user = " + Quoted(a.user + ":" + a.password) + "\n";
  config += "proto = \"=smtp\"\n";
  // The password never goes out in clear: no STARTTLS, no login.
  config += "ssl-reqd\n";
  // RunCurl watches the server's silence and the deadline; these are curl's
  // own guards for the same.
  double seconds = 86400.0;  // no deadline
  if (limits.deadline != Clock::time_point::max()) {
    // Rounded up: a limit is never cut short by the rounding.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(limits.deadline - Clock::now()).count();
    seconds = static_cast<double>(std::max<long long>(left, 1)) / 1000.0;
  }
  config += "connect-timeout = " + std::to_string(seconds) + "\n";
  config += "max-time = " + std::to_string(seconds) + "\n";
  // A transfer that moves too little for too long is abandoned, also while
  // it waits for an answer.
  config += "speed-limit = " + std::to_string(kSmtpLowSpeedBytesPerSecond) + "\n";
  config += "speed-time = " + std::to_string(limits.lowSpeedTime.count()) + "\n";
  // No progress meter; errors into the trace's pipe (RunCurl).
  config += "silent\nshow-error\n";
  if (!caFile.empty()) config += "cacert = " + Quoted(caFile) + "\n";  // in curl's folder
  return config;
}

// What the user reads when a send fails, in the words of the Linux client:
// what the server refused with its answer code, or what went wrong.
std::string FailureText(const Run& run) {
  static const struct {
    const char* prefix;
    MailFailure failure;
  } kRefusals[] = {
      {"MAIL failed: ", MailFailure::kSenderRefused},
      {"RCPT failed: ", MailFailure::kRecipientRefused},
      {"DATA failed: ", MailFailure::kMessageRefused},
  };
  for (const auto& refusal : kRefusals) {
    const size_t at = run.error.find(refusal.prefix);
    if (at == std::string::npos) continue;
    return MailFailureText(refusal.failure, std::string_view(run.error).substr(at + std::strlen(refusal.prefix), 3));
  }
  if (run.exitCode == 8) return MailFailureText(MailFailure::kMessageRefused);  // not 250 after the message
  if (run.exitCode == 28) return MailFailureText(MailFailure::kServerQuiet);
  if (run.exitCode == 35 || run.exitCode == 60 || run.exitCode == 64 || run.exitCode == 77) {
    return MailFailureText(MailFailure::kNoSecureLink);
  }
  return MailFailureText(MailFailure::kConnectionLost);
}

// A temporary file of the mail in the temporary folder, under a name no one
// can guess. It stays open here for as long as the object lives, without
// leave to delete it: a copy of the program that starts meanwhile and clears
// stale mail files (RemoveStaleMailFiles) leaves it alone. Removed with the
// object.
class TemporaryFile {
 public:
  TemporaryFile(const std::wstring& folder, const std::string& bytes, const wchar_t* suffix) : folder_(folder) {
    for (int attempt = 0; attempt < 16 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
      const std::wstring random = RandomHex();
      if (random.empty()) return;
      name_ = kMailFilePrefix + random + suffix;
      handle_ = CreateFileW((folder + name_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
      if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return;
    }
    if (handle_ == INVALID_HANDLE_VALUE) return;
    DWORD wrote = 0;
    const bool ok = WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                    wrote == bytes.size() && FlushFileBuffers(handle_);
    if (!ok) Remove();
  }
  ~TemporaryFile() { Remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Made() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The bare name (ASCII), for curl in the same folder.
  std::string Name() const { return std::string(name_.begin(), name_.end()); }

 private:
  void Remove() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    DeleteFileW((folder_ + name_).c_str());
  }

  std::wstring folder_, name_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The trusted certificates a test asked for, copied beside the message.
std::optional<std::string> ReadCertificates() {
  if (SmtpTrustedCertificatesStandIn().empty()) return std::nullopt;
  HANDLE file = CreateFileW(Wide(SmtpTrustedCertificatesStandIn()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string pem;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0 && pem.size() < (1u << 20)) {
    pem.append(buffer, got);
  }
  CloseHandle(file);
  return pem;
}

}  // namespace

std::string& SmtpTrustedCertificatesStandIn() {
  static std::string pemPath;
  return pemPath;
}

void SmtpDisconnect() { gAccount.reset(); }

void RemoveStaleMailFiles() {
  const std::wstring folder = TempFolder();
  if (folder.empty()) return;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + kMailFilePrefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A file that a running copy still holds cannot be deleted and stays.
    DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool SmtpConnect(const std::string& host, int port, const std::string& account, const std::string& password,
                 const SmtpLimits& limits) {
  SmtpDisconnect();
  if (!IsHostName(host) || port < 1 || port > 65535) return false;
  const Account a{host, port, account, password};
  const std::wstring folder = TempFolder();
  if (folder.empty()) return false;
  const std::optional<std::string> pem = ReadCertificates();
  std::optional<TemporaryFile> ca;
  if (pem) ca.emplace(folder, *pem, L".pem");
  const Run run = RunCurl(folder, CommonOptions(a, ca ? ca->Name() : "", limits) + "request = \"NOOP\"\n", limits,
                          limits.connectSilence, 0);
  if (!run.finished || run.exitCode != 0) return false;
  gAccount = a;
  return true;
}

std::string SmtpSend(const std::string& subject, const std::string& body, const std::string& recipient,
                     const std::string& sender, const SmtpLimits& limits) {
  const std::string refusal = SendRefusal(recipient, sender, gAccount.has_value());
  if (!refusal.empty()) return refusal;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string message =
      BuildMailMessage(subject, body, recipient, sender, static_cast<std::int64_t>(seconds), MessageIdToken());
  const std::wstring folder = TempFolder();
  if (folder.empty()) return MailFailureText(MailFailure::kNoTemporaryFile);
  const TemporaryFile file(folder, message, L".eml");
  if (!file.Made()) return MailFailureText(MailFailure::kNoTemporaryFile);
  const std::optional<std::string> pem = ReadCertificates();
  std::optional<TemporaryFile> ca;
  if (pem) ca.emplace(folder, *pem, L".pem");
  std::string config = CommonOptions(*gAccount, ca ? ca->Name() : "", limits);
  config += "mail-from = " + Quoted("<" + sender + ">") + "\n";
  config += "mail-rcpt = " + Quoted("<" + recipient + ">") + "\n";
  config += "upload-file = " + Quoted(file.Name()) + "\n";
  const Run run = RunCurl(folder, config, limits, limits.answerWait, message.size());
  if (!run.started) return MailFailureText(MailFailure::kNoCurl);
  if (run.timedOut) return MailFailureText(MailFailure::kServerQuiet);
  if (!run.finished || run.exitCode != 0) return FailureText(run);
  return {};
}
