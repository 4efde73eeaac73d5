/*
 * Helpers for driving Win32 controls directly: text conversions, control handles, and key and
 * click messages. Keys go through PostKey, which fakes the modifier state, posts down and up,
 * pumps, and then releases the modifiers, so every call starts with no modifiers held.
 */
#pragma once
// What both files of the Win32 driver use: texts between UTF-8 and UTF-16,
// the native control of a name, the messages of keys and clicks.
#include "support/toolkit_win32.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

#include <string>

namespace ui::win32side {

inline std::wstring Wide(const std::string& utf8) {
  // UTF-16 never needs more units than the UTF-8 input has bytes, so one extra slot is enough; on
  // failure the call returns 0 and the result is empty.
  std::wstring out(utf8.size() + 1, L'\0');
  out.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                     out.data(), static_cast<int>(out.size()))));
  return out;
}

inline std::string Utf8(const std::wstring& wide) {
  // Each UTF-16 unit becomes at most three UTF-8 bytes.
  std::string out(wide.size() * 3 + 1, '\0');
  out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                     out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
  return out;
}

// Line breaks as "\n", as the other toolkit shows them.
inline std::string Lines(std::string text) {
  // Only the '\r' is erased and the search resumes at `at`, now the '\n': "a\r\n\r\nb" becomes
  // "a\n\nb".
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

inline HWND H(const char* window, const char* control) { return tk::ControlHandle(window, control); }

inline std::wstring WindowText(HWND h) {
  // GetWindowTextW writes a terminator, hence the +1; the result is trimmed to the count copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline void HoldModifiers(Mods mods) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit 0x80 marks a key as down in the state table.
  auto set = [&](int vk, bool down) { keys[vk] = down ? 0x80 : 0; };
  set(VK_CONTROL, mods.ctrl);
  set(VK_LCONTROL, mods.ctrl);
  set(VK_SHIFT, mods.shift);
  set(VK_LSHIFT, mods.shift);
  set(VK_MENU, mods.alt);
  set(VK_LMENU, mods.alt);
  SetKeyboardState(keys);
}

inline void PostKey(HWND h, int vk, Mods mods) {
  HoldModifiers(mods);
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  // Repeat count 1, scan code in bits 16–23, bit 24 for keypad keys, bit 29 for Alt; the key-up
  // adds the previous-state and transition bits.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (mods.keypad ? (1 << 24) : 0) | (mods.alt ? (1 << 29) : 0);
  const LPARAM up = down | (1u << 30) | (1u << 31);
  // Alt makes a system key, unless Ctrl is held too (as with AltGr).
  const bool system = mods.alt && !mods.ctrl;
  PostMessageW(h, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), down);
  PostMessageW(h, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), up);
  // The modifiers stay held until the handlers have read them.
  Pump();
  HoldModifiers({});
}

inline void PostClick(HWND h, POINT at) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(h, WM_LBUTTONUP, 0, where);
}

inline POINT Middle(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}


}  // namespace ui::win32side
