#pragma once
// What the program binds to a control, the same on every backend: its five
// handlers and the redirection of its click and key-down events, with the
// event source while handlers run. Each backend's control record embeds a
// Handlers record; OnClick … Redirect and EventSource are implemented once,
// over the backend's FindHandlers.
#include <string>

#include "toolkit/toolkit.h"

namespace tk::common {

struct Handlers {
  Handler click;
  KeyHandler keyDown;
  CharHandler character;
  Handler changed;
  Handler selected;
  Handler contextMenu;
  std::string redirect;  // target control whose click and key-down handlers run
};

// Implemented by each backend: the handlers of a control of an open window,
// and the control's kind in `kind` when it is given; nullptr when the window
// is not open or has no such control (which the backend reports).
Handlers* FindHandlers(const char* window, const char* control, Kind* kind = nullptr);

// The event source: the names of the controls whose handlers are running,
// the innermost last.
void PushEventSource(const std::string& control);
void PopEventSource();

}  // namespace tk::common
