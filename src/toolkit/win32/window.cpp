// Top-level windows: built from their layout tables, placed for their DPI,
// shown centred, and destroyed only once none of their handlers runs.
#include "toolkit/win32/state.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/common/reading_order.h"

namespace tk::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"QingheCalculatorWindow";

UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi && hwnd) {
    if (const UINT dpi = getDpi(hwnd)) return dpi;
  }
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

DWORD StyleOf(const WindowSpec& design) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (design.minimizeBox) style |= WS_MINIMIZEBOX;
  return style;
}

DWORD ExStyleOf(const WindowSpec& design) { return design.inTaskbar ? WS_EX_APPWINDOW : WS_EX_DLGMODALFRAME; }

// The outer size for the table's client size at the window's DPI.
SIZE OuterSize(const Window& w) {
  RECT r{0, 0, Scale(w, w.design.clientWidth), Scale(w, w.design.clientHeight)};
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = reinterpret_cast<AdjustFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjust) adjust(&r, StyleOf(w.design), FALSE, ExStyleOf(w.design), w.dpi);
  else AdjustWindowRectEx(&r, StyleOf(w.design), FALSE, ExStyleOf(w.design));
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Place(Window& w) {
  PlaceControls(w);
  const SIZE outer = OuterSize(w);
  SetWindowPos(w.hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TakesFocus(HWND hwnd) {
  return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

void OnCommand(HWND from, UINT code) {
  Control* c = ControlOf(from);
  if (!c || c->writing) return;
  switch (c->design.kind) {
    case Kind::Button:
    case Kind::ColourButton:
      if (code == BN_CLICKED) DispatchClick(*c);
      break;
    case Kind::Edit:
      if (code == EN_CHANGE) DispatchChanged(*c);
      break;
    case Kind::Combo:
      if (code == CBN_SELCHANGE) DispatchSelected(*c);
      break;
    case Kind::Hyperlink:
      if (code == STN_CLICKED) DispatchClick(*c);
      break;
    default:
      break;
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = WindowOf(hwnd);
  if (!w || w->hwnd != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_COMMAND:
      if (lp) OnCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
      if (hdr->hwndFrom == w->tabs && hdr->code == TCN_SELCHANGE) {
        ShowPage(*w, static_cast<int>(SendMessageW(w->tabs, TCM_GETCURSEL, 0, 0)));
      }
      if (hdr->code == NM_CUSTOMDRAW) {
        Control* c = ControlOf(hdr->hwndFrom);
        if (c && c->design.kind == Kind::ListView) {
          return DrawListCell(*c, *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(hdr)));
        }
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (Control* c = ControlOf(item->hwndItem)) {
        if (item->CtlType == ODT_COMBOBOX) DrawComboItem(*c, *item);
        else DrawColourButton(*c, *item);
        return TRUE;
      }
      break;
    }
    case WM_MEASUREITEM: {
      // A combo box's rows before its font is set: the default font's
      // lines; placing the controls sets them again.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (item->CtlType == ODT_COMBOBOX) {
        item->itemHeight = static_cast<UINT>(Scale(*w, 16));
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      Control* c = ControlOf(reinterpret_cast<HWND>(lp));
      if (c && c->design.kind == Kind::Edit) {
        // Edit boxes are white, read-only ones too, with black text unless
        // the table gives a colour.
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, c->design.textColour ? Colour(*c->design.textColour) : RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && WindowOf(f) == w && f != hwnd) w->lastFocus = f;
      } else if (w->lastFocus && IsWindow(w->lastFocus) && TakesFocus(w->lastFocus)) {
        SetFocus(w->lastFocus);
      }
      return 0;
    case WM_CLOSE:
      if (S().background == 0) MarkClosed(*w);
      return 0;
    case WM_SETCURSOR:
      if (S().background > 0) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
        return TRUE;
      }
      break;
    case 0x02E0: {  // WM_DPICHANGED
      w->dpi = HIWORD(wp);
      PlaceControls(*w);
      const auto* r = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = S().instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  wc.hIcon = static_cast<HICON>(LoadImageW(S().instance, L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageW(S().instance, L"IDI_ICON1", IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                             LR_DEFAULTCOLOR));
  RegisterClassExW(&wc);
}

// Tab visits the controls in the z-order: page after page, each page in
// reading order (rows from top to bottom, left to right within a row;
// controls whose heights overlap stand in one row). Each control's hidden
// name label stays right before it; the controls Tab skips follow, and the
// tab control lies under them all. Pages not made yet have no place in it
// (the pages come one after another, so a page made later takes the same
// place among the others as it would have from the start).
void OrderForTab(Window& w) {
  std::vector<Control*> made;
  std::vector<Control*> focusable;
  for (Control* c : w.order) {
    if (!c->hwnd) continue;
    made.push_back(c);
    if (GetWindowLongW(c->hwnd, GWL_STYLE) & WS_TABSTOP) focusable.push_back(c);
  }
  std::vector<const ControlSpec*> rows;
  for (const Control* c : focusable) rows.push_back(&c->design);
  const std::vector<size_t> order = common::ReadingOrder(rows);
  std::vector<HWND> z;
  for (size_t i : order) {
    if (focusable[i]->nameLabel) z.push_back(focusable[i]->nameLabel);
    z.push_back(focusable[i]->hwnd);
  }
  for (Control* c : made) {
    if (std::find(focusable.begin(), focusable.end(), c) != focusable.end()) continue;
    if (c->nameLabel) z.push_back(c->nameLabel);
    z.push_back(c->hwnd);
  }
  if (w.tabs) z.push_back(w.tabs);
  HWND after = HWND_TOP;
  for (HWND hwnd : z) {
    SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = hwnd;
  }
}

void Destroy(Window& w) {
  if (w.destroyed) return;
  w.destroyed = true;
  for (Control* c : w.order) {
    if (c->hwnd) S().controlOf.erase(c->hwnd);
  }
  if (w.hwnd) DestroyWindow(w.hwnd);
  w.hwnd = nullptr;
  if (w.tooltip) DestroyWindow(w.tooltip);
  for (HFONT f : w.fonts) DeleteObject(f);
  w.fonts.clear();
  if (w.pictureIcon) DestroyIcon(w.pictureIcon);
  auto& open = S().open;
  open.erase(std::remove(open.begin(), open.end(), &w), open.end());
}

void MakeControl(Window& w, Control& c) {
  CreateControl(w, c);
  S().controlOf[c.hwnd] = &c;
}

}  // namespace

Window* Build(const WindowSpec& layout, HWND owner) {
  RegisterWindowClass();
  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.name = layout.name;
  w.design = layout;
  w.escCloses = layout.escCloses;
  S().all.push_back(std::move(record));
  const std::wstring caption = WideFromUtf8(layout.caption);
  w.hwnd = CreateWindowExW(ExStyleOf(layout), kWindowClass, caption.c_str(), StyleOf(layout), CW_USEDEFAULT,
                           CW_USEDEFAULT, 100, 100, owner, nullptr, S().instance, nullptr);
  w.dpi = DpiOf(w.hwnd);
  w.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, w.hwnd, nullptr,
                              S().instance, nullptr);
  if (layout.tabName) {
    w.tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0,
                             0, 0, w.hwnd, nullptr, S().instance, nullptr);
    int index = 0;
    for (const char* title : layout.pageTitles) {
      std::wstring text = WideFromUtf8(title);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(w.tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
  }
  for (const ControlSpec& cs : layout.controls) {
    auto row = std::make_unique<Control>();
    Control& c = *row;
    c.name = cs.name;
    c.design = cs;
    c.window = &w;
    if (cs.tag) c.tag = GbkFromWide(WideFromUtf8(cs.tag));
    if (cs.kind != Kind::Combo && cs.kind != Kind::ProgressBar && cs.kind != Kind::Picture &&
        cs.kind != Kind::ListView) {
      WriteText(c, GbkFromWide(WideFromUtf8(cs.text)));
    }
    w.order.push_back(&c);
    w.controls.emplace(c.name, std::move(row));
  }
  // The controls outside the pages now, the first page's as it shows, the
  // others' when they first show.
  w.madePages.insert(0);
  for (Control* c : w.order) {
    if (c->design.page == 0) MakeControl(w, *c);
  }
  OrderForTab(w);
  Place(w);
  for (Control* c : w.order) {
    if (c->design.page == 0) ShowWindow(c->hwnd, SW_SHOWNA);
  }
  ShowPage(w, 0);
  S().open.push_back(&w);
  return &w;
}

void ShowPage(Window& w, int index) {
  if (!w.tabs) return;
  SendMessageW(w.tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  const int page = index + 1;
  MakePage(w, page);
  FontPage(w, page);
  for (Control* c : w.order) {
    if (c->design.page > 0 && c->hwnd) ShowWindow(c->hwnd, c->design.page == page ? SW_SHOWNA : SW_HIDE);
  }
  if (!w.shown) return;
  // Coming back to a page gives the keyboard back to the control that had
  // it there, so the keypad works again at once.
  auto it = w.pageFocus.find(page);
  if (it != w.pageFocus.end() && IsWindow(it->second) && TakesFocus(it->second)) {
    SetFocus(it->second);
  } else {
    HWND f = GetFocus();
    if (!f || !IsWindowVisible(f)) SetFocus(w.tabs);
  }
}

void MakePage(Window& w, int page) {
  if (!w.madePages.insert(page).second) return;
  bool any = false;
  for (Control* c : w.order) {
    if (c->design.page != page) continue;
    MakeControl(w, *c);
    PlaceControl(w, *c);
    any = true;
  }
  if (any) OrderForTab(w);
}

HWND MadeHandle(Control& c) {
  if (!c.hwnd) MakePage(*c.window, c.design.page);
  return c.hwnd;
}

void Show(Window& w) {
  HMONITOR monitor = MonitorFromWindow(w.hwnd, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT area = info.rcWork;
  const SIZE outer = OuterSize(w);
  SetWindowPos(w.hwnd, nullptr, area.left + (area.right - area.left - outer.cx) / 2,
               area.top + (area.bottom - area.top - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER);
  w.shown = true;
  ShowWindow(w.hwnd, SW_SHOW);
  SetForegroundWindow(w.hwnd);
  UpdateWindow(w.hwnd);
  HWND focus = w.pendingFocus;
  if (!focus || !TakesFocus(focus)) {
    focus = nullptr;
    for (Control* c : w.order) {
      if (TakesFocus(c->hwnd)) {
        focus = c->hwnd;
        break;
      }
    }
  }
  if (focus) SetFocus(focus);
}

void MarkClosed(Window& w) {
  if (w.closed) return;
  w.closed = true;
  auto& open = S().open;
  open.erase(std::remove(open.begin(), open.end(), &w), open.end());
  // The windows a modal window disabled take input again before it goes,
  // so the system gives the activation back to them.
  for (HWND other : w.disabledByModal) {
    if (IsWindow(other)) EnableWindow(other, TRUE);
  }
  w.disabledByModal.clear();
  if (w.hwnd) ShowWindow(w.hwnd, SW_HIDE);
  ScheduleSweep();
  // The last window closing ends the program's event loop.
  if (open.empty() && S().inMainLoop) {
    S().quit = true;
    PostMessageW(S().messenger, WM_NULL, 0, 0);
  }
}

// Closed windows are destroyed from the event loop once none of their
// handlers is running any more.
void Sweep() {
  auto& all = S().all;
  for (auto it = all.begin(); it != all.end();) {
    Window& w = **it;
    if (w.closed && w.busy == 0) {
      Destroy(w);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
}

void DestroyAll() {
  for (auto& w : S().all) Destroy(*w);
  S().all.clear();
  S().open.clear();
}

}  // namespace tk::win32
