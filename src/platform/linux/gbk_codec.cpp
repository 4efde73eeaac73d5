// The GBK codec of core/gbk.h on Linux: glibc's iconv.
#include <iconv.h>

#include <cerrno>

#include "core/gbk.h"

namespace {

// iconv converts one character at a time here so that a character without a
// form in the target set becomes "?" instead of ending the conversion.
std::string Convert(std::string_view in, const char* from, const char* to) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size());
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Invalid or unconvertible input: skip one byte and mark it.
      out.push_back('?');
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}
}  // namespace

std::string GbkFromUtf8(std::string_view utf8) { return Convert(utf8, "UTF-8", "GBK"); }

std::string Utf8FromGbk(std::string_view gbk) { return Convert(gbk, "GBK", "UTF-8"); }
