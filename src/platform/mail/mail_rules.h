#pragma once
// What both mail transports share: which host names they take, the checks
// that come before a send, the Message-ID token, and the texts a failed send
// answers. Pure, the same on every system.
#include <string>
#include <string_view>

// Letters, digits, "-", "." and ":" (an IPv6 address), 1 to 253 of them.
bool IsHostName(std::string_view host);

// Why a send failed, in the program's own words.
enum class MailFailure {
  kBadRecipient,      // 无效的收件人地址
  kBadSender,         // 无效的发件人地址
  kNotConnected,      // 未连接到邮件服务器
  kSenderRefused,     // 邮件服务器拒绝了发件人地址
  kRecipientRefused,  // 邮件服务器拒绝了收件人地址
  kMessageRefused,    // 邮件服务器拒绝了这封邮件
  kRequestRefused,    // 邮件服务器拒绝了发送请求
  kServerQuiet,       // 邮件服务器长时间没有响应
  kNoSecureLink,      // 无法与邮件服务器建立安全连接
  kOutOfMemory,       // 内存不足
  kConnectionLost,    // 与邮件服务器的连接中断
  kNoTemporaryFile,   // 无法写入临时文件
  kNoCurl,            // 找不到 curl.exe
};

// "邮件发送失败：" and the reason (GBK). A refusal adds the server's
// three-digit answer code in brackets, when `answerCode` is three digits.
std::string MailFailureText(MailFailure failure, std::string_view answerCode = {});

// The checks before a send: the two addresses, then the connection. The
// failure text, or "" when the send may go ahead.
std::string SendRefusal(std::string_view recipient, std::string_view sender, bool connected);

// The part before "@" of a Message-ID: unique to this send, and not
// guessable from the time alone.
std::string MessageIdToken();
