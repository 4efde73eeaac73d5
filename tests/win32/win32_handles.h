#pragma once
// What the Win32 window suites read beside the shared driver (ui/driver.h):
// the native text of a control, line breaks and all, and texts in the
// forms Windows and the failure messages want.
#include <string>

#include "core/gbk.h"
#include "support/toolkit_win32.h"

namespace win32test {

// The control's window text as the system holds it.
inline std::wstring ShownText(const char* window, const char* control) {
  HWND h = tk::ControlHandle(window, control);
  if (!h) return L"<no control>";
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::string Utf8(const std::wstring& wide) {
  std::string out(wide.size() * 3 + 1, '\0');
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                     out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
  return out;
}

// UTF-8 of a GBK text, for messages.
inline std::string Readable(const std::string& gbk) { return Utf8FromGbk(gbk); }

}  // namespace win32test
