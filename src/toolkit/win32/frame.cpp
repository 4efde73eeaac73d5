// The program frame: the toolkit's start, the event loops (main, modal and
// pumping) with the keys the windows take before their controls, closing,
// and the end of the program.
#include "toolkit/win32/state.h"

#include <commctrl.h>

#include <cstdio>

#include "toolkit/common/exit_routine.h"
#include "toolkit/common/service_hooks.h"

namespace tk::win32 {
namespace {

constexpr UINT kSweepMessage = WM_APP + 1;

LRESULT CALLBACK MessengerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kSweepMessage) {
    Sweep();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// A function of a system library, loaded at run time: one newer than
// Windows 7, or one of a library the program needs only now and then.
FARPROC Function(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  if (!m) m = LoadLibraryW(module);
  return m ? GetProcAddress(m, name) : nullptr;
}

namespace {

void SetProcessDpiAware() {
  // The manifest asks for per-monitor awareness; this covers a program
  // started without it. Windows 10 1703 and later: per monitor (v2);
  // 8.1: per monitor; 7 and 8: the system's DPI.
  if (IsProcessDPIAware()) return;  // the manifest's setting holds
  using SetContextFn = BOOL(WINAPI*)(HANDLE);
  using SetAwarenessFn = HRESULT(WINAPI*)(int);
  if (const auto setContext = reinterpret_cast<SetContextFn>(
          reinterpret_cast<void*>(Function(L"user32.dll", "SetProcessDpiAwarenessContext")))) {
    if (setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)))) return;  // per monitor v2
    if (GetLastError() == ERROR_ACCESS_DENIED) return;  // the manifest has set it already
  }
  if (const auto setAwareness = reinterpret_cast<SetAwarenessFn>(
          reinterpret_cast<void*>(Function(L"shcore.dll", "SetProcessDpiAwareness")))) {
    const HRESULT done = setAwareness(2);  // per monitor
    if (SUCCEEDED(done) || done == E_ACCESSDENIED) return;
  }
  SetProcessDPIAware();
}

}  // namespace

void ScheduleSweep() {
  if (S().messenger) PostMessageW(S().messenger, kSweepMessage, 0, 0);
}

bool PreTranslate(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  Window* w = WindowOf(msg.hwnd);
  if (!w || w->closed || !IsWindowEnabled(w->hwnd)) return false;
  if (msg.wParam == VK_TAB && !Held(VK_CONTROL) && !Held(VK_MENU)) {
    // Tab and Shift+Tab move the focus along the controls in table order;
    // they never reach a control's key-down.
    HWND from = GetFocus();
    if (!from || WindowOf(from) != w) from = nullptr;
    HWND next = GetNextDlgTabItem(w->hwnd, from, Held(VK_SHIFT));
    if (next) {
      SetFocus(next);
      Control* c = ControlOf(next);
      if (c && c->design.kind == Kind::Edit && !c->design.multiline) SendMessageW(next, EM_SETSEL, 0, -1);
    }
    return true;
  }
  if (msg.wParam == VK_ESCAPE && w->escCloses && !Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU)) {
    // An open drop-down list takes Esc itself.
    Control* c = ControlOf(msg.hwnd);
    if (c && c->design.kind == Kind::Combo && SendMessageW(c->hwnd, CB_GETDROPPEDSTATE, 0, 0)) return false;
    MarkClosed(*w);
    return true;
  }
  return false;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace tk::win32

namespace tk {

using win32::FindWin;
using win32::S;
using win32::Window;

void Initialise(int&, char**) {
  if (S().instance) return;
  S().instance = GetModuleHandleW(nullptr);
  win32::SetProcessDpiAware();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                           ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = win32::MessengerProc;
  wc.hInstance = S().instance;
  wc.lpszClassName = L"QingheCalculatorMessenger";
  RegisterClassExW(&wc);
  S().messenger = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, S().instance,
                                  nullptr);
}

void CreateWindow(const WindowSpec& layout) {
  BuildWindow(layout);
  ShowWindow(layout.name);
}

void BuildWindow(const WindowSpec& layout) { win32::Build(layout, nullptr); }

void ShowWindow(const char* window) {
  if (Window* w = FindWin(window)) win32::Show(*w);
}

bool WindowExists(const char* window) { return FindWin(window) != nullptr; }

int RunEventLoop() {
  if (S().open.empty()) return 0;
  S().inMainLoop = true;
  S().quit = false;
  MSG msg;
  while (!S().quit) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) break;
    if (win32::PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  S().inMainLoop = false;
  return 0;
}

void Finalise() { win32::DestroyAll(); }

void OpenModal(const WindowSpec& layout, const std::function<void()>& setup) {
  if (FindWin(layout.name)) return;
  // Owned by the first open window, so it takes no taskbar button of its own.
  HWND owner = S().open.empty() ? nullptr : S().open.front()->hwnd;
  Window* w = win32::Build(layout, owner);
  w->modal = true;
  if (setup) setup();
  if (w->closed) return;
  for (Window* other : S().open) {
    if (other != w && IsWindowEnabled(other->hwnd)) {
      EnableWindow(other->hwnd, FALSE);
      w->disabledByModal.push_back(other->hwnd);
    }
  }
  win32::Show(*w);
  const HWND hwnd = w->hwnd;
  // Returns once the window is destroyed: closing it marks it, and the
  // sweep destroys it when its handlers have returned.
  MSG msg;
  while (IsWindow(hwnd)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (win32::PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void CloseWindow(const char* window) {
  if (Window* w = FindWin(window)) win32::MarkClosed(*w);
}

void MessageBox(const std::string& gbkText, int kind, const std::string& gbkTitle) {
  if (common::MessageBoxHooked(gbkText, kind, gbkTitle)) return;
  UINT icon = 0;
  switch (kind) {
    case 16: icon = MB_ICONERROR; break;
    case 32: icon = MB_ICONQUESTION; break;
    case 48: icon = MB_ICONWARNING; break;
    case 64: icon = MB_ICONINFORMATION; break;
    default: break;
  }
  // No owner, and the program's windows take no input meanwhile.
  MessageBoxW(nullptr, win32::WideFromGbk(gbkText).c_str(), win32::WideFromGbk(gbkTitle).c_str(),
              MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

void Beep() {
  if (common::BeepHooked()) return;
  MessageBeep(MB_OK);
}

void Sleep(int milliseconds) {
  milliseconds = common::SleepMilliseconds(milliseconds);
  if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
}

void PumpEvents() { win32::PumpPending(); }

void OpenUrl(const std::string& url) {
  const std::wstring target = win32::WideFromGbk(url);
  // shell32 and the libraries it brings (ole32, combase, shlwapi, shcore
  // and more) are loaded by the first link a user opens, not at start-up.
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
  static const auto open = reinterpret_cast<ShellExecuteFn>(
      reinterpret_cast<void*>(win32::Function(L"shell32.dll", "ShellExecuteW")));
  if (open) open(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void EndProgram(int code) {
  common::RunExitRoutineOnce();
  std::fflush(nullptr);
  // Straight out: the program ends from inside a handler, with windows and
  // the event loop still on the stack, which must not be unwound.
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace tk
