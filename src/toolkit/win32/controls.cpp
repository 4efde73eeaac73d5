// Building the controls of a layout table as native controls, and placing
// them for the window's DPI: every size of the tables is in pixels at 96 dpi.
#include "toolkit/win32/state.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace tk::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;
// A drop-down list shows this many 96-dpi pixels of items below its field.
constexpr int kDropDownHeight = 160;

bool IsKind(const Control& c, Kind kind) { return c.design.kind == kind; }

void Invalidate(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// What every control does: remembering the focus for its page and window,
// and the key-down of buttons.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* c = reinterpret_cast<Control*>(data);
  switch (msg) {
    case WM_SETFOCUS:
      c->window->lastFocus = hwnd;
      if (c->design.page > 0) c->window->pageFocus[c->design.page] = hwnd;
      if (IsKind(*c, Kind::Hyperlink)) Invalidate(hwnd);
      break;
    case WM_KILLFOCUS:
      if (IsKind(*c, Kind::Hyperlink)) Invalidate(hwnd);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsKind(*c, Kind::Button) || IsKind(*c, Kind::ColourButton)) {
        // Never consumed: Space still presses the button afterwards.
        if (const auto key = VirtualKeyFor(wp, lp)) {
          HWND self = hwnd;
          DispatchKey(*c, *key);
          if (!IsWindow(self)) return 0;
        }
      } else if (IsKind(*c, Kind::Hyperlink) && msg == WM_KEYDOWN && (wp == VK_RETURN || wp == VK_SPACE)) {
        DispatchClick(*c);
        return 0;
      }
      break;
    case WM_NCHITTEST:
      // A label lets the mouse through to what lies below it, unless it has
      // a menu of its own.
      if (IsKind(*c, Kind::Label) && c->handlers.contextMenu) return HTCLIENT;
      break;
    case WM_CONTEXTMENU:
      if (c->handlers.contextMenu) {
        // A right click gives its screen point; the keyboard gives -1, -1.
        if (lp != -1) S().contextMenuAt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        DispatchContextMenu(*c);
        S().contextMenuAt.reset();
        return 0;
      }
      break;
    case WM_LBUTTONDBLCLK:
      // A quick second click on a button is a click like the first.
      if (IsKind(*c, Kind::Button) || IsKind(*c, Kind::ColourButton)) msg = WM_LBUTTONDOWN;
      break;
    case WM_MOUSEMOVE:
      if (IsKind(*c, Kind::ColourButton) && !c->hovered) {
        c->hovered = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        Invalidate(hwnd);
      }
      break;
    case WM_MOUSELEAVE:
      if (c->hovered) {
        c->hovered = false;
        Invalidate(hwnd);
      }
      break;
    case WM_SETCURSOR:
      if (S().background > 0) break;  // the window's wait cursor
      if (IsKind(*c, Kind::Hyperlink) || (IsKind(*c, Kind::ColourButton) && c->design.linkStyle)) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      if (IsKind(*c, Kind::Label) || IsKind(*c, Kind::Hyperlink) || IsKind(*c, Kind::ProgressBar)) return 1;
      break;
    case WM_PAINT:
      if (IsKind(*c, Kind::ProgressBar)) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        PaintProgressBar(*c, dc, r);
        EndPaint(hwnd, &ps);
        return 0;
      }
      if (IsKind(*c, Kind::Label) || IsKind(*c, Kind::Hyperlink)) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        if (IsKind(*c, Kind::Label)) PaintLabel(*c, dc, r);
        else PaintHyperlink(*c, dc, r);
        EndPaint(hwnd, &ps);
        return 0;
      }
      break;
    case WM_ENABLE:
      Invalidate(hwnd);
      break;
    case WM_SETTEXT:
      if (IsKind(*c, Kind::Label) || IsKind(*c, Kind::Hyperlink)) {
        const LRESULT done = DefSubclassProc(hwnd, msg, wp, lp);
        Invalidate(hwnd);
        return done;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

HWND Make(Window& w, DWORD exStyle, const wchar_t* cls, const std::wstring& text, DWORD style) {
  return CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | style, 0, 0, 0, 0, w.hwnd, nullptr,
                         S().instance, nullptr);
}

