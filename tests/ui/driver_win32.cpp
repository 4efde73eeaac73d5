// The driver on the Win32 toolkit: the messages a user's actions produce,
// posted to the real native controls, and Microsoft Active Accessibility
// (the client object's accName) for what a screen reader reads. The
// windows, lists, links, pictures and the pointer: driver_win32_windows.cpp.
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

namespace ui {

using namespace win32side;

// The cursor stands off every window, so that no real mouse move meets a
// click.
void Start(int& argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // a screen reader's calls are COM calls
  tk::Initialise(argc, argv);
  SetCursorPos(0, 0);
}

void Pump() {
  // Two rounds of the toolkit's pump, so messages posted while the first round is handled are
  // handled too.
  for (int i = 0; i < 2; ++i) tk::PumpEvents();
}

bool WaitShown(const char* window) {
  // Only one pump and a visibility check: there is no wait for activation here.
  Pump();
  HWND h = tk::WindowHandle(window);
  return h && IsWindowVisible(h);
}

void CloseAndWait(const char* window) {
  tk::CloseWindow(window);
  while (tk::WindowExists(window)) Pump();
  Pump();
}

// The system sends no mouse input to a disabled control (nor to a control
// of a disabled window).
void Click(const char* window, const char* control) {
  HWND h = H(window, control);
  if (!h || !IsWindowEnabled(h) || !IsWindowEnabled(GetAncestor(h, GA_ROOT))) return;
  // The click is posted at the centre, in the control's client coordinates.
  PostClick(h, Middle(h));
  Pump();
}

void ClickTab(const char* window, int index) {
  HWND tabs = tk::TabHandle(window);
  RECT r{};
  // TabCtrl_GetItemRect fails for an index out of range, and then nothing is clicked.
  if (!tabs || !TabCtrl_GetItemRect(tabs, index, &r)) return;
  // Rect (0,0)-(60,20) gives the point (30,10).
  PostClick(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  Pump();
}

int ShownPage(const char* window) {
  HWND tabs = tk::TabHandle(window);
  return tabs ? TabCtrl_GetCurSel(tabs) : -1;
}

void Key(const char* window, const char* control, int vk, Mods mods) {
  HWND h = H(window, control);
  if (!h) return;
  SetFocus(h);
  if (GetFocus() != h) ADD_FAILURE() << control << " cannot take the focus";
  // The key is posted but not pumped here, so it is handled at a later Pump; Choose's keys queue
  // up in order.
  PostKey(h, vk, mods);
}

void TabKey(const char* /*window*/, bool back) {
  HWND h = GetFocus();
  if (h) PostKey(h, VK_TAB, {.shift = back});
}

void PlaceCaret(const char* window, const char* control, int position) {
  HWND h = H(window, control);
  if (!h) return;
  if (position < 0) position = GetWindowTextLengthW(h);
  // Equal start and end place the caret without a selection; a negative position becomes the text
  // length, so "abc" gives 3.
  SendMessageW(h, EM_SETSEL, static_cast<WPARAM>(position), position);
}

// A disabled control never has the focus: the system sends it no keyboard
// input, and a character posted to it would reach it all the same.
void Type(const char* window, const char* control, const std::string& utf8) {
  HWND h = H(window, control);
  if (!h || !IsWindowEnabled(h)) return;
  SetFocus(h);
  // Each UTF-16 unit is posted with a repeat count of 1; a surrogate pair becomes two messages.
  for (wchar_t ch : Wide(utf8)) PostMessageW(h, WM_CHAR, ch, 1);
  Pump();
}

void InputMethod(const char* window, const char* control, const std::string& utf8) {
  HWND h = H(window, control);
  if (!h || !IsWindowEnabled(h)) return;
  SetFocus(h);
  // WM_IME_CHAR brings the characters the way an input method does, not as typed keys.
  for (wchar_t ch : Wide(utf8)) PostMessageW(h, WM_IME_CHAR, ch, 1);
  Pump();
}

void Paste(const char* window, const char* control, const std::string& utf8) {
  HWND h = H(window, control);
  if (!h || !IsWindowEnabled(h)) return;
  PutOnClipboard(utf8);
  SetFocus(h);
  // 'V' is 0x56, and 0x56 & 0x1F gives 0x16.
  PostMessageW(h, WM_CHAR, 0x16, 1);  // Ctrl+V as the edit box receives it
  Pump();
}

void Choose(const char* window, const char* control, int index) {
  Key(window, control, VK_HOME);
  for (int i = 0; i < index; ++i) Key(window, control, VK_DOWN);
}

std::string Shown(const char* window, const char* control) {
  HWND h = H(window, control);
  return h ? Lines(Utf8(WindowText(h))) : "<no control>";
}

std::string ShownItem(const char* window, const char* control, int index) {
  HWND h = H(window, control);
  if (!h) return "<no list>";
  // The length counts no terminator; CB_ERR is the answer for an index out of range.
  const LRESULT length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return "<no item>";
  // One extra character leaves room for the terminating null CB_GETLBTEXT writes; the resize then
  // trims the text to the count it returns.
  std::wstring item(static_cast<size_t>(length) + 1, L'\0');
  item.resize(static_cast<size_t>(
      SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()))));
  return Utf8(item);
}

