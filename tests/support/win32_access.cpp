// For the tests only: the native handles behind windows and controls.
#include "support/toolkit_win32.h"

#include "toolkit/win32/state.h"

namespace tk {

HWND WindowHandle(const char* window) {
  win32::Window* w = win32::FindWin(window);
  return w ? w->hwnd : nullptr;
}

HWND ControlHandle(const char* window, const char* control) {
  win32::Window* w = win32::FindWin(window);
  if (!w || !control) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : it->second->hwnd;
}

HWND TabHandle(const char* window) {
  win32::Window* w = win32::FindWin(window);
  return w ? w->tabs : nullptr;
}

}  // namespace tk
