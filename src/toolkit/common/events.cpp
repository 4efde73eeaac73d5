// Binding handlers, redirection and the event source, over the backend's
// FindHandlers.
#include <utility>
#include <vector>

#include "toolkit/common/handlers.h"

namespace tk {

namespace {

// The stack is a function-local static, so it exists on first use whatever the order of static
// initialisation; the control of the innermost running handler is at the back.
std::vector<std::string>& Sources() {
  static std::vector<std::string> sources;
  return sources;
}

}  // namespace

void common::PushEventSource(const std::string& control) { Sources().push_back(control); }

// Each call must follow a matching PushEventSource, because pop_back on an empty vector is
// undefined.
void common::PopEventSource() { Sources().pop_back(); }

void OnClick(const char* window, const char* control, Handler handler) {
  // When FindHandlers returns nullptr (the window is closed or the control is missing), the
  // binding is dropped; otherwise it replaces any earlier click handler. The five On… functions
  // below follow the same pattern.
  if (common::Handlers* h = common::FindHandlers(window, control)) h->click = std::move(handler);
}

void OnKeyDown(const char* window, const char* control, KeyHandler handler) {
  if (common::Handlers* h = common::FindHandlers(window, control)) h->keyDown = std::move(handler);
}

void OnChar(const char* window, const char* control, CharHandler handler) {
  if (common::Handlers* h = common::FindHandlers(window, control)) h->character = std::move(handler);
}

void OnTextChanged(const char* window, const char* control, Handler handler) {
  if (common::Handlers* h = common::FindHandlers(window, control)) h->changed = std::move(handler);
}

void OnListSelected(const char* window, const char* control, Handler handler) {
  if (common::Handlers* h = common::FindHandlers(window, control)) h->selected = std::move(handler);
}

void OnContextMenu(const char* window, const char* control, Handler handler) {
  if (common::Handlers* h = common::FindHandlers(window, control)) h->contextMenu = std::move(handler);
}

// The two controls must share one open window and be of the same kind. If either is missing, or
// their kinds differ, the redirect stays as it was.
void Redirect(const char* window, const char* source, const char* target) {
  Kind sourceKind{}, targetKind{};
  common::Handlers* s = common::FindHandlers(window, source, &sourceKind);
  common::Handlers* t = common::FindHandlers(window, target, &targetKind);
  // Redirecting a control to itself stores the empty string, which clears its redirect.
  if (!s || !t || sourceKind != targetKind) return;
  // A control is found under its own name, so `target` is its name.
  s->redirect = (s == t) ? std::string() : std::string(target);
}

// Outside any handler the stack is empty, and the source is the empty string.
std::string EventSource() { return Sources().empty() ? std::string() : Sources().back(); }

}  // namespace tk
