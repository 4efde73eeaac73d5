// Events from the widgets to the program's handlers (common/dispatch.h runs
// them), and the character handler of edit boxes, which sees every typed or
// committed character.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"

namespace tk {
namespace detail {

void HandlerReturned(Window& w) {
  if (w.closed) ScheduleSweep();
}

// Asks the character handler about every character of `text`; answers the
// text to insert instead, or nullopt when nothing changes.
std::optional<QString> FilterCharacters(Control& c, const QString& text, bool controlHeld) {
  CharHandler h = c.handlers.character;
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
  if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::ContextMenu) return false;
  Control* c = ControlOf(watched);
  if (!c) return false;

  if (type == QEvent::ContextMenu) {
    if (!c->handlers.contextMenu) return false;
    auto* ce = static_cast<QContextMenuEvent*>(event);
    // From the keyboard the menu opens at the control, as PopupMenu does
    // outside a context-menu handler.
    if (ce->reason() == QContextMenuEvent::Mouse) S().contextMenuAt = ce->globalPos();
    DispatchContextMenu(*c);
    S().contextMenuAt.reset();
    return true;
  }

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

common::Handlers* common::FindHandlers(const char* window, const char* control, Kind* kind) {
  detail::Control* c = detail::FindControl(window, control);
  if (!c) return nullptr;
  if (kind) *kind = c->kind;
  return &c->handlers;
}

}  // namespace tk
