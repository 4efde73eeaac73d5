// The GBK codec of core/gbk.h on Windows: code page 936, whatever the
// system's own code page is.
#include <windows.h>

#include "core/gbk.h"

namespace {

constexpr UINT kGbkCodePage = 936;

std::string Convert(std::string_view in, UINT from, UINT to) {
  if (in.empty()) return {};
  const int inBytes = static_cast<int>(in.size());
  const int wide = MultiByteToWideChar(from, 0, in.data(), inBytes, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring w(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(from, 0, in.data(), inBytes, w.data(), wide);
  // A character that GBK lacks becomes "?", never a look-alike ("best fit").
  // UTF-8 lacks none, and Windows refuses a replacement character for it.
  const bool toGbk = to != CP_UTF8;
  const DWORD flags = toGbk ? WC_NO_BEST_FIT_CHARS : 0;
  const char* replacement = toGbk ? "?" : nullptr;
  const int bytes = WideCharToMultiByte(to, flags, w.data(), wide, nullptr, 0, replacement, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(to, flags, w.data(), wide, out.data(), bytes, replacement, nullptr);
  return out;
}

}  // namespace

std::string GbkFromUtf8(std::string_view utf8) { return Convert(utf8, CP_UTF8, kGbkCodePage); }

std::string Utf8FromGbk(std::string_view gbk) { return Convert(gbk, kGbkCodePage, CP_UTF8); }
