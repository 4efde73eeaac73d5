#pragma once
// The suggestion mail itself, as the mail transport sends it: pure functions
// over GBK texts, the same on every system.
#include <cstdint>
#include <string>
#include <string_view>

// Base64 of the bytes, in one line.
std::string Base64(std::string_view bytes);

// A header value as RFC 2047 encoded words in GBK ("=?GBK?B?...?="), folded
// onto continuation lines so that no word exceeds 75 characters and no
// two-byte character is split between words.
std::string EncodeHeaderText(std::string_view gbk);

// True for a plain address "local@domain" that can go into an SMTP command
// and a header unchanged: printable ASCII, no spaces, brackets, commas or
// quotes, exactly one "@" with text on both sides.
bool IsMailAddress(std::string_view address);

// "Sat, 18 Feb 2012 09:30:00 +0000" for seconds since 1970 (UTC).
std::string MailDate(std::int64_t unixSeconds);

// The whole message: headers, then the body as base64 of its GBK bytes with
// every line break made CR LF. `messageId` is the part before "@" of the
// Message-ID; its domain is the sender's.
std::string BuildMailMessage(std::string_view subject, std::string_view body,
                             std::string_view recipient, std::string_view sender,
                             std::int64_t unixSeconds, std::string_view messageId);