// The first line of a label's caption without the spaces that pad it and
// the "：" after it: what a screen reader calls the control it names.
std::wstring NameFromCaption(const std::wstring& caption) {
  size_t start = 0;
  while (caption.compare(start, 2, L"\r\n") == 0) start += 2;
  std::wstring name = caption.substr(start, caption.find(L"\r\n", start) - start);
  name.erase(std::remove(name.begin(), name.end(), L' '), name.end());
  if (!name.empty() && (name.back() == L'\uFF1A' || name.back() == L':')) name.pop_back();
  return name;
}

std::wstring AccessibleName(const Window& w, const ControlSpec& cs) {
  if (cs.accessibleName) return WideFromUtf8(cs.accessibleName);
  if (!cs.label) return {};
  for (const ControlSpec& other : w.design.controls) {
    if (std::strcmp(other.name, cs.label) == 0) return NameFromCaption(WideFromUtf8(other.text));
  }
  return {};
}

// Screen readers name an edit box, a combo box, a progress bar or a list by
// the static text right before it in the z-order. A hidden static with the
// name the layout gives goes there (the window keeps it right before its
// control when it orders the controls for Tab).
void AddNameLabel(Window& w, Control& c) {
  const std::wstring name = AccessibleName(w, c.design);
  if (name.empty()) return;
  c.nameLabel = Make(w, 0, L"STATIC", name, SS_LEFT | SS_NOPREFIX);
}

}  // namespace

COLORREF Colour(const Rgb& rgb) {
  return RGB(static_cast<BYTE>(rgb.r), static_cast<BYTE>(rgb.g), static_cast<BYTE>(rgb.b));
}

int Scale(const Window& w, int pixels) { return MulDiv(pixels, static_cast<int>(w.dpi), 96); }

