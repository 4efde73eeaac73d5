/*
 * A QPlainTextEdit whose three ways in (key presses, input-method commits, and pasted or dropped
 * data) each pass through KeepGbkCharacters. When nothing is dropped, the original event goes to
 * QPlainTextEdit unchanged. Otherwise a copy carrying only the kept characters is handed on, and
 * its accepted state is copied back to the original.
 */
#include "toolkit/qt/gbk_plain_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "toolkit/qt/gbk_qt.h"

namespace tk::detail {

void TkPlainTextEdit::keyPressEvent(QKeyEvent* e) {
  const QString kept = KeepGbkCharacters(e->text());
  // Equal sizes mean no character was dropped, because KeepGbkCharacters only ever removes
  // characters.
  if (kept.size() == e->text().size()) {
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  if (kept.isEmpty()) {
    e->accept();  // swallowed, like any refused character
    return;
  }
  QKeyEvent filtered(e->type(), e->key(), e->modifiers(), kept, e->isAutoRepeat(),
                     static_cast<quint16>(e->count()));
  QPlainTextEdit::keyPressEvent(&filtered);
  e->setAccepted(filtered.isAccepted());
}

void TkPlainTextEdit::inputMethodEvent(QInputMethodEvent* e) {
  // The text being composed may show anything; only what is committed stays.
  const QString kept = KeepGbkCharacters(e->commitString());
  if (kept.size() == e->commitString().size()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent filtered(e->preeditString(), e->attributes());
  filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
  QPlainTextEdit::inputMethodEvent(&filtered);
  e->setAccepted(filtered.isAccepted());
}

void TkPlainTextEdit::insertFromMimeData(const QMimeData* source) {
  // Data without text inserts nothing; only the text part of the source is passed on, filtered.
  if (source == nullptr || !source->hasText()) return;
  QMimeData filtered;
  filtered.setText(KeepGbkCharacters(source->text()));
  QPlainTextEdit::insertFromMimeData(&filtered);
}

}  // namespace tk::detail
