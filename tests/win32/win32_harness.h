#pragma once
// Driving the program's real windows on the Win32 backend with the messages
// a user's actions produce: clicks, key-downs on the focused control,
// characters typed into edit boxes, choices in drop-down lists.
#include <string>

#include "toolkit/toolkit.h"
#include "support/toolkit_win32.h"

namespace win32test {

constexpr const char* kMain = "MainWindow";

// Handles every pending message, twice over, so posted clicks and the
// messages they cause have all run.
void Pump();

HWND Handle(const char* window, const char* control);

// A left click in the middle of the control.
void Click(const char* window, const char* control);

struct Mods {
  bool ctrl = false, shift = false, alt = false;
};
// A key-down and key-up of `vk` on the control, which gets the focus first,
// with the modifiers held.
void Key(const char* window, const char* control, int vk, Mods mods = {});

// One typed character (UTF-16 unit) into the control, as WM_CHAR, or as the
// character an input method hands over.
void Type(const char* window, const char* control, const std::wstring& text);
void ImeChar(const char* window, const char* control, wchar_t ch);
// Puts `text` on the clipboard as CF_UNICODETEXT, owned by `owner`; false
// when the clipboard could not be opened.
bool PutOnClipboard(const std::wstring& text, HWND owner = nullptr);
// The clipboard's text pasted into the control (Ctrl+V).
void Paste(const char* window, const char* control, const std::wstring& text);

// The user picks item `index` of a drop-down list with the keyboard.
void Choose(const char* window, const char* control, int index);

// The control's window text, as a screen reader reads it.
std::wstring ShownText(const char* window, const char* control);

// UTF-8 of a GBK text, for messages.
std::string Readable(const std::string& gbk);

}  // namespace win32test
