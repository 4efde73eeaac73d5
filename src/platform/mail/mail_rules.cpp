/*
 * Holds the checks and texts shared by the mail transports. SendRefusal runs IsMailAddress on both
 * addresses, then looks at the connection flag, and turns the first failure into text through
 * MailFailureText. MailFailureText takes its reason from Reason and adds the server's code only
 * for the four refusal kinds. MessageIdToken joins the time, a per-process random salt and a
 * counter.
 */
#include "platform/mail/mail_rules.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

#include "core/gbk.h"
#include "platform/mail/mail_message.h"

bool IsHostName(std::string_view host) {
  // Only the length and the set of characters are checked, not how dots and hyphens are placed.
  if (host.empty() || host.size() > 253) return false;
  for (unsigned char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == ':';
    if (!ok) return false;
  }
  return true;
}

namespace {

const char* Reason(MailFailure failure) {
  switch (failure) {
    case MailFailure::kBadRecipient: return "无效的收件人地址";
    case MailFailure::kBadSender: return "无效的发件人地址";
    case MailFailure::kNotConnected: return "未连接到邮件服务器";
    case MailFailure::kSenderRefused: return "邮件服务器拒绝了发件人地址";
    case MailFailure::kRecipientRefused: return "邮件服务器拒绝了收件人地址";
    case MailFailure::kMessageRefused: return "邮件服务器拒绝了这封邮件";
    case MailFailure::kRequestRefused: return "邮件服务器拒绝了发送请求";
    case MailFailure::kServerQuiet: return "邮件服务器长时间没有响应";
    case MailFailure::kNoSecureLink: return "无法与邮件服务器建立安全连接";
    case MailFailure::kOutOfMemory: return "内存不足";
    case MailFailure::kConnectionLost: return "与邮件服务器的连接中断";
    case MailFailure::kNoTemporaryFile: return "无法写入临时文件";
    case MailFailure::kNoCurl: return "找不到 curl.exe";
  }
  // Reached only for a value outside the listed enumerators.
  return "与邮件服务器的连接中断";
}

bool IsRefusal(MailFailure failure) {
  return failure == MailFailure::kSenderRefused || failure == MailFailure::kRecipientRefused ||
         failure == MailFailure::kMessageRefused || failure == MailFailure::kRequestRefused;
}

}  // namespace

std::string MailFailureText(MailFailure failure, std::string_view answerCode) {
  std::string what = Reason(failure);
  // For example, "550" passes, while "55" or "5x0" leave the code out of the text.
  bool digits = answerCode.size() == 3;
  for (char c : answerCode) digits = digits && c >= '0' && c <= '9';
  if (IsRefusal(failure) && digits) what += "（" + std::string(answerCode) + "）";
  return Gbk("邮件发送失败：" + what);
}

std::string SendRefusal(std::string_view recipient, std::string_view sender, bool connected) {
  // The recipient is checked first, so when both addresses are bad the text names the recipient.
  if (!IsMailAddress(recipient)) return MailFailureText(MailFailure::kBadRecipient);
  if (!IsMailAddress(sender)) return MailFailureText(MailFailure::kBadSender);
  if (!connected) return MailFailureText(MailFailure::kNotConnected);
  return {};
}

std::string MessageIdToken() {
  static std::atomic<unsigned> counter{0};
  // Read once per process, so two runs started in the same nanosecond still differ.
  static const unsigned salt = std::random_device{}();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%llx.%x.%u", static_cast<unsigned long long>(ns), salt,
                counter.fetch_add(1) + 1);
  return buffer;
}
