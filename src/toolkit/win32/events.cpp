// Looking up windows and controls, running handlers with their event
// source, and redirection.
#include <cstdio>

#include "toolkit/win32/state.h"

namespace tk::win32 {

// Lives until the process ends: windows and exit routines may still look at
// it during shutdown.
State& S() {
  static State* state = new State;
  return *state;
}

Window* FindWin(const char* name) {
  if (!name) return nullptr;
  for (Window* w : S().open) {
    if (w->name == name) return w;
  }
  return nullptr;
}

Window* WindowOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  for (const auto& w : S().all) {
    if (w->hwnd == root && !w->destroyed) return w.get();
  }
  return nullptr;
}

// Writes to a window that has closed are dropped quietly (a handler may go
// on after the user closed its window); a control missing from an open
// window is a mistake in the program and is reported on standard error.
Control* FindControl(const char* window, const char* control) {
  Window* w = FindWin(window);
  if (!w || !control) return nullptr;
  auto it = w->controls.find(control);
  if (it == w->controls.end()) {
    std::fprintf(stderr, "toolkit: %s has no control %s\n", window, control);
    return nullptr;
  }
  return it->second.get();
}

Control* ControlOf(HWND hwnd) {
  auto it = S().controlOf.find(hwnd);
  return it == S().controlOf.end() ? nullptr : it->second;
}

namespace {

// Runs one handler with `source` as the event source; the source's window
// counts as busy meanwhile, so closing it only hides it until the handler
// has returned.
template <typename F>
auto RunHandler(Control& source, F&& call) {
  struct Guard {
    Window* w;
    Guard(Window* win, const std::string& name) : w(win) {
      ++w->busy;
      S().sources.push_back(name);
    }
    ~Guard() {
      S().sources.pop_back();
      --w->busy;
      if (w->closed && w->busy == 0) ScheduleSweep();
    }
  } guard(source.window, source.name);
  return call();
}

Control* Target(Control& source) {
  if (source.redirect.empty()) return &source;
  auto it = source.window->controls.find(source.redirect);
  return it == source.window->controls.end() ? &source : it->second.get();
}

}  // namespace

void DispatchClick(Control& source) {
  Handler h = Target(source)->click;  // copied: a handler may rebind it
  if (h) RunHandler(source, h);
}

void DispatchKey(Control& source, const VirtualKey& key) {
  KeyHandler h = Target(source)->keyDown;
  if (h) RunHandler(source, [&] { h(key.code, key.modifiers); });
}

void DispatchChanged(Control& source) {
  Handler h = source.changed;
  if (h) RunHandler(source, h);
}

void DispatchSelected(Control& source) {
  Handler h = source.selected;
  if (h) RunHandler(source, h);
}

std::optional<int> AskCharacter(Control& c, int code) {
  CharHandler h = c.character;
  if (!h) return std::nullopt;
  return RunHandler(c, [&] { return h(code); });
}

}  // namespace tk::win32

namespace tk {

using win32::Control;
using win32::FindControl;

void OnClick(const char* window, const char* control, Handler handler) {
  if (Control* c = FindControl(window, control)) c->click = std::move(handler);
}

void OnKeyDown(const char* window, const char* control, KeyHandler handler) {
  if (Control* c = FindControl(window, control)) c->keyDown = std::move(handler);
}

void OnChar(const char* window, const char* control, CharHandler handler) {
  if (Control* c = FindControl(window, control)) c->character = std::move(handler);
}

void OnTextChanged(const char* window, const char* control, Handler handler) {
  if (Control* c = FindControl(window, control)) c->changed = std::move(handler);
}

void OnListSelected(const char* window, const char* control, Handler handler) {
  if (Control* c = FindControl(window, control)) c->selected = std::move(handler);
}

void Redirect(const char* window, const char* source, const char* target) {
  Control* s = FindControl(window, source);
  Control* t = FindControl(window, target);
  if (!s || !t || s->spec.kind != t->spec.kind) return;
  s->redirect = (s == t) ? std::string() : t->name;
}

std::string EventSource() { return win32::S().sources.empty() ? std::string() : win32::S().sources.back(); }

}  // namespace tk
