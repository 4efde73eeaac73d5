// The mail message itself: pure functions, shared by every transport.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/gbk.h"
#include "platform/mail/mail_message.h"

// Each full group of three bytes becomes four digits; a tail of one or two bytes is padded with
// "==" or "=". For example, "Ma" skips the loop and takes the two-byte branch: 0x4D6100 gives the
// digits 19, 22 and 4, so "TWE=".
std::string Base64(std::string_view bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // This is the exact output length: every started group of three bytes takes four characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string EncodeHeaderText(std::string_view gbk) {
  // 45 bytes make 60 base64 characters, 70 with "=?GBK?B?" and "?=".
  constexpr size_t kChunk = 45;
  std::string out;
  if (gbk.empty()) return out;
  size_t start = 0;
  do {
    size_t end = start;
    while (end < gbk.size()) {
      // A byte of 0x80 or above starts a two-byte character and is kept together with the next
      // byte. A lone high byte at the very end counts as one byte.
      const size_t width = static_cast<unsigned char>(gbk[end]) >= 0x80 && end + 1 < gbk.size() ? 2 : 1;
      // A character that would push the word past 45 bytes starts the next word. For example, with
      // only two-byte characters a word holds 22 of them (44 bytes), since a 23rd would make 46.
      if (end + width - start > kChunk) break;
      end += width;
    }
    // Every word after the first goes on a continuation line: CR LF, then a space.
    if (!out.empty()) out += "\r\n ";
    out += "=?GBK?B?" + Base64(gbk.substr(start, end - start)) + "?=";
    start = end;
  } while (start < gbk.size());
  return out;
}

bool IsMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos || address.size() > 254) return false;
  for (unsigned char c : address) {
    // The check for bytes up to 0x20 comes first, so a NUL byte never reaches strchr, which would
    // match the string's own terminator.
    if (c <= 0x20 || c >= 0x7F || std::strchr("<>(),;:\\\"[]", c) != nullptr) return false;
  }
  return true;
}

std::string MailDate(std::int64_t unixSeconds) {
  using namespace std::chrono;
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const sys_seconds moment{seconds{unixSeconds}};
  // floor, not a cast, so a negative time falls on the previous day and the time of day stays
  // non-negative. For example, 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{moment - day};
  char buffer[64];
  // c_encoding counts from 0 for Sunday, the order of kDays.
  std::snprintf(buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d +0000",
                kDays[weekday{day}.c_encoding()], static_cast<unsigned>(date.day()),
                kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::string BuildMailMessage(std::string_view subject, std::string_view body,
                             std::string_view recipient, std::string_view sender,
                             std::int64_t unixSeconds, std::string_view messageId) {
  // A text/plain body has CR LF line breaks; a bare CR or LF becomes one.
  std::string text;
  text.reserve(body.size() + body.size() / 16);
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r') {
      text += "\r\n";
      // A CR LF pair is taken as one break, so "a\r\r\nb" becomes "a\r\n\r\nb".
      if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
    } else if (body[i] == '\n') {
      text += "\r\n";
    } else {
      text += body[i];
    }
  }
  // Without an "@", find gives npos, npos + 1 wraps to 0, and the domain is the whole sender.
  const std::string_view domain = sender.substr(sender.find('@') + 1);

  std::string message;
  message += "Date: " + MailDate(unixSeconds) + "\r\n";
  message += "From: " + std::string(sender) + "\r\n";
  message += "To: " + std::string(recipient) + "\r\n";
  message += "Subject: " + EncodeHeaderText(subject) + "\r\n";
  message += "Message-ID: <" + std::string(messageId) + "@" + std::string(domain) + ">\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: text/plain; charset=GBK\r\n";
  // Base64 keeps a typed line of any length, and any byte, within what every
  // SMTP server accepts (lines of at most 998 bytes, 7-bit data).
  message += "Content-Transfer-Encoding: base64\r\n";
  message += "\r\n";
  const std::string encoded = Base64(text);
  // Body lines of 76 base64 characters, the last one shorter. An empty body leaves the message
  // ending at the blank line.
  for (size_t i = 0; i < encoded.size(); i += 76) message += encoded.substr(i, 76) + "\r\n";
  return message;
}
