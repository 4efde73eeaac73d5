// Reading and writing the controls' properties: texts (kept byte-exact for
// what the program wrote), enabled state, progress, tags, focus and the items
// of combo boxes.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"
#include "toolkit/qt/widgets.h"

namespace tk {
namespace detail {

// A null pointer gives an empty QString.
QString DesignText(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// Widgets hold line breaks as "\n", so each "\r\n" the program writes becomes one; ReadText turns
// them back for multi-line boxes.
QString Shown(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QString ReadShown(const Control& c) {
  if (auto* e = qobject_cast<QLineEdit*>(c.widget)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(c.widget)) return e->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(c.widget)) return l->text();
  return QString();
}

// Keeps the written bytes together with the text they showed, so ReadText can hand back exactly
// those bytes while the widget still shows that text, even where re-encoding would differ, as with
// a "\r\n" written to a single-line box.
void WriteText(Control& c, const std::string& gbk) {
  const QString shown = Shown(QStringFromGbk(gbk));
  c.written = gbk;
  c.writtenShown = shown;
  if (auto* e = qobject_cast<QLineEdit*>(c.widget)) {
    if (c.validator) c.validator->AcceptNext(shown);
    e->setText(shown);
    if (c.validator) c.validator->EndAccept();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(c.widget)) {
    plain->setPlainText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
    // A drop-down list shows only its items: writing its text selects the
    // item with that text, or none.
    c.written.reset();
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
      // Items are matched by the raw GBK bytes that ComboInsert stores as item data, not by the
      // shown text; no match leaves found at -1, which clears the selection.
      if (combo->itemData(i).toByteArray() == QByteArray::fromStdString(gbk)) {
        found = i;
        break;
      }
    }
    combo->setCurrentIndex(found);
  } else if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) {
    b->setText(shown);
  } else if (auto* l = qobject_cast<QLabel*>(c.widget)) {
    l->setText(shown);
    l->update();
  } else {
    // A widget that shows no text keeps no written bytes, so ReadText never answers stale ones.
    c.written.reset();
  }
}

std::string ReadText(const Control& c) {
  // A combo box answers the stored bytes of its selected item, or an empty string when nothing is
  // selected.
  if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
    const int i = combo->currentIndex();
    if (i < 0) return std::string();
    return combo->itemData(i).toByteArray().toStdString();
  }
  const QString shown = ReadShown(c);
  // Once the user edits the text, or when nothing was written, the shown text differs and is
  // encoded afresh.
  if (c.written && shown == c.writtenShown) return *c.written;
  QString text = shown;
  // Multi-line edit boxes hold their line breaks as "\r\n".
  if (qobject_cast<QPlainTextEdit*>(c.widget)) text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return GbkFromQString(text);
}

}  // namespace detail

using detail::Control;
using detail::FindControl;

std::string GetText(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c ? detail::ReadText(*c) : std::string();
}

void SetText(const char* window, const char* control, const std::string& gbk) {
  if (Control* c = FindControl(window, control)) detail::WriteText(*c, gbk);
}

bool IsEnabled(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  // A missing control reads as disabled; isEnabledTo the window ignores the window's own enabled
  // state, so only the control or a parent below the window can disable it.
  return c && c->widget->isEnabledTo(c->widget->window());
}

void SetEnabled(const char* window, const char* control, bool enabled) {
  if (Control* c = FindControl(window, control)) c->widget->setEnabled(enabled);
}

int GetPosition(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  auto* p = c ? qobject_cast<QProgressBar*>(c->widget) : nullptr;
  return p ? p->value() : 0;
}

void SetPosition(const char* window, const char* control, int position) {
  Control* c = FindControl(window, control);
  auto* p = c ? qobject_cast<QProgressBar*>(c->widget) : nullptr;
  if (!p) return;
  // Out-of-range positions are clamped (with a range of 0 to 100, 150 becomes 100), and repaint
  // draws the bar at once rather than waiting for the event loop.
  p->setValue(std::clamp(position, p->minimum(), p->maximum()));
  p->repaint();
}

std::string GetTag(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c ? c->tag : std::string();
}

void SetFocus(const char* window, const char* control) {
  if (Control* c = FindControl(window, control)) c->widget->setFocus(Qt::OtherFocusReason);
}

namespace {
// Null when the control is missing or is not a combo box, so each caller below falls back to its
// empty answer.
QComboBox* Combo(const char* window, const char* control) {
  Control* c = FindControl(window, control);
  return c ? qobject_cast<QComboBox*>(c->widget) : nullptr;
}
}  // namespace

int ComboCount(const char* window, const char* control) {
  QComboBox* combo = Combo(window, control);
  return combo ? combo->count() : 0;
}

int ComboInsert(const char* window, const char* control, int index, const std::string& gbk) {
  QComboBox* combo = Combo(window, control);
  // The index may equal the count, which appends; anything outside 0..count inserts nothing and
  // answers -1.
  if (!combo || index < 0 || index > combo->count()) return -1;
  const int selected = combo->currentIndex();
  // The item shows the decoded text and keeps the original bytes as data, which WriteText matches
  // and ReadText returns.
  combo->insertItem(index, detail::Shown(QStringFromGbk(gbk)), QByteArray::fromStdString(gbk));
  // Qt selects the first item put into an empty box; the program's lists
  // start without a selection.
  if (selected < 0 && combo->currentIndex() >= 0) combo->setCurrentIndex(-1);
  return index;
}

void ComboClear(const char* window, const char* control) {
  if (QComboBox* combo = Combo(window, control)) combo->clear();
}

int GetSelection(const char* window, const char* control) {
  QComboBox* combo = Combo(window, control);
  return combo ? combo->currentIndex() : -1;
}

// Selecting an item from the program raises the list-item-selected event as
// the user's choice does; an index outside the list clears the selection.
void SetSelection(const char* window, const char* control, int index) {
  Control* c = FindControl(window, control);
  auto* combo = c ? qobject_cast<QComboBox*>(c->widget) : nullptr;
  if (!combo) return;
  // With three items, index 5 or -2 becomes -1.
  if (index < 0 || index >= combo->count()) index = -1;
  combo->setCurrentIndex(index);
  // Only a real selection dispatches the handler; clearing raises no event.
  if (index >= 0) detail::DispatchSelected(*c);
}

}  // namespace tk