bool Visible(const char* window, const char* control) {
  HWND h = H(window, control);
  return h && IsWindowVisible(h);
}

bool Enabled(const char* window, const char* control) {
  HWND h = H(window, control);
  return h && IsWindowEnabled(h);
}

std::string Focused(const char* window) { return tk::ControlNameOf(window, GetFocus()); }

std::string Caption(const char* window) {
  HWND h = tk::WindowHandle(window);
  return h ? Utf8(WindowText(h)) : "";
}

Box ClientSize(const char* window) {
  HWND h = tk::WindowHandle(window);
  RECT r{};
  if (h) GetClientRect(h, &r);
  // A client rect starts at 0,0, so right and bottom are the width and height. An unknown window
  // gives a zero box.
  return {0, 0, r.right, r.bottom};
}

Box Place(const char* window, const char* control) {
  HWND h = H(window, control);
  HWND top = tk::WindowHandle(window);
  if (!h || !top) return {};
  RECT r;
  GetWindowRect(h, &r);
  // A null source means the rect is in screen coordinates, and both corners are mapped into the
  // top window's client area. Screen (110,140) with the client origin at (100,100) gives (10,40).
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string TabTitle(const char* window, int index) {
  HWND tabs = tk::TabHandle(window);
  if (!tabs) return "";
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  // The buffer holds 64 characters, terminator included.
  if (!TabCtrl_GetItem(tabs, index, &item)) return "";
  return Utf8(text);
}

// The name the system's accessibility server gives the control, through the
// same call a screen reader makes.
std::string AccessibleName(const char* window, const char* control) {
  HWND h = H(window, control);
  if (!h) return "<no control>";
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object));
  if (FAILED(found) || !object) {
    char code[32];
    // The HRESULT goes into the text as 8 hex digits, so a failing test shows the code.
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(found));
    return std::string("<no accessible: ") + code + ">";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // CHILDID_SELF asks for the object's own name, not a child's.
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string answer = "<no name>";
  if (SUCCEEDED(object->get_accName(self, &name)) && name) {
    // SysStringLen gives the BSTR's full length; the string is freed once it has been copied.
    answer = Lines(Utf8(std::wstring(name, SysStringLen(name))));
    SysFreeString(name);
  }
  // Release balances the reference AccessibleObjectFromWindow handed out.
  object->Release();
  return answer;
}

std::string ClipboardText() {
  std::wstring text;
  // The clipboard may be held open elsewhere; in that case a marker is returned and not a text.
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the memory is locked.
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return Utf8(text);
}

