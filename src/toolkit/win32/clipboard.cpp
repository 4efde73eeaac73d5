// The pop-up menu and the system clipboard (CF_UNICODETEXT, which holds
// "\r\n" line breaks like the program's texts).
#include "toolkit/win32/state.h"

#include <cstring>

namespace tk {

using namespace win32;

int PopupMenu(const char* window, const char* control, const std::vector<std::string>& items) {
  Control* c = FindControl(window, control);
  if (!c) return -1;
  HMENU menu = CreatePopupMenu();
  if (!menu) return -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), WideFromGbk(items[i]).c_str());
  }
  POINT at;
  if (S().contextMenuAt) {
    at = *S().contextMenuAt;
  } else {
    RECT r;
    GetWindowRect(MadeHandle(*c), &r);
    at = POINT{r.left, r.bottom};
  }
  HWND owner = c->window->hwnd;
  // The menu closes on a click elsewhere only while its owner is in front.
  SetForegroundWindow(owner);
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                     at.x, at.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return chosen - 1;
}

std::string GetClipboardText() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(S().messenger)) return {};
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // Another program may break its lines with a lone "\n".
  std::wstring lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) lines += L'\r';
    lines += text[i];
  }
  return GbkFromWide(lines);
}

void SetClipboardText(const std::string& gbk) {
  const std::wstring text = WideFromGbk(gbk);
  if (!OpenClipboard(S().messenger)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* to = GlobalLock(data)) {
      std::memcpy(to, text.c_str(), bytes);
      GlobalUnlock(data);
      if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
    } else {
      GlobalFree(data);
    }
  }
  CloseClipboard();
}

}  // namespace tk
