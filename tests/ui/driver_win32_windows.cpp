// The driver on the Win32 toolkit, its second half: keys as the system
// routes them to windows, the frame of a window, list views, pictures, the
// pointer, links handed to the desktop, held keys and a watched progress
// bar.
#include <gtest/gtest.h>

#include "support/toolkit_win32.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"
#include "win32/screenshot.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/driver_win32.h"

using namespace ui::win32side;

namespace ui {

// ----- The dialogs and the toolkit's windows: keys as the system routes
// them, the frame of a window, list views, pictures and pointers ---------

// The system gives a disabled window (one a modal window blocks) no
// keyboard input; otherwise the key goes to the control with the focus.
void KeyToWindow(const char* window, int vk, Mods mods) {
  HWND top = tk::WindowHandle(window);
  if (!top || !IsWindowEnabled(top)) return;
  HWND focus = GetFocus();
  PostKey(focus && IsChild(top, focus) ? focus : top, vk, mods);
}

// What the title bar's close box sends.
void ClickCloseBox(const char* window) {
  HWND h = tk::WindowHandle(window);
  if (h) PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
}

Frame FrameOf(const char* window) {
  HWND h = tk::WindowHandle(window);
  if (!h) return {};
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  RECT r;
  GetWindowRect(h, &r);
  return {.minimizeBox = (style & WS_MINIMIZEBOX) != 0,
          .maximizeBox = (style & WS_MAXIMIZEBOX) != 0,
          .closeBox = (style & WS_SYSMENU) != 0,
          .resizable = (style & WS_THICKFRAME) != 0,
          .takesInput = IsWindowEnabled(h) != 0,
          .outer = {r.left, r.top, r.right - r.left, r.bottom - r.top}};
}

bool OwnedBy(const char* window, const char* owner) {
  HWND h = tk::WindowHandle(window);
  return h && GetWindow(h, GW_OWNER) == tk::WindowHandle(owner) && !(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

Box WorkArea() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::vector<Column> ListColumns(const char* window, const char* control) {
  HWND h = H(window, control);
  std::vector<Column> columns;
  if (!h) return columns;
  const int count = Header_GetItemCount(ListView_GetHeader(h));
  for (int i = 0; i < count; ++i) {
    wchar_t title[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title;
    column.cchTextMax = 64;
    SendMessageW(h, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    columns.push_back({Utf8(title), column.cx});
  }
  return columns;
}

std::vector<std::vector<std::string>> ListRows(const char* window, const char* control) {
  HWND h = H(window, control);
  std::vector<std::vector<std::string>> rows;
  if (!h) return rows;
  const int columns = Header_GetItemCount(ListView_GetHeader(h));
  for (int r = 0; r < ListView_GetItemCount(h); ++r) {
    rows.emplace_back();
    for (int c = 0; c < columns; ++c) {
      wchar_t cell[128] = {};
      LVITEMW item{};
      item.iSubItem = c;
      item.pszText = cell;
      item.cchTextMax = 128;
      SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
      rows.back().push_back(Utf8(cell));
    }
  }
  return rows;
}

Box PictureSize(const char* window, const char* control) {
  HWND h = H(window, control);
  HICON icon = h ? reinterpret_cast<HICON>(SendMessageW(h, STM_GETICON, 0, 0)) : nullptr;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  // A monochrome icon's mask holds the AND and XOR halves one above the other.
  return {0, 0, bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// The system asks the control under the pointer for its pointer with
// WM_SETCURSOR at every move.
bool ShowsHandPointer(const char* window, const char* control) {
  HWND h = H(window, control);
  if (!h) return false;
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
  SendMessageW(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor() == LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
}

int ShownPosition(const char* window, const char* control) {
  HWND h = H(window, control);
  return h ? static_cast<int>(SendMessageW(h, PBM_GETPOS, 0, 0)) : -1;
}

// ----- Links handed to the desktop ------------------------------------------

// The desktop opens a link with the command registered for its scheme
// (HKEY_CLASSES_ROOT\<scheme>\shell\open\command): while catching, that is
// link_catcher.exe, beside this program, which adds the link to a file of
// this run's own. The commands before are put back afterwards.
namespace {

const wchar_t* const kLinkSchemes[] = {L"mailto", L"http", L"https"};
std::wstring gLinkFile;
size_t gLinksAnswered = 0;
std::vector<std::pair<std::wstring, std::optional<std::wstring>>> gLinkCommandsBefore;

std::wstring CommandKey(const wchar_t* scheme) { return std::wstring(scheme) + L"\\shell\\open\\command"; }

std::optional<std::wstring> ReadDefault(HKEY key) {
  wchar_t value[1024] = {};
  DWORD bytes = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  return std::wstring(value);
}

void WriteDefault(const std::wstring& path, const std::optional<std::wstring>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    ADD_FAILURE() << "the link commands cannot be written";
    return;
  }
  if (value) {
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                   static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, nullptr);
  }
  RegCloseKey(key);
}

}  // namespace

void CatchLinks() {
  StopCatchingLinks();
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring catcher = self;
  catcher = catcher.substr(0, catcher.find_last_of(L"\\/") + 1) + L"link_catcher.exe";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  gLinkFile = std::wstring(temp) + L"qinghe-caught-links-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(gLinkFile.c_str());
  gLinksAnswered = 0;
  const std::wstring command = L"\"" + catcher + L"\" \"" + gLinkFile + L"\" \"%1\"";
  for (const wchar_t* scheme : kLinkSchemes) {
    std::optional<std::wstring> before;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, CommandKey(scheme).c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
      before = ReadDefault(key);
      RegCloseKey(key);
    }
    gLinkCommandsBefore.emplace_back(CommandKey(scheme), before);
    WriteDefault(CommandKey(scheme), command);
  }
}

// The catcher writes each link as one whole line; a line without its
// line break is still being written.
std::string NextCaughtLink() {
  if (gLinkFile.empty()) return "<not catching links>";
  for (;;) {
    std::string text;
    if (FILE* in = _wfopen(gLinkFile.c_str(), L"rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
      std::fclose(in);
    }
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    if (lines.size() > gLinksAnswered) return lines[gLinksAnswered++];
    Pump();
    Sleep(10);
  }
}

void StopCatchingLinks() {
  for (const auto& [path, before] : gLinkCommandsBefore) WriteDefault(path, before);
  gLinkCommandsBefore.clear();
  if (!gLinkFile.empty()) DeleteFileW(gLinkFile.c_str());
  gLinkFile.clear();
}

}  // namespace ui

// ----- the window's design as it shows ------------------------------------

namespace ui {

ControlKind KindOf(const char* window, const char* control) {
  HWND h = tk::ControlHandle(window, control);
  if (!h) return ControlKind::None;
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const std::wstring name = cls;
  if (_wcsicmp(cls, L"Static") == 0) return ControlKind::Label;
  if (_wcsicmp(cls, L"Edit") == 0) return style & ES_MULTILINE ? ControlKind::MultiLineEdit : ControlKind::Edit;
  if (_wcsicmp(cls, L"ComboBox") == 0) return ControlKind::Combo;
  if (_wcsicmp(cls, L"Button") == 0) {
    return (style & BS_TYPEMASK) == BS_OWNERDRAW ? ControlKind::ColourButton : ControlKind::Button;
  }
  if (_wcsicmp(cls, PROGRESS_CLASSW) == 0) return ControlKind::ProgressBar;
  return ControlKind::Other;
}

// The tooltip control of the window holds one tool per control that has a
// tip, named by the control's handle.
std::string Tooltip(const char* window, const char* control) {
  HWND top = tk::WindowHandle(window);
  HWND h = tk::ControlHandle(window, control);
  if (!top || !h) return "";
  for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
       tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
    if (GetWindowThreadProcessId(tip, nullptr) != GetCurrentThreadId()) continue;
    wchar_t text[256] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = top;
    info.uId = reinterpret_cast<UINT_PTR>(h);
    info.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    if (text[0]) return Utf8(text);
  }
  return "";
}

Box TabPlace(const char* window, int index) {
  HWND tabs = tk::TabHandle(window);
  HWND top = tk::WindowHandle(window);
  RECT r{};
  if (!tabs || !top || !TabCtrl_GetItemRect(tabs, index, &r)) return {};
  MapWindowPoints(tabs, top, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Picture Capture(const char* window) {
  HWND h = tk::WindowHandle(window);
  if (!h) return {};
  const win32test::Pixels pixels = win32test::Capture(h);
  Picture out;
  out.width = pixels.width;
  out.height = pixels.height;
  out.rgb.assign(pixels.rgb.begin(), pixels.rgb.end());
  return out;
}

// The pointer itself is moved onto the control: the system then tells the
// control by a move of its own (which Wine has from the X server's answer
// to the warp), and a control that tracks the mouse sees it stay. Once the
// pointer has gone, the system tells it by WM_MOUSELEAVE. Each waits for the
// system's message.
void Hover(const char* window, const char* control, bool inside) {
  HWND h = tk::ControlHandle(window, control);
  if (!h) return;
  POINT to{0, 0};
  if (inside) {
    to = Middle(h);
    ClientToScreen(h, &to);
  }
  SetCursorPos(to.x, to.y);
  const UINT news = inside ? WM_MOUSEMOVE : WM_MOUSELEAVE;
  for (int i = 0; i < 300; ++i) {
    MSG waiting;
    if (PeekMessageW(&waiting, h, news, news, PM_NOREMOVE)) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  Pump();
}

}  // namespace ui

// Picking from a drop-down list with the mouse, held keys and keys at the
// window, watching a progress bar: for the converter, the keypad's keyboard
// and the name score's count-up.
namespace ui {

// The click reaches the list's own window, in its coordinates.
void PickItem(const char* window, const char* control, int index) {
  HWND h = H(window, control);
  if (!h || !IsWindowEnabled(h)) return;
  Key(window, control, VK_F4);  // opens the list
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(h, &info) || !info.hwndList || !IsWindowVisible(info.hwndList)) {
    ADD_FAILURE() << control << ": the list did not open";
    return;
  }
  RECT r{};
  if (SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR) {
    ADD_FAILURE() << control << ": no item " << index;
    return;
  }
  const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  PostMessageW(info.hwndList, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  PostClick(info.hwndList, at);
  Pump();
  if (IsWindowVisible(info.hwndList)) ADD_FAILURE() << control << ": the list stayed open";
}

// A held key's repeated key-downs carry the key's previous state (bit 30).
void HoldKey(const char* window, const char* control, int vk, int repeats) {
  HWND h = H(window, control);
  if (!h) return;
  SetFocus(h);
  if (GetFocus() != h) ADD_FAILURE() << control << " cannot take the focus";
  HoldModifiers({});
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  PostMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(vk), down);
  for (int i = 0; i < repeats; ++i) PostMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(vk), down | (1 << 30));
  PostMessageW(h, WM_KEYUP, static_cast<WPARAM>(vk), down | (1u << 30) | (1u << 31));
  Pump();
}

void KeyToWindowItself(const char* window, int vk) {
  HWND top = tk::WindowHandle(window);
  if (top) PostKey(top, vk, {});
}

namespace {

HWND gWatched = nullptr;
WNDPROC gWatchedProc = nullptr;
std::function<void(int)> gMoved;

LRESULT CALLBACK WatchingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const bool setting = msg == PBM_SETPOS || msg == PBM_DELTAPOS || msg == PBM_STEPIT;
  const LRESULT before = setting ? CallWindowProcW(gWatchedProc, h, PBM_GETPOS, 0, 0) : 0;
  const LRESULT result = CallWindowProcW(gWatchedProc, h, msg, wp, lp);
  if (setting && gMoved) {
    const LRESULT after = CallWindowProcW(gWatchedProc, h, PBM_GETPOS, 0, 0);
    if (after != before) gMoved(static_cast<int>(after));
  }
  return result;
}

}  // namespace

void WatchPosition(const char* window, const char* control, std::function<void(int position)> moved) {
  if (gWatched && IsWindow(gWatched) &&
      GetWindowLongPtrW(gWatched, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(WatchingProc)) {
    SetWindowLongPtrW(gWatched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gWatchedProc));
  }
  gWatched = nullptr;
  gMoved = nullptr;
  HWND h = H(window, control);
  if (!h || !moved) return;
  gMoved = std::move(moved);
  gWatched = h;
  gWatchedProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchingProc)));
}

}  // namespace ui