void PutOnClipboard(const std::string& utf8) {
  if (!OpenClipboard(nullptr)) {
    ADD_FAILURE() << "the clipboard cannot be opened";
    return;
  }
  // EmptyClipboard must precede SetClipboardData, because it makes this program the clipboard's
  // owner.
  EmptyClipboard();
  const std::wstring text = Wide(utf8);
  // The terminating null is included: "ab" takes 3 * 2 = 6 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(data), text.c_str(), bytes);
  GlobalUnlock(data);
  // Once SetClipboardData succeeds, the system owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

void ClearClipboard() {
  if (!OpenClipboard(nullptr)) {
    ADD_FAILURE() << "the clipboard cannot be opened";
    return;
  }
  EmptyClipboard();
  CloseClipboard();
}

// The text keeps its CR LF pairs here, where the Qt driver drops the CR.
std::string WithSystemLineBreaks(std::string text) { return text; }

void RightClick(const char* window, const char* control, int x, int y) {
  HWND h = H(window, control);
  if (!h) return;
  const POINT at = x < 0 ? Middle(h) : POINT{x, y};
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, where);
  // Both messages carry the point packed into LPARAM; unlike Click, nothing checks whether the
  // control is enabled.
  PostMessageW(h, WM_RBUTTONUP, 0, where);
  Pump();
}

Box ScreenPlace(const char* window, const char* control) {
  HWND h = H(window, control);
  RECT r{};
  // An unknown control gives a zero box.
  if (h) GetWindowRect(h, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

namespace {

// The state lives in globals, since a TIMERPROC gets no context of its own.
Menu gMenu;
int gPick = 0;

// Inside the menu's own loop: once the pop-up menu shows, the user goes
// down to the item and presses Enter, or presses Esc.
void CALLBACK PickFromMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  // The timer keeps firing until the window FindWindowW looks up by that class is visible.
  if (!popup || !IsWindowVisible(popup)) return;
  // The timer is killed first, so the menu is read and acted on once.
  KillTimer(nullptr, timer);
  gMenu.shown = true;
  RECT r;
  GetWindowRect(popup, &r);
  gMenu.left = r.left;
  gMenu.top = r.top;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    gMenu.items.push_back(Utf8(text));
  }
  if (gPick < 0) {
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  // As in the Qt driver, index + 1 Downs are sent before Return.
  for (int i = 0; i <= gPick; ++i) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace

Menu ChooseFromMenu(int index, const std::function<void()>& open) {
  gMenu = Menu{};
  gPick = index;
  // A thread timer with no window; the menu's own message loop dispatches it while open() is
  // running.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PickFromMenu);
  open();
  // Killing the timer matters when the menu never showed; gMenu.shown then stays false.
  KillTimer(nullptr, timer);
  Pump();
  return gMenu;
}

bool Screenshot(const char* window, const std::string& file) {
  HWND h = tk::WindowHandle(window);
  return h && win32test::SaveScreenshot(h, file);
}

namespace {

std::function<void()> gInside;
const char* gModal = nullptr;
bool gRan = false;

void CALLBACK WhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer keeps firing and does nothing until the modal exists.
  if (gRan || !tk::WindowExists(gModal)) return;
  KillTimer(nullptr, timer);
  gRan = true;
  gInside();
  // WM_CLOSE is posted to a modal that inside() left open, which ends its loop and lets Click
  // return.
  if (HWND left = tk::WindowHandle(gModal)) PostMessageW(left, WM_CLOSE, 0, 0);
}

}  // namespace

void ClickIntoModal(const char* window, const char* control, const char* modal, std::function<void()> inside) {
  gInside = std::move(inside);
  gModal = modal;
  gRan = false;
  const UINT_PTR open = SetTimer(nullptr, 0, 20, WhenOpen);
  // Click pumps, and while the modal runs, its loop dispatches the WhenOpen timer.
  Click(window, control);  // returns once the modal window has been closed
  KillTimer(nullptr, open);
  EXPECT_TRUE(gRan) << modal << " never opened";
  EXPECT_FALSE(tk::WindowExists(modal));
}


}  // namespace ui
