#pragma once
// The program's SMTP mail client: one kept connection to one mail server,
// opened and logged in by SmtpConnect and used by SmtpSend. The connection
// stays open until the next SmtpConnect or the end of the program.
// All texts are GBK byte strings.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// How long the client waits for the server. A submission (a connect and a
// send) gets one SmtpLimits with its deadline; each call ends by then at the
// latest.
struct SmtpLimits {
  // Connecting, the greeting, TLS, the login and the NOOP that ends the
  // connect: the longest silence of the server.
  std::chrono::milliseconds connectSilence{2000};
  // Once logged in: the longest wait for each answer of the server.
  std::chrono::milliseconds answerWait{10000};
  // The whole submission; SmtpLimits::Starting sets the deadline from it.
  std::chrono::milliseconds whole{30000};
  // The message is abandoned when it moves fewer than
  // kSmtpLowSpeedBytesPerSecond for this long: a long suggestion over a
  // slow link still goes out, a server that stops taking data ends it.
  std::chrono::seconds lowSpeedTime{10};
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

  // These limits with the deadline `whole` from now.
  SmtpLimits Starting() const {
    SmtpLimits started = *this;
    started.deadline = std::chrono::steady_clock::now() + whole;
    return started;
  }
};
// The program's limits.
inline constexpr SmtpLimits kSmtpLimits{};

constexpr long kSmtpLowSpeedBytesPerSecond = 1024;

// Ends an open connection, then connects to host:port, upgrades to TLS with
// STARTTLS and logs in. The server's certificate must be valid for host and
// trusted by the system's store. A server that does not offer STARTTLS, or
// refuses it, never sees the account or the password. True when connected
// and logged in.
bool SmtpConnect(const std::string& host, int port, const std::string& account,
                 const std::string& password, const SmtpLimits& limits = kSmtpLimits.Starting());

// Sends one mail over the connection of the last successful SmtpConnect.
// Answers "" on success, otherwise a Chinese text that says what failed (an
// invalid address, no connection, the server refusing the sender, the
// recipient or the message, the connection dropping or going quiet).
std::string SmtpSend(const std::string& subject, const std::string& body,
                     const std::string& recipient, const std::string& sender,
                     const SmtpLimits& limits = kSmtpLimits.Starting());

// Ends the connection (also done at the end of the program).
void SmtpDisconnect();

// At start-up: removes the mail's temporary files that an earlier run of
// the program left behind when it was ended during a submission, except
// those a running copy still holds (Windows; nothing to do elsewhere).
void RemoveStaleMailFiles();

// A PEM file whose certificates are trusted instead of the system's store.
// Empty in the program; the tests' support library sets it.
std::string& SmtpTrustedCertificatesStandIn();
