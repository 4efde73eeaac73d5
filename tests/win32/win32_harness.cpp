/*
 * Drives controls, found by window and control name, with the messages a user's actions post, then
 * pumps events so their effects have run before the test checks anything. Key holds the asked
 * modifiers in the thread's keyboard state around its key messages and releases them after. Choose
 * is a series of Key calls, and Paste relies on PutOnClipboard succeeding.
 */
#include "win32_harness.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "core/gbk.h"

namespace win32test {

void Pump() {
  for (int i = 0; i < 2; ++i) tk::PumpEvents();
}

HWND Handle(const char* window, const char* control) { return tk::ControlHandle(window, control); }

void Click(const char* window, const char* control) {
  HWND h = Handle(window, control);
  if (!h) return;
  RECT r;
  GetClientRect(h, &r);
  // Client coordinates of the centre: a 80x24 control is clicked at (40,12).
  const LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(h, WM_LBUTTONUP, 0, at);
  Pump();
}

namespace {

// Handlers that ask the keyboard state see these modifiers; the high bit 0x80 marks a key as down.
void HoldModifiers(Mods mods) {
  BYTE keys[256];
  GetKeyboardState(keys);
  auto set = [&](int vk, bool down) { keys[vk] = down ? 0x80 : 0; };
  set(VK_CONTROL, mods.ctrl);
  set(VK_LCONTROL, mods.ctrl);
  set(VK_SHIFT, mods.shift);
  set(VK_LSHIFT, mods.shift);
  set(VK_MENU, mods.alt);
  set(VK_LMENU, mods.alt);
  SetKeyboardState(keys);
}

}  // namespace

void Key(const char* window, const char* control, int vk, Mods mods) {
  HWND h = Handle(window, control);
  if (!h) return;
  SetFocus(h);
  HoldModifiers(mods);
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  // Repeat count 1 in the low word, scan code from bit 16, and bit 29 set when Alt is held, as the
  // system sets it for system keys.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (mods.alt ? (1 << 29) : 0);
  // Bit 30 says the key was down before and bit 31 that it is being released.
  const LPARAM up = down | (1u << 30) | (1u << 31);
  PostMessageW(h, mods.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), down);
  PostMessageW(h, mods.alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), up);
  Pump();
  // Releases the modifiers so later keys and clicks do not see them held.
  HoldModifiers({});
}

void Type(const char* window, const char* control, const std::wstring& text) {
  HWND h = Handle(window, control);
  if (!h) return;
  SetFocus(h);
  for (wchar_t ch : text) PostMessageW(h, WM_CHAR, ch, 1);
  Pump();
}

void ImeChar(const char* window, const char* control, wchar_t ch) {
  HWND h = Handle(window, control);
  if (!h) return;
  SetFocus(h);
  PostMessageW(h, WM_IME_CHAR, ch, 1);
  Pump();
}

bool PutOnClipboard(const std::wstring& text, HWND owner) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // Counts the terminating null: "ab" takes 3 units, 6 bytes with a 2-byte wchar_t.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
  memcpy(GlobalLock(data), text.c_str(), bytes);
  GlobalUnlock(data);
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
  return true;
}

void Paste(const char* window, const char* control, const std::wstring& text) {
  HWND h = Handle(window, control);
  if (!h || !PutOnClipboard(text, h)) return;
  SetFocus(h);
  PostMessageW(h, WM_CHAR, 0x16, 1);  // Ctrl+V as the edit box receives it
  Pump();
}

void Choose(const char* window, const char* control, int index) {
  HWND h = Handle(window, control);
  if (!h) return;
  SetFocus(h);
  // Home, then Down index times: each step is a user's choice.
  Key(window, control, VK_HOME);
  // Each Key call pumps, so every step lands before the next.
  for (int i = 0; i < index; ++i) Key(window, control, VK_DOWN);
}

std::wstring ShownText(const char* window, const char* control) {
  HWND h = Handle(window, control);
  if (!h) return L"<no control>";
  // WM_GETTEXT copies at most 1023 characters plus the null, so longer text comes back cut short.
  wchar_t buffer[1024] = {};
  SendMessageW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::string Readable(const std::string& gbk) { return Utf8FromGbk(gbk); }

}  // namespace win32test

// The toolkit starts once for the whole test program, as the program starts
// it; the cursor stands off every window so no real mouse move meets a
// click.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Google Test takes its own flags out of argv first, so the toolkit sees only the rest.
  tk::Initialise(argc, argv);
  SetCursorPos(0, 0);
  return RUN_ALL_TESTS();
}
