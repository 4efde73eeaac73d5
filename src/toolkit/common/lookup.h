#pragma once
// Finding an open window and a control of it by name, over each backend's
// own records: a Window has a `name` and maps its controls' names to them in
// `controls`.
#include <cstdio>
#include <vector>

namespace tk::common {

// The open window of that name; nullptr when there is none.
template <typename Window>
Window* FindOpenWindow(const std::vector<Window*>& open, const char* name) {
  if (!name) return nullptr;
  for (Window* w : open) {
    if (w->name == name) return w;
  }
  return nullptr;
}

// Writes to a window that has closed are dropped quietly (a handler may go
// on after the user closed its window); a control missing from an open
// window is a mistake in the program and is reported on standard error.
template <typename Window>
auto FindOpenControl(const std::vector<Window*>& open, const char* window, const char* control)
    -> decltype(open.front()->controls.begin()->second.get()) {
  Window* w = FindOpenWindow(open, window);
  if (!w || !control) return nullptr;
  auto it = w->controls.find(control);
  if (it == w->controls.end()) {
    std::fprintf(stderr, "toolkit: %s has no control %s\n", window, control);
    return nullptr;
  }
  return it->second.get();
}

}  // namespace tk::common
