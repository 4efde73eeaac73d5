#include "toolkit/qt/accessible.h"

#include <QLabel>
#include <algorithm>
#include <string_view>

namespace tk::detail {

namespace {

QStringList LabelLines(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown.split(QChar('\n'), Qt::SkipEmptyParts);
}

const PlacedControl* Find(const std::vector<PlacedControl>& controls, const char* name) {
  for (const PlacedControl& c : controls) {
    if (c.layout->name == std::string_view(name)) return &c;
  }
  return nullptr;
}

}  // namespace

QString NameFromLabel(const QString& labelText) {
  const QStringList lines = LabelLines(labelText);
  if (lines.isEmpty()) return QString();
  QString name = lines.front();
  // "进    率：" pads its two characters to the width of four.
  name.remove(QChar(' '));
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
        description = LabelLines(text).mid(1).join(QChar(' '));
      }
    }
    if (row.accessibleName) c.widget->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.description) description = QString::fromUtf8(row.description);
    if (!description.isEmpty()) c.widget->setAccessibleDescription(description);
  }
}

void ChainInReadingOrder(std::vector<PlacedControl> controls) {
  std::erase_if(controls, [](const PlacedControl& c) { return !(c.widget->focusPolicy() & Qt::TabFocus); });
  std::stable_sort(controls.begin(), controls.end(), [](const PlacedControl& a, const PlacedControl& b) {
    if (a.layout->page != b.layout->page) return a.layout->page < b.layout->page;
    return a.layout->top < b.layout->top;
  });
  // Rows: a control joins the row above while it starts before that row's
  // bottom edge.
  std::vector<int> rowOf(controls.size());
  int row = 0, rowBottom = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlSpec& c = *controls[i].layout;
    const bool newPage = i == 0 || controls[i - 1].layout->page != c.page;
    if (newPage || c.top >= rowBottom) {
      ++row;
      rowBottom = c.top + c.height;
    } else {
      rowBottom = std::max(rowBottom, c.top + c.height);
    }
    rowOf[i] = row;
  }
  std::vector<std::size_t> order(controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rowOf[a] != rowOf[b]) return rowOf[a] < rowOf[b];
    return controls[a].layout->left < controls[b].layout->left;
  });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(controls[order[i - 1]].widget, controls[order[i]].widget);
  }
}

}  // namespace tk::detail
