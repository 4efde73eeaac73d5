// The one crossing between the program's GBK byte strings and the UTF-16
// texts of the system. Code page 936 is GBK, whatever the system's own code
// page is.
#include "platform/win32/wide_text.h"
#include "toolkit/win32/state.h"

namespace tk::win32 {
namespace {

constexpr UINT kGbk = win32text::kGbk;

}  // namespace

std::wstring WideFromGbk(const std::string& gbk) { return win32text::WideFrom(gbk, kGbk); }

std::string GbkFromWide(const std::wstring& text) { return win32text::BytesFrom(text, kGbk); }

std::wstring WideFromUtf8(const char* utf8) { return utf8 ? win32text::WideFrom(utf8, win32text::kUtf8) : std::wstring(); }

int GbkBytesOf(wchar_t ch) {
  if (ch < 0x80) return 1;
  if (ch >= 0xD800 && ch <= 0xDFFF) return 0;  // GBK has nothing outside the BMP
  char bytes[4];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, &ch, 1, bytes, sizeof bytes, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return 0;
  // Code page 936 gives "€" the single byte 0x80, which the program's byte
  // rules read as a lead byte: only one ASCII byte, or two bytes with a lead
  // byte of 0x81 or more, is a character the program can store.
  if (n != 2 || static_cast<unsigned char>(bytes[0]) < 0x81) return 0;
  return n;
}

int GbkByteCount(const std::wstring& text) {
  int total = 0;
  for (wchar_t ch : text) total += GbkBytesOf(ch);
  return total;
}

int GbkCodeOf(wchar_t ch) {
  if (ch < 0x80) return ch;
  char bytes[4];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, &ch, 1, bytes, sizeof bytes, nullptr, &usedDefault);
  if (n == 2 && !usedDefault) {
    return (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
  }
  if (n == 1 && !usedDefault) return static_cast<unsigned char>(bytes[0]);
  return ch;
}

wchar_t WideFromGbkCode(int code) {
  if (code > 0 && code < 0x80) return static_cast<wchar_t>(code);
  char bytes[2];
  int n = 0;
  if (code >= 0x8140 && code <= 0xFEFE) {
    bytes[0] = static_cast<char>(code >> 8);
    bytes[1] = static_cast<char>(code & 0xFF);
    n = 2;
  } else if (code == 0x80) {
    bytes[0] = static_cast<char>(0x80);
    n = 1;
  }
  if (n > 0) {
    wchar_t out[2];
    if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, bytes, n, out, 2) == 1) return out[0];
  }
  if (code > 0 && code < 0xD800) return static_cast<wchar_t>(code);
  if (code >= 0xE000 && code <= 0xFFFF) return static_cast<wchar_t>(code);
  return 0;
}

std::wstring WindowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, out.data(), n + 1);
  out.resize(static_cast<size_t>(got > 0 ? got : 0));
  return out;
}

}  // namespace tk::win32
