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
  // Looks the control up by name without inserting, so an unknown name gives nullptr.
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : it->second->hwnd;
}

std::string ControlNameOf(const char* window, HWND handle) {
  win32::Window* w = win32::FindWin(window);
  if (!w || !handle) return "";
  // Scans every control in the map's order and answers the first whose hwnd matches; a null handle
  // returns before the scan.
  for (const auto& [name, control] : w->controls) {
    if (control->hwnd == handle) return name;
  }
  return "";
}

HWND TabHandle(const char* window) {
  win32::Window* w = win32::FindWin(window);
  return w ? w->tabs : nullptr;
}

}  // namespace tk