void CreateControl(Window& w, Control& c) {
  const ControlSpec& cs = c.design;
  const std::wstring& text = c.unmade.text;
  AddNameLabel(w, c);
  switch (cs.kind) {
    case Kind::Label:
      c.hwnd = Make(w, 0, L"STATIC", text, SS_LEFT | SS_NOPREFIX);
      break;
    case Kind::Edit: {
      DWORD style = WS_TABSTOP | ES_LEFT;
      if (cs.multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (cs.vscroll) style |= WS_VSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      if (cs.input == Input::ReadOnly) style |= ES_READONLY;
      c.hwnd = Make(w, WS_EX_CLIENTEDGE, L"EDIT", L"", style);
      SetWindowSubclass(c.hwnd, EditProc, kSubclassId + 1, reinterpret_cast<DWORD_PTR>(&c));
      if (!text.empty()) SetWindowTextW(c.hwnd, text.c_str());
      break;
    }
    case Kind::Combo:
      // Drawn by the toolkit, so that the chosen item sits in the closed
      // box by its ink whatever the face's line height.
      c.hwnd = Make(w, 0, L"COMBOBOX", L"",
                    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
      for (const std::string& item : c.items) {
        const std::wstring shown = WideFromGbk(item);
        SendMessageW(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
      }
      if (c.unmade.selection >= 0) SendMessageW(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(c.unmade.selection), 0);
      break;
    case Kind::Button:
      c.hwnd = Make(w, 0, L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER);
      break;
    case Kind::ColourButton:
      c.hwnd = Make(w, 0, L"BUTTON", text, WS_TABSTOP | BS_OWNERDRAW);
      break;
    case Kind::ProgressBar:
      // A progress bar and a list show no window text: theirs is the name,
      // for the screen readers that read a control's text before its label.
      c.hwnd = Make(w, 0, PROGRESS_CLASSW, AccessibleName(w, cs), 0);
      SendMessageW(c.hwnd, PBM_SETRANGE32, 0, 100);
      SendMessageW(c.hwnd, PBM_SETPOS, static_cast<WPARAM>(c.unmade.position), 0);
      break;
    case Kind::Hyperlink:
      c.hwnd = Make(w, 0, L"STATIC", text, WS_TABSTOP | SS_NOTIFY | SS_LEFT | SS_NOPREFIX);
      break;
    case Kind::Picture:
      c.hwnd = Make(w, 0, L"STATIC", L"", SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL);
      break;
    case Kind::ListView: {
      c.hwnd = Make(w, WS_EX_CLIENTEDGE, WC_LISTVIEWW, AccessibleName(w, cs),
                    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER);
      ListView_SetExtendedListViewStyle(c.hwnd, LVS_EX_FULLROWSELECT);
      int index = 0;
      for (const ListColumn& col : cs.columns) {
        std::wstring title = WideFromUtf8(col.title);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = title.data();
        column.cx = Scale(w, col.width);
        column.iSubItem = index;
        SendMessageW(c.hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
        ++index;
      }
      int row = 0;
      for (const auto& cells : cs.rows) {
        for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
          std::wstring cell = WideFromUtf8(cells[static_cast<size_t>(col)]);
          LVITEMW item{};
          item.mask = LVIF_TEXT;
          item.iItem = row;
          item.iSubItem = col;
          item.pszText = cell.data();
          SendMessageW(c.hwnd, col == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&item));
        }
        ++row;
      }
      break;
    }
  }
  SetWindowSubclass(c.hwnd, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&c));
  if (!c.unmade.enabled) EnableWindow(c.hwnd, FALSE);
  if (cs.tooltip && w.tooltip) {
    std::wstring tip = WideFromUtf8(cs.tooltip);
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = w.hwnd;
    info.uId = reinterpret_cast<UINT_PTR>(c.hwnd);
    info.lpszText = tip.data();
    SendMessageW(w.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

namespace {

// A control's font, and what depends on it.
void FontControl(Window& w, Control& c) {
  const ControlSpec& cs = c.design;
  const bool ownFont = cs.font.family || cs.font.pixelSize || cs.font.weight;
  c.font = ownFont ? MakeFont(w, cs.font) : w.defaultFont;
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), TRUE);
  if (cs.kind == Kind::Combo) {
    // The closed box is as tall as its row of the table.
    const int field = Scale(w, cs.height) - 6;
    SendMessageW(c.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    // The drop-down list's rows as tall as the face's lines.
    SendMessageW(c.hwnd, CB_SETITEMHEIGHT, 0, std::max(field, LineHeightOf(c.font)));
  }
}

}  // namespace

void FontPage(Window& w, int page) {
  if (!w.fontedPages.insert(page).second) return;
  for (Control* c : w.order) {
    if (c->design.page == page && c->hwnd) FontControl(w, *c);
  }
}

void PlaceControl(Window& w, Control& c) {
  const ControlSpec& cs = c.design;
  int height = Scale(w, cs.height);
  if (cs.kind == Kind::Combo) height += Scale(w, kDropDownHeight);
  MoveWindow(c.hwnd, Scale(w, cs.left), Scale(w, cs.top), Scale(w, cs.width), height, TRUE);
  if (cs.kind == Kind::ListView) {
    for (int i = 0; i < static_cast<int>(cs.columns.size()); ++i) {
      ListView_SetColumnWidth(c.hwnd, i, Scale(w, cs.columns[static_cast<size_t>(i)].width));
    }
  }
  if (cs.kind == Kind::Picture) {
    if (w.pictureIcon) DestroyIcon(w.pictureIcon);
    w.pictureIcon = static_cast<HICON>(LoadImageW(S().instance, L"IDI_ICON1", IMAGE_ICON, Scale(w, cs.width),
                                                  Scale(w, cs.height), LR_DEFAULTCOLOR));
    SendMessageW(c.hwnd, STM_SETICON, reinterpret_cast<WPARAM>(w.pictureIcon), 0);
    MoveWindow(c.hwnd, Scale(w, cs.left), Scale(w, cs.top), Scale(w, cs.width), Scale(w, cs.height), TRUE);
  }
}

void PlaceControls(Window& w) {
  for (HFONT f : w.fonts) DeleteObject(f);
  w.fonts.clear();
  w.fontKeys.clear();
  w.defaultFont = MakeFont(w, Font{});
  if (w.tabs) {
    w.tabFont = MakeFont(w, w.design.tabFont);
    SendMessageW(w.tabs, WM_SETFONT, reinterpret_cast<WPARAM>(w.tabFont), TRUE);
    MoveWindow(w.tabs, 0, 0, Scale(w, w.design.clientWidth), Scale(w, w.design.clientHeight), TRUE);
  }
  if (w.tooltip) SendMessageW(w.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(w.defaultFont), FALSE);
  for (Control* c : w.order) {
    if (c->hwnd) PlaceControl(w, *c);
  }
  // The controls outside the pages get their fonts now, a page's controls
  // when the page first shows (again now if it has shown before).
  std::set<int> pages;
  pages.swap(w.fontedPages);
  pages.insert(0);
  for (int page : pages) FontPage(w, page);
}

}  // namespace tk::win32
