// The GBK codec of core/gbk.h on Windows: code page 936, whatever the
// system's own code page is.
#include "core/gbk.h"
#include "platform/win32/wide_text.h"

namespace {

std::string Convert(std::string_view in, unsigned from, unsigned to) {
  return win32text::BytesFrom(win32text::WideFrom(in, from), to);
}

}  // namespace

std::string GbkFromUtf8(std::string_view utf8) { return Convert(utf8, win32text::kUtf8, win32text::kGbk); }

std::string Utf8FromGbk(std::string_view gbk) { return Convert(gbk, win32text::kGbk, win32text::kUtf8); }
