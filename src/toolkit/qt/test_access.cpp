// For the tests only: the hooks that replace message boxes, the beep and
// sleeping, and the widgets behind windows and controls.
#include "toolkit/qt/state.h"
#include "toolkit/qt/toolkit_qt.h"

namespace tk {

using detail::FindWindow;
using detail::S;
using detail::Window;

void SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook) {
  S().messageBoxHook = std::move(hook);
}

void SetSleepOverride(std::optional<int> milliseconds) { S().sleepOverride = milliseconds; }

void SetBeepHook(std::function<void()> hook) { S().beepHook = std::move(hook); }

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
