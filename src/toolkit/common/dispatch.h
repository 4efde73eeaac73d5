#pragma once
// Running a control's handlers, for each backend's own records. A backend's
// Control has a `name` and its `handlers` (handlers.h), and points to its
// `window`, which counts its running handlers in `busy` and finds its
// controls by name in `controls`. After each handler the backend's
// HandlerReturned(window) runs (found beside the backend's Window), so that
// a window closed meanwhile is destroyed once nothing of it runs any more.
#include <optional>
#include <string>
#include <type_traits>

#include "toolkit/common/handlers.h"

namespace tk::common {

// Runs one handler with `source` as the event source; the source's window
// counts as busy meanwhile, so closing it only hides it until the handler
// has returned.
template <typename Control, typename F>
auto RunHandler(Control& source, F&& call) {
  using Window = std::remove_reference_t<decltype(*source.window)>;
  struct Guard {
    Window& w;
    Guard(Window& win, const std::string& name) : w(win) {
      ++w.busy;
      PushEventSource(name);
    }
    ~Guard() {
      PopEventSource();
      --w.busy;
      HandlerReturned(w);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  } guard(*source.window, source.name);
  return call();
}

// The control whose click and key-down handlers run for `source`.
template <typename Control>
Control& Target(Control& source) {
  const std::string& redirect = source.handlers.redirect;
  if (redirect.empty()) return source;
  auto it = source.window->controls.find(redirect);
  return it == source.window->controls.end() ? source : *it->second;
}

// Each handler is looked up when its event comes and copied, so a handler
// may rebind it.
template <typename Control>
void DispatchClick(Control& source) {
  Handler h = Target(source).handlers.click;
  if (h) RunHandler(source, h);
}

template <typename Control, typename Key>
void DispatchKey(Control& source, const Key& key) {
  KeyHandler h = Target(source).handlers.keyDown;
  if (h) RunHandler(source, [&] { h(key.code, key.modifiers); });
}

template <typename Control>
void DispatchChanged(Control& source) {
  Handler h = source.handlers.changed;
  if (h) RunHandler(source, h);
}

template <typename Control>
void DispatchSelected(Control& source) {
  Handler h = source.handlers.selected;
  if (h) RunHandler(source, h);
}

template <typename Control>
void DispatchContextMenu(Control& source) {
  Handler h = source.handlers.contextMenu;
  if (h) RunHandler(source, h);
}

// The character handler's answer for one typed character (toolkit.h);
// nullopt as well when the control has none.
template <typename Control>
std::optional<int> AskCharacter(Control& c, int code) {
  CharHandler h = c.handlers.character;
  if (!h) return std::nullopt;
  return RunHandler(c, [&] { return h(code); });
}

}  // namespace tk::common
