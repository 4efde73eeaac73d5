/*
 * Gives a window's controls screen-reader names and descriptions from their layout rows, and
 * chains their Tab order through ReadingOrder. It also installs a factory that presents Window
 * objects as windows or dialogs. NameControls finds each row's label among the placed controls by
 * name. ChainInReadingOrder drops controls without Tab focus before ordering, so ReadingOrder's
 * positions index that filtered list.
 */
#include "toolkit/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <algorithm>
#include <string_view>

#include "toolkit/common/reading_order.h"
#include "toolkit/qt/state.h"

namespace tk::detail {

namespace {

QStringList LabelLines(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Empty lines are dropped, so "A\r\n\r\nB" gives two lines.
  return shown.split(QChar('\n'), Qt::SkipEmptyParts);
}

// Linear search by layout name; returns nullptr when no placed control has that name.
const PlacedControl* Find(const std::vector<PlacedControl>& controls, const char* name) {
  for (const PlacedControl& c : controls) {
    if (c.layout->name == std::string_view(name)) return &c;
  }
  return nullptr;
}

QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
  auto* window = dynamic_cast<Window*>(object);
  // Returning nullptr leaves objects that are not top-level Window widgets to Qt's other
  // accessibility factories.
  if (!window || !window->isWindow()) return nullptr;
  // Windows built with the Qt::Dialog flag (those kept out of the taskbar) are reported as
  // dialogs.
  const bool dialog = window->windowType() == Qt::Dialog;
  return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void InstallWindowRoles() { QAccessible::installFactory(WindowAccessible); }

QString NameFromLabel(const QString& labelText) {
  const QStringList lines = LabelLines(labelText);
  if (lines.isEmpty()) return QString();
  QString name = lines.front();
  // "进    率：" pads its two characters to the width of four.
  name.remove(QChar(' '));
  // Only one trailing colon, full-width or ASCII, is cut. "进    率：" gives "进率".
  if (name.endsWith(QChar(0xFF1A)) || name.endsWith(QChar(':'))) name.chop(1);
  return name;
}

void NameControls(const std::vector<PlacedControl>& controls) {
  for (const PlacedControl& c : controls) {
    const ControlSpec& row = *c.layout;
    QString description;
    if (row.label) {
      const PlacedControl* label = Find(controls, row.label);
      auto* labelWidget = label ? qobject_cast<QLabel*>(label->widget) : nullptr;
      if (labelWidget) {
        labelWidget->setBuddy(c.widget);
        const QString text = QString::fromUtf8(label->layout->text);
        c.widget->setAccessibleName(NameFromLabel(text));
        // Lines after the first form the description, joined by spaces. A label "Rate:\r\nper
        // year" gives the name "Rate" and the description "per year".
        description = LabelLines(text).mid(1).join(QChar(' '));
      }
    }
    // These run after the label, so a row's own accessibleName and description override what the
    // label gave.
    if (row.accessibleName) c.widget->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.description) description = QString::fromUtf8(row.description);
    if (!description.isEmpty()) c.widget->setAccessibleDescription(description);
  }
}

void ChainInReadingOrder(std::vector<PlacedControl> controls) {
  // The vector is taken by value, so erasing the controls without Tab focus leaves the caller's
  // list intact.
  std::erase_if(controls, [](const PlacedControl& c) { return !(c.widget->focusPolicy() & Qt::TabFocus); });
  std::vector<const ControlSpec*> rows;
  for (const PlacedControl& c : controls) rows.push_back(c.layout);
  const std::vector<std::size_t> order = common::ReadingOrder(rows);
  // Each call links one consecutive pair, so n controls take n-1 calls.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(controls[order[i - 1]].widget, controls[order[i]].widget);
  }
}

}  // namespace tk::detail
