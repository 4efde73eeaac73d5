#pragma once
// The program's SMTP mail client: one kept connection to one mail server,
// opened and logged in by SmtpConnect and used by SmtpSend. The connection
// stays open until the next SmtpConnect or the end of the program.
// All texts are GBK byte strings.
#include <cstdint>
#include <string>
#include <string_view>

// A connection attempt gives up after this long without an answer (also
// while the server greets, upgrades to TLS or logs in).
constexpr long kSmtpConnectTimeoutMs = 2000;
// A transfer is abandoned when it moves fewer than this many bytes a second
// for this many seconds: a long suggestion over a slow link still goes out,
// a server that stops taking data ends the attempt.
constexpr long kSmtpLowSpeedBytesPerSecond = 1024;
constexpr long kSmtpLowSpeedSeconds = 10;
// The longest wait for one answer of the server once connected.
constexpr long kSmtpReplyTimeoutSeconds = 30;

// Ends an open connection, then connects to host:port, upgrades to TLS with
// STARTTLS and logs in. The server's certificate must be valid for host and
// trusted by the system's store. A server that does not offer STARTTLS, or
// refuses it, never sees the account or the password. True when connected
// and logged in.
bool SmtpConnect(const std::string& host, int port, const std::string& account,
                 const std::string& password);

// Sends one mail over the connection of the last successful SmtpConnect.
// Answers "" on success, otherwise a Chinese text that says what failed (an
// invalid address, no connection, the server refusing the sender, the
// recipient or the message, the connection dropping or going quiet).
std::string SmtpSend(const std::string& subject, const std::string& body,
                     const std::string& recipient, const std::string& sender);

// Ends the connection (also done at the end of the program).
void SmtpDisconnect();

// Test hook: trust the certificates of this PEM file instead of the system's
// store ("" restores the system's store). The program never sets it.
void SetSmtpTrustedCertificates(const std::string& pemPath);
