// Looking up windows and controls; common/dispatch.h runs their handlers.
#include "toolkit/win32/state.h"

#include "toolkit/common/lookup.h"

namespace tk::win32 {

// Lives until the process ends: windows and exit routines may still look at
// it during shutdown.
State& S() {
  static State* state = new State;
  return *state;
}

Window* FindWin(const char* name) { return common::FindOpenWindow(S().open, name); }

Window* WindowOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  for (const auto& w : S().all) {
    if (w->hwnd == root && !w->destroyed) return w.get();
  }
  return nullptr;
}

Control* FindControl(const char* window, const char* control) {
  return common::FindOpenControl(S().open, window, control);
}

Control* ControlOf(HWND hwnd) {
  auto it = S().controlOf.find(hwnd);
  return it == S().controlOf.end() ? nullptr : it->second;
}

void HandlerReturned(Window& w) {
  if (w.closed && w.busy == 0) ScheduleSweep();
}

}  // namespace tk::win32

namespace tk {

common::Handlers* common::FindHandlers(const char* window, const char* control, Kind* kind) {
  win32::Control* c = win32::FindControl(window, control);
  if (!c) return nullptr;
  if (kind) *kind = c->design.kind;
  return &c->handlers;
}

}  // namespace tk
