// For the tests only: the widgets behind windows and controls. The hooks that
// replace message boxes, the beep and sleeping are in test_hooks.cpp.
#include "toolkit/qt/state.h"
#include "support/toolkit_qt.h"

namespace tk {

using detail::FindWindow;
using detail::Window;

QWidget* WindowWidget(const char* window) { return FindWindow(window); }

QWidget* ControlWidget(const char* window, const char* control) {
  Window* w = FindWindow(window);
  if (!w || !control) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : it->second->widget;
}

QTabWidget* TabWidget(const char* window) {
  Window* w = FindWindow(window);
  return w ? w->tabs : nullptr;
}

}  // namespace tk
