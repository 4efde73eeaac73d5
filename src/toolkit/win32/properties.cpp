// Reading and writing what the controls show: texts, enabled states, the
// progress position, tags, the focus and the items of combo boxes. Every
// control's window text is what it shows, so a screen reader reads the
// window as the user sees it.
#include "toolkit/win32/state.h"

#include <commctrl.h>

#include <algorithm>

namespace tk::win32 {

void WriteText(Control& c, const std::string& gbk) {
  const std::wstring shown = WideFromGbk(gbk);
  if (c.design.kind == Kind::Combo) {
    // A drop-down list shows only its items: writing its text selects the
    // item with that text, or none.
    const auto it = std::find(c.items.begin(), c.items.end(), gbk);
    const int index = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
    c.writing = true;
    SendMessageW(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    c.writing = false;
    return;
  }
  if (c.design.kind != Kind::Label && c.design.kind != Kind::Edit && c.design.kind != Kind::Button &&
      c.design.kind != Kind::ColourButton && c.design.kind != Kind::Hyperlink) {
    return;
  }
  const std::wstring before = WindowText(c.hwnd);
  c.written = gbk;
  c.writtenShown = shown;
  c.writing = true;
  SetWindowTextW(c.hwnd, shown.c_str());
  c.writing = false;
  // The text-changed event comes from the program's writes as from typing,
  // once, and only when the text did change.
  if (c.design.kind == Kind::Edit && WindowText(c.hwnd) != before) DispatchChanged(c);
}

std::string ReadText(const Control& c) {
  if (c.design.kind == Kind::Combo) {
    const int i = static_cast<int>(SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0));
    if (i < 0 || i >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<size_t>(i)];
  }
  const std::wstring shown = WindowText(c.hwnd);
  if (c.written && shown == c.writtenShown) return *c.written;
  return GbkFromWide(shown);
}

}  // namespace tk::win32

namespace tk {

using win32::Control;
using win32::FindControl;

std::string GetText(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c ? win32::ReadText(*c) : std::string();
}

void SetText(const char* window, const char* control, const std::string& gbk) {
  if (Control* c = FindControl(window, control)) win32::WriteText(*c, gbk);
}

bool IsEnabled(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c && IsWindowEnabled(c->hwnd);
}

void SetEnabled(const char* window, const char* control, bool enabled) {
  Control* c = FindControl(window, control);
  if (!c) return;
  // A control that goes while it has the focus hands it on, as a user's Tab
  // would, so the keyboard keeps working.
  if (!enabled && GetFocus() == c->hwnd) {
    HWND next = GetNextDlgTabItem(c->window->hwnd, c->hwnd, FALSE);
    ::SetFocus(next && next != c->hwnd ? next : c->window->hwnd);
  }
  EnableWindow(c->hwnd, enabled ? TRUE : FALSE);
}

int GetPosition(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  if (!c || c->design.kind != Kind::ProgressBar) return 0;
  return static_cast<int>(SendMessageW(c->hwnd, PBM_GETPOS, 0, 0));
}

void SetPosition(const char* window, const char* control, int position) {
  Control* c = FindControl(window, control);
  if (!c || c->design.kind != Kind::ProgressBar) return;
  SendMessageW(c->hwnd, PBM_SETPOS, static_cast<WPARAM>(std::clamp(position, 0, 100)), 0);
  UpdateWindow(c->hwnd);
}

std::string GetTag(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c ? c->tag : std::string();
}

void SetFocus(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  if (!c) return;
  c->window->lastFocus = c->hwnd;
  if (c->design.page > 0) c->window->pageFocus[c->design.page] = c->hwnd;
  if (c->window->shown) ::SetFocus(c->hwnd);
  else c->window->pendingFocus = c->hwnd;
}

namespace {
Control* Combo(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c && c->design.kind == Kind::Combo ? c : nullptr;
}
}  // namespace

int ComboCount(const char* window, const char* control) {
  Control* c = Combo(window, control);
  return c ? static_cast<int>(c->items.size()) : 0;
}

int ComboInsert(const char* window, const char* control, int index, const std::string& gbk) {
  Control* c = Combo(window, control);
  if (!c || index < 0 || index > static_cast<int>(c->items.size())) return -1;
  const std::wstring shown = win32::WideFromGbk(gbk);
  SendMessageW(c->hwnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(shown.c_str()));
  c->items.insert(c->items.begin() + index, gbk);
  return index;
}

void ComboClear(const char* window, const char* control) {
  Control* c = Combo(window, control);
  if (!c) return;
  SendMessageW(c->hwnd, CB_RESETCONTENT, 0, 0);
  c->items.clear();
}

int GetSelection(const char* window, const char* control) {
  Control* c = Combo(window, control);
  return c ? static_cast<int>(SendMessageW(c->hwnd, CB_GETCURSEL, 0, 0)) : -1;
}

// Selecting an item from the program raises the list-item-selected event as
// the user's choice does; an index outside the list clears the selection.
void SetSelection(const char* window, const char* control, int index) {
  Control* c = Combo(window, control);
  if (!c) return;
  if (index < 0 || index >= static_cast<int>(c->items.size())) index = -1;
  c->writing = true;
  SendMessageW(c->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  c->writing = false;
  if (index >= 0) win32::DispatchSelected(*c);
}

}  // namespace tk
