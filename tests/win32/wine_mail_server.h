#pragma once
// The loopback SMTP server of the mail tests (tests/dialogs/
// smtp_test_server.py) for test programs under Wine: Wine starts Linux
// programs, so python3 and openssl run as they do for the Linux tests, with
// their files in a fresh folder under /tmp, which Wine shows as Z:\tmp
// (wine_mail_server.sh gives the server its input and takes its port line).
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace winemail {

struct Options {
  std::string account, password;
  bool startTls = true;  // offer STARTTLS with the test certificate
  std::string silentAfter;  // "NOOP", "MAIL", "RCPT" or "DATA": that answer never comes
};

// The self-signed certificate for 127.0.0.1 made when the build was
// configured: the Windows path of its PEM file, for
// SetSmtpTrustedCertificates. Its key is key.pem beside it.
const std::string& TestCertificate();

class Server {
 public:
  explicit Server(const Options& options);
  ~Server();  // ends the server: its standard input ends
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int Port() const { return port_; }
  // The verbs of every command the server received, in order.
  std::vector<std::string> Commands() const;
  int MailCount() const;
  // A file of the n-th mail (1-based): "subject", "body", "info", "eml".
  std::string MailFile(int n, const std::string& part) const;

 private:
  std::wstring folder_;  // Z:\tmp\..., the server's --dir
  int port_ = 0;
};

}  // namespace winemail
