#pragma once
// Test helpers around smtp_test_server.py: a real SMTP server on loopback
// that requires a login and saves what it receives into a fresh folder,
// plus a port that refuses connections and a port that never answers.
#include <string>
#include <vector>

namespace mailtest {

struct LoopbackServerOptions {
  std::string account;
  std::string password;
  bool refuseRecipient = false;
  bool silentQuit = false;  // never answers QUIT
  bool refuseSender = false;   // 553 to MAIL FROM
  bool refuseMessage = false;  // 554 after the message
  // A relay in front of the server: passes on the client's bytes at this many
  // bytes a second, or stops passing them after this many bytes (0: off).
  int slowRate = 0;
  int stallAfter = 0;
  // A relay that passes the server's bytes on at this many bytes a second.
  int trickleRate = 0;
  // Every answer to NOOP, MAIL, RCPT and the message this late.
  int answerDelayMs = 0;
  // "NOOP", "MAIL", "RCPT" or "DATA" (the message): that answer never comes.
  std::string silentAfter;
  // The server offers STARTTLS with this certificate and key (PEM files);
  // when they are empty, with the shared test certificate of
  // SharedTestCertificate(). startTls false: no STARTTLS at all.
  bool startTls = true;
  std::string certificate, key;
};

// The self-signed certificates for 127.0.0.1 made when the build was
// configured (cmake/QhTesting.cmake): the one the tests tell the client to
// trust (SetSmtpTrustedCertificates), and one they never do. The key of a
// certificate "...-cert.pem" is "...-key.pem" beside it (KeyOf).
const std::string& SharedTestCertificate();
const std::string& UntrustedTestCertificate();
std::string KeyOf(const std::string& certificate);

class LoopbackMailServer {
 public:
  explicit LoopbackMailServer(const LoopbackServerOptions& options);
  ~LoopbackMailServer();
  LoopbackMailServer(const LoopbackMailServer&) = delete;
  LoopbackMailServer& operator=(const LoopbackMailServer&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  const std::string& Folder() const { return folder_; }

  // Lines of events.log: "connect P", "auth P ok|fail tls=T", "noop P",
  // "mail P N tls=T", "close P" (P the client's port).
  std::vector<std::string> Events() const;
  // The verbs of every command the server received, in order ("EHLO",
  // "STARTTLS", "AUTH", "NOOP", "MAIL", ...).
  std::vector<std::string> Commands() const;
  // Waits up to a second for an event line to appear.
  bool WaitForEvent(const std::string& line) const;
  int MailCount() const;
  // The files of the n-th received mail (1-based): "eml", "subject", "body", "info".
  std::string MailFile(int n, const std::string& part) const;

 private:
  std::string folder_;
  int port_ = 0;
  int pid_ = -1;
  int stdinFd_ = -1;
};

// A fresh empty folder under the system's temporary folder.
std::string MakeTempFolder();
// A loopback port with nothing listening on it.
int ClosedPort();

// A loopback socket that takes connections but never says a word; closes
// with the object.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string ReadWholeFile(const std::string& path);

}  // namespace mailtest
