// Edit boxes keep to their input mode and GBK byte limit for every
// insertion: typed, pasted or committed by an input method. The program's
// character handler sees each typed character first and may drop or replace
// it; then characters the mode does not allow, characters without a GBK form
// and characters beyond the byte limit are dropped. Control characters
// (backspace, Ctrl+V, ...) always pass. Texts the program writes are taken as
// they are.
#include "toolkit/win32/state.h"

#include <commctrl.h>
#include <imm.h>

namespace tk::win32 {
namespace {

bool Allowed(Input mode, wchar_t ch) {
  if (ch < 0x20 || ch == 0x7F) return true;
  const bool digit = ch >= L'0' && ch <= L'9';
  switch (mode) {
    case Input::Integer: return digit || ch == L'-';
    case Input::Decimal: return digit || ch == L'-' || ch == L'.';
    default: return true;
  }
}

// GBK bytes of the text outside the current selection: what an insertion
// keeps.
int BytesKept(HWND edit) {
  const std::wstring text = WindowText(edit);
  DWORD from = 0, to = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  from = std::min<DWORD>(from, static_cast<DWORD>(text.size()));
  to = std::min<DWORD>(std::max(from, to), static_cast<DWORD>(text.size()));
  return GbkByteCount(text.substr(0, from)) + GbkByteCount(text.substr(to));
}

// The characters of `text` that may go in, in order, cut where the byte
// limit is reached.
std::wstring Admit(const Control& c, HWND edit, const std::wstring& text) {
  const ControlSpec& cs = c.design;
  int room = cs.maxBytes > 0 ? cs.maxBytes - BytesKept(edit) : -1;
  std::wstring kept;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t ch = text[i];
    if (ch == L'\r' || ch == L'\n') {
      if (!cs.multiline) continue;
      // Line breaks of a multi-line box are CR LF, whatever came in.
      if (ch == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
        kept += L"\r\n";
      } else if (ch == L'\r') {
        kept += L"\r\n";
        if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      }
      continue;
    }
    if (!Allowed(cs.input, ch)) continue;
    const bool control = ch < 0x20 || ch == 0x7F;
    if (control) {
      if (cs.multiline && ch == L'\t') kept += ch;
      continue;
    }
    const int bytes = GbkBytesOf(ch);
    if (bytes == 0) continue;  // no GBK form: the program could not store it
    if (cs.maxBytes > 0) {
      if (bytes > room) break;
      room -= bytes;
    }
    kept += ch;
  }
  return kept;
}

// One typed character: the program's handler, then the mode and the limit.
// Answers the character to pass on, or 0 to drop it.
wchar_t TypedCharacter(Control& c, HWND edit, wchar_t ch) {
  if (ch >= 0xD800 && ch <= 0xDFFF) return 0;  // outside the BMP: GBK has no form for it
  const bool control = ch < 0x20 || ch == 0x7F;
  if (!control && GbkBytesOf(ch) == 0) return 0;
  if (const std::optional<int> answer = AskCharacter(c, GbkCodeOf(ch))) {
    if (*answer == 0 || !IsWindow(edit)) return 0;
    ch = WideFromGbkCode(*answer);
    if (ch == 0) return 0;
  }
  if (!Allowed(c.design.input, ch)) return 0;
  if (control || ch < 0x20) return ch;
  const int bytes = GbkBytesOf(ch);
  if (bytes == 0) return 0;
  if (c.design.maxBytes > 0 && BytesKept(edit) + bytes > c.design.maxBytes) return 0;
  return ch;
}

void InsertText(HWND edit, const std::wstring& text) {
  if (!text.empty()) SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Paste(Control& c, HWND edit) {
  if (c.design.input == Input::ReadOnly) return;
  if (!OpenClipboard(edit)) return;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  InsertText(edit, Admit(c, edit, text));
}

// A text committed by an input method goes through the same rules as typed
// characters, one character at a time.
void Commit(Control& c, HWND edit, const std::wstring& text) {
  if (c.design.input == Input::ReadOnly) return;
  for (wchar_t ch : text) {
    if (!IsWindow(edit)) return;
    const wchar_t kept = TypedCharacter(c, edit, ch);
    if (kept != 0 && kept >= 0x20) InsertText(edit, std::wstring(1, kept));
  }
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* c = reinterpret_cast<Control*>(data);
  switch (msg) {
    case WM_CHAR:
    case WM_IME_CHAR: {
      const wchar_t ch = TypedCharacter(*c, hwnd, static_cast<wchar_t>(wp));
      if (ch == 0 || !IsWindow(hwnd)) return 0;
      return DefSubclassProc(hwnd, WM_CHAR, ch, lp);
    }
    case WM_PASTE:
      Paste(*c, hwnd);
      return 0;
    case WM_IME_COMPOSITION:
      if (lp & GCS_RESULTSTR) {
        std::wstring result;
        if (HIMC imc = ImmGetContext(hwnd)) {
          const LONG bytes = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
          if (bytes > 0) {
            result.resize(static_cast<size_t>(bytes) / sizeof(wchar_t));
            ImmGetCompositionStringW(imc, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
          }
          ImmReleaseContext(hwnd, imc);
        }
        Commit(*c, hwnd, result);
        if (!IsWindow(hwnd)) return 0;
        // What is left of the message (a new composition) goes on as usual.
        lp &= ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE);
        if (lp == 0) return 0;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace tk::win32
