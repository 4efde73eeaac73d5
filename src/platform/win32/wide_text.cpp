#include "platform/win32/wide_text.h"

#include <windows.h>

namespace win32text {

std::wstring WideFrom(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  const int n = static_cast<int>(bytes.size());
  const int wide = MultiByteToWideChar(codePage, 0, bytes.data(), n, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), n, out.data(), wide);
  return out;
}

std::string BytesFrom(std::wstring_view text, unsigned codePage) {
  if (text.empty()) return {};
  // A character beyond the BMP is one character: one "?" where the code
  // page has no form for it, not one for each half of its surrogate pair.
  std::wstring wide(text);
  if (codePage != kUtf8) {
    size_t kept = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
      const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                        wide[i + 1] <= 0xDFFF;
      wide[kept++] = pair ? L'?' : wide[i];
      if (pair) ++i;
    }
    wide.resize(kept);
  }
  const int n = static_cast<int>(wide.size());
  // Windows refuses a replacement character and these flags for UTF-8.
  const bool utf8 = codePage == kUtf8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = utf8 ? nullptr : "?";
  const int bytes = WideCharToMultiByte(codePage, flags, wide.data(), n, nullptr, 0, replacement, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), n, out.data(), bytes, replacement, nullptr);
  return out;
}

}  // namespace win32text
