// Events from the widgets to the program's handlers: the event source while a
// handler runs, redirection from one control to another, and the character
// handler of edit boxes, which sees every typed or committed character.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"

namespace tk {
namespace detail {

// Runs one handler with `source` as the event source; the source's window
// counts as busy meanwhile.
template <typename F>
auto RunHandler(Control& source, F&& call) {
  Window* w = source.window;
  struct Guard {
    Window* w;
    explicit Guard(Window* win, const std::string& name) : w(win) {
      ++w->busy;
      S().sources.push_back(name);
    }
    ~Guard() {
      S().sources.pop_back();
      --w->busy;
      if (w->closed) ScheduleSweep();
    }
  } guard(w, source.name);
  return call();
}

Control* Target(Control& source) {
  if (source.redirect.empty()) return &source;
  auto it = source.window->controls.find(source.redirect);
  return it == source.window->controls.end() ? &source : it->second.get();
}

void DispatchClick(Control& source) {
  Handler h = Target(source)->click;  // looked up now; copied, so rebinding is safe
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

// Asks the character handler about every character of `text`; answers the
// text to insert instead, or nullopt when nothing changes.
std::optional<QString> FilterCharacters(Control& c, const QString& text, bool controlHeld) {
  CharHandler h = c.character;
  if (!h) return std::nullopt;
  QString out;
  bool changed = false;
  for (uint cp : text.toUcs4()) {
    const char32_t ch = static_cast<char32_t>(cp);
    int code = GbkCharCode(ch);
    // Ctrl with a letter is the control character, as Windows reports it.
    if (controlHeld && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
      code = static_cast<int>((ch & 0x1F));
    }
    const std::optional<int> answer = RunHandler(c, [&] { return h(code); });
    if (!answer) {
      out += QString::fromUcs4(&ch, 1);
      continue;
    }
    changed = true;
    if (*answer != 0) out += QStringFromGbkCharCode(*answer);
  }
  if (!changed) return std::nullopt;
  return out;
}

bool EventBridge::eventFilter(QObject* watched, QEvent* event) {
  if (S().replaying) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::InputMethod) return false;
  Control* c = ControlOf(watched);
  if (!c) return false;

  if (type == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab belong to the focus chain.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
    if (c->kind == Kind::Button || c->kind == Kind::ColourButton) {
      if (const auto key = VirtualKeyFor(ke->key(), ke->modifiers())) DispatchKey(*c, *key);
      return false;  // never consumed: Space still presses the button
    }
    if (c->kind == Kind::Edit && !ke->text().isEmpty()) {
      const Qt::KeyboardModifiers mods = ke->modifiers();
      const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
      QPointer<QObject> alive(watched);
      const std::optional<QString> out = FilterCharacters(*c, ke->text(), ctrl);
      if (!out) return false;
      if (out->isEmpty() || alive.isNull()) return true;  // discarded
      QKeyEvent replacement(QEvent::KeyPress, Qt::Key_unknown, mods & ~Qt::ControlModifier, *out,
                            ke->isAutoRepeat());
      S().replaying = true;
      QCoreApplication::sendEvent(watched, &replacement);
      S().replaying = false;
      return true;
    }
    return false;
  }

  // A text committed by an input method goes through the same handler.
  auto* ime = static_cast<QInputMethodEvent*>(event);
  if (c->kind != Kind::Edit || ime->commitString().isEmpty()) return false;
  QPointer<QObject> alive(watched);
  const std::optional<QString> out = FilterCharacters(*c, ime->commitString(), false);
  if (!out) return false;
  if (alive.isNull()) return true;
  QInputMethodEvent replacement(ime->preeditString(), ime->attributes());
  replacement.setCommitString(*out, ime->replacementStart(), ime->replacementLength());
  S().replaying = true;
  QCoreApplication::sendEvent(watched, &replacement);
  S().replaying = false;
  return true;
}

}  // namespace detail

using detail::Control;
using detail::FindControl;
using detail::S;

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
  if (!s || !t || s->kind != t->kind) return;
  s->redirect = (s == t) ? std::string() : t->name;
}

std::string EventSource() { return S().sources.empty() ? std::string() : S().sources.back(); }

}  // namespace tk
