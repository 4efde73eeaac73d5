// Reading and writing what the controls show: texts, enabled states, the
// progress position, tags, the focus and the items of combo boxes. Every
// control's window text is what it shows, so a screen reader reads the
// window as the user sees it. A control whose page has not shown yet keeps
// all of it in its `unmade` record, read and written as its native control
// would be.
#include "toolkit/win32/state.h"

#include <commctrl.h>

#include <algorithm>

namespace tk::win32 {
namespace {

// The window text the control has, or will have once made.
std::wstring Shown(const Control& c) { return c.hwnd ? WindowText(c.hwnd) : c.unmade.text; }

int Selected(const Control& c) {
  return c.hwnd ? static_cast<int>(SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0)) : c.unmade.selection;
}

void Select(Control& c, int index) {
  if (!c.hwnd) {
    c.unmade.selection = index;
    return;
  }
  c.writing = true;
  SendMessageW(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  c.writing = false;
}

}  // namespace

void WriteText(Control& c, const std::string& gbk) {
  const std::wstring shown = WideFromGbk(gbk);
  if (c.design.kind == Kind::Combo) {
    // A drop-down list shows only its items: writing its text selects the
    // item with that text, or none.
    const auto it = std::find(c.items.begin(), c.items.end(), gbk);
    Select(c, it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin()));
    return;
  }
  if (c.design.kind != Kind::Label && c.design.kind != Kind::Edit && c.design.kind != Kind::Button &&
      c.design.kind != Kind::ColourButton && c.design.kind != Kind::Hyperlink) {
    return;
  }
  const std::wstring before = Shown(c);
  c.written = gbk;
  c.writtenShown = shown;
  if (c.hwnd) {
    c.writing = true;
    SetWindowTextW(c.hwnd, shown.c_str());
    c.writing = false;
  } else {
    c.unmade.text = shown.c_str();  // a window text ends at its first NUL
  }
  // The text-changed event comes from the program's writes as from typing,
  // once, and only when the text did change.
  if (c.design.kind == Kind::Edit && Shown(c) != before) DispatchChanged(c);
}

std::string ReadText(const Control& c) {
  if (c.design.kind == Kind::Combo) {
    const int i = Selected(c);
    if (i < 0 || i >= static_cast<int>(c.items.size())) return {};
    return c.items[static_cast<size_t>(i)];
  }
  const std::wstring shown = Shown(c);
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
  if (!c) return false;
  return c->hwnd ? IsWindowEnabled(c->hwnd) != FALSE : c->unmade.enabled;
}

void SetEnabled(const char* window, const char* control, bool enabled) {
  Control* c = FindControl(window, control);
  if (!c) return;
  if (!c->hwnd) {
    c->unmade.enabled = enabled;
    return;
  }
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
  if (!c->hwnd) return c->unmade.position;
  return static_cast<int>(SendMessageW(c->hwnd, PBM_GETPOS, 0, 0));
}

void SetPosition(const char* window, const char* control, int position) {
  Control* c = FindControl(window, control);
  if (!c || c->design.kind != Kind::ProgressBar) return;
  if (!c->hwnd) {
    c->unmade.position = std::clamp(position, 0, 100);
    return;
  }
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
  // The system gives the focus to a control of a hidden page too: its page
  // is made for it.
  win32::MadeHandle(*c);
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
  if (c->hwnd) {
    const std::wstring shown = win32::WideFromGbk(gbk);
    SendMessageW(c->hwnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(shown.c_str()));
  } else if (index <= c->unmade.selection) {
    ++c->unmade.selection;  // the chosen item moves down with the ones after it
  }
  c->items.insert(c->items.begin() + index, gbk);
  return index;
}

void ComboClear(const char* window, const char* control) {
  Control* c = Combo(window, control);
  if (!c) return;
  if (c->hwnd) SendMessageW(c->hwnd, CB_RESETCONTENT, 0, 0);
  c->unmade.selection = -1;
  c->items.clear();
}

int GetSelection(const char* window, const char* control) {
  Control* c = Combo(window, control);
  return c ? win32::Selected(*c) : -1;
}

// Selecting an item from the program raises the list-item-selected event as
// the user's choice does; an index outside the list clears the selection.
void SetSelection(const char* window, const char* control, int index) {
  Control* c = Combo(window, control);
  if (!c) return;
  if (index < 0 || index >= static_cast<int>(c->items.size())) index = -1;
  win32::Select(*c, index);
  if (index >= 0) win32::DispatchSelected(*c);
}

}  // namespace tk
