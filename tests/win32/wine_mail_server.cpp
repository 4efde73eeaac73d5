#include "wine_mail_server.h"

#include <atomic>
#include <cstdlib>

#include "process_helpers.h"

namespace winemail {
namespace {

// A fresh folder under /tmp: its Linux path and its path under Wine.
struct Folder {
  std::string unix;
  std::wstring windows;
};

Folder MakeFolder() {
  // Wine reuses its small process ids from run to run: the time makes the
  // name fresh.
  static std::atomic<unsigned> serial{0};
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::string name = "qinghe-wine-mail-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(now.QuadPart) + "-" + std::to_string(serial.fetch_add(1));
  Folder f{"/tmp/" + name, L"Z:\\tmp\\" + std::wstring(name.begin(), name.end())};
  CreateDirectoryW(f.windows.c_str(), nullptr);
  return f;
}

// Starts a Linux program with the given command line (its words split as
// Windows splits them). Wine hands it none of our standard handles and hands
// back no process handle for it: it talks to the test through files.
bool StartLinux(const wchar_t* program, const std::string& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  std::wstring command(commandLine.begin(), commandLine.end());  // ASCII
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  return true;
}

std::string Quote(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

const std::string& TestCertificate() {
  // The pair made when the build was configured (cmake/QhTesting.cmake);
  // Wine shows /... as Z:\....
  static const std::string certificate = [] {
    std::string path = "Z:" QH_TEST_TLS_DIR "/trusted-cert.pem";
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }();
  return certificate;
}

Server::Server(const Options& options) {
  std::string certificate;
  if (options.startTls) {
    const std::string& pem = TestCertificate();
    if (pem.empty()) return;
    // Z:\tmp\...\cert.pem is /tmp/.../cert.pem to the server.
    certificate = pem.substr(2);
    for (char& c : certificate) {
      if (c == '\\') c = '/';
    }
  }
  const Folder f = MakeFolder();
  folder_ = f.windows;
  if (!win32proc::WriteBytes(folder_ + L"\\alive", "")) return;
  std::string command = "sh " + Quote(QH_WINE_MAIL_SERVER_SCRIPT) + " " + Quote(f.unix) + " " +
                        Quote(QH_SMTP_TEST_SERVER) + " --dir " + Quote(f.unix) + " --account " +
                        Quote(options.account) + " --password " + Quote(options.password);
  if (!certificate.empty()) {
    command += " --cert " + Quote(certificate) + " --key " +
               Quote(certificate.substr(0, certificate.size() - 8) + "key.pem");
  }
  if (!options.silentAfter.empty()) command += " --silent-after " + Quote(options.silentAfter);
  if (!StartLinux(L"Z:\\bin\\sh", command)) return;
  // Its first line is "PORT <n>" once it listens.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    const std::string line = win32proc::ReadBytes(folder_ + L"\\port");
    if (line.rfind("PORT ", 0) == 0 && line.find('\n') != std::string::npos) {
      port_ = std::atoi(line.c_str() + 5);
      break;
    }
    Sleep(50);
  }
}

Server::~Server() {
  if (folder_.empty()) return;
  // The end of the server's input: it ends, and its script removes the folder.
  DeleteFileW((folder_ + L"\\alive").c_str());
  const DWORD start = GetTickCount();
  while (win32proc::Exists(folder_) && GetTickCount() - start < 3000) Sleep(50);
}

std::vector<std::string> Server::Commands() const {
  std::vector<std::string> verbs;
  const std::string log = win32proc::ReadBytes(folder_ + L"\\commands.log");
  size_t from = 0;
  while (from < log.size()) {
    const size_t end = log.find('\n', from);
    verbs.push_back(log.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return verbs;
}

int Server::MailCount() const {
  int n = 0;
  while (win32proc::Exists(folder_ + L"\\mail-" + std::to_wstring(n + 1) + L".info")) ++n;
  return n;
}

std::string Server::MailFile(int n, const std::string& part) const {
  return win32proc::ReadBytes(folder_ + L"\\mail-" + std::to_wstring(n) + L"." + std::wstring(part.begin(), part.end()));
}

}  // namespace winemail
