/*
 * Runs smtp_test_server.py as a child of /usr/bin/python3, with the options turned into
 * command-line flags, and learns its listening port from the first line the child prints. The
 * child writes events.log, commands.log and mail-N.* files into a fresh temporary folder, which
 * the accessors read back as snapshots. WaitForEvent polls those files, since the server writes
 * them on its own time. The destructor closes the child's input, waits for it, kills it if needed,
 * and deletes the folder. Two bare sockets serve as a port nobody listens on and a listener that
 * never answers.
 */
#include "loopback_mail_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef QH_SMTP_TEST_SERVER
#error "QH_SMTP_TEST_SERVER must name smtp_test_server.py"
#endif

extern char** environ;

namespace mailtest {

namespace {

// Port 0 lets the kernel pick a free loopback port. The caller owns the descriptor; -1 means
// failure.
int BoundLoopbackSocket() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Returns 0 when getsockname fails, for example on fd -1. Callers read 0 as "no port".
int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qh-mail-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The socket is bound but never listened on, then closed, so nothing listens on the returned port.
int ClosedPort() {
  const int fd = BoundLoopbackSocket();
  const int port = PortOf(fd);
  close(fd);
  return port;
}

SilentListener::SilentListener() {
  fd_ = BoundLoopbackSocket();
  // The socket listens but nothing calls accept. The kernel still completes connections into the
  // backlog of 8, so clients connect and then hear nothing.
  if (fd_ >= 0 && listen(fd_, 8) == 0) port_ = PortOf(fd_);
}

SilentListener::~SilentListener() {
  if (fd_ >= 0) close(fd_);
}

const std::string& SharedTestCertificate() {
  static const std::string certificate = QH_TEST_TLS_DIR "/trusted-cert.pem";
  return certificate;
}

const std::string& UntrustedTestCertificate() {
  static const std::string certificate = QH_TEST_TLS_DIR "/other-cert.pem";
  return certificate;
}

// Drops the final 8 characters "cert.pem" and adds "key.pem": ".../trusted-cert.pem" becomes
// ".../trusted-key.pem".
std::string KeyOf(const std::string& certificate) {
  return certificate.substr(0, certificate.size() - 8) + "key.pem";
}

LoopbackMailServer::LoopbackMailServer(const LoopbackServerOptions& options) {
  std::string certificate = options.certificate, key = options.key;
  // The shared certificate is used only when STARTTLS is on and no certificate is given. A given
  // certificate keeps whatever key was given with it.
  if (options.startTls && certificate.empty()) {
    certificate = SharedTestCertificate();
    key = KeyOf(certificate);
  }
  folder_ = MakeTempFolder();
  // On every early return port_ stays 0, so Started() answers false.
  if (folder_.empty()) return;
  int toServer[2], fromServer[2];
  if (pipe(toServer) != 0) return;
  if (pipe(fromServer) != 0) {
    close(toServer[0]);
    close(toServer[1]);
    return;
  }
  std::vector<std::string> words = {"/usr/bin/python3", QH_SMTP_TEST_SERVER, "--dir", folder_,
                                    "--account", options.account, "--password", options.password};
  if (options.refuseRecipient) words.push_back("--refuse-rcpt");
  if (options.silentQuit) words.push_back("--silent-quit");
  if (options.refuseSender) words.push_back("--refuse-sender");
  if (options.refuseMessage) words.push_back("--refuse-message");
  if (options.slowRate > 0) words.insert(words.end(), {"--slow-rate", std::to_string(options.slowRate)});
  if (options.stallAfter > 0) words.insert(words.end(), {"--stall-after", std::to_string(options.stallAfter)});
  if (options.trickleRate > 0) words.insert(words.end(), {"--trickle-rate", std::to_string(options.trickleRate)});
  if (options.answerDelayMs > 0)
    words.insert(words.end(), {"--answer-delay", std::to_string(options.answerDelayMs / 1000.0)});
  if (!options.silentAfter.empty()) words.insert(words.end(), {"--silent-after", options.silentAfter});
  if (options.startTls) words.insert(words.end(), {"--cert", certificate, "--key", key});
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay alive and unchanged until
  // posix_spawn returns.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, stdin is toServer's read end and stdout is fromServer's write end. The parent's
  // ends are closed there so that end-of-file can reach each side.
  posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
  posix_spawn_file_actions_addclose(&actions, toServer[1]);
  posix_spawn_file_actions_addclose(&actions, fromServer[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // If the parent kept fromServer[1] open, the read below would never see end-of-file when the
  // child dies before printing.
  close(toServer[0]);
  close(fromServer[1]);
  stdinFd_ = toServer[1];
  if (spawned != 0) {
    close(fromServer[0]);
    return;
  }
  pid_ = pid;

  // The server's first line is "PORT <n>" once it listens.
  std::string line;
  char c;
  while (read(fromServer[0], &c, 1) == 1 && c != '\n') line += c;
  close(fromServer[0]);
  if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
}

LoopbackMailServer::~LoopbackMailServer() {
  // The child's stdin is closed first, so the wait below usually ends without a kill.
  if (stdinFd_ >= 0) close(stdinFd_);  // the server ends when its input closes
  if (pid_ > 0) {
    int status = 0;
    // 100 polls 20 ms apart give the child about two seconds before SIGKILL. The final waitpid
    // then reaps it.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    // The error_code overload keeps a removal failure from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::vector<std::string> LoopbackMailServer::Events() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadWholeFile(folder_ + "/events.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> LoopbackMailServer::Commands() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadWholeFile(folder_ + "/commands.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Up to 50 polls 20 ms apart, re-reading the whole log each time; the event line must match
// exactly.
bool LoopbackMailServer::WaitForEvent(const std::string& line) const {
  for (int i = 0; i < 50; ++i) {
    const auto events = Events();
    if (std::find(events.begin(), events.end(), line) != events.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int LoopbackMailServer::MailCount() const {
  int n = 0;
  while (std::filesystem::exists(folder_ + "/mail-" + std::to_string(n + 1) + ".info")) ++n;
  return n;
}

std::string LoopbackMailServer::MailFile(int n, const std::string& part) const {
  return ReadWholeFile(folder_ + "/mail-" + std::to_string(n) + "." + part);
}

}  // namespace mailtest
