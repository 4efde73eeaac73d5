// The pop-up menu and the system clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>

#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"

namespace tk {

// Returns the index of the chosen item. It returns -1 when the control is missing, the menu is
// dismissed, or the widget was destroyed while the menu was open.
int PopupMenu(const char* window, const char* control, const std::vector<std::string>& items) {
  detail::Control* c = detail::FindControl(window, control);
  if (!c) return -1;
  // The QPointer becomes null if the widget is deleted during menu.exec's event loop.
  QPointer<QWidget> widget(c->widget);
  QMenu menu(c->widget);
  std::vector<QAction*> actions;
  for (const std::string& item : items) actions.push_back(menu.addAction(QStringFromGbk(item)));
  // The menu opens at contextMenuAt when that is set, else under the control's bottom-left corner.
  const QPoint at = detail::S().contextMenuAt.value_or(c->widget->mapToGlobal(QPoint(0, c->widget->height())));
  QAction* chosen = menu.exec(at);
  if (!chosen || widget.isNull()) return -1;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == chosen) return static_cast<int>(i);
  }
  return -1;
}

std::string GetClipboardText() {
  QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  // The program's texts break lines with "\r\n", whatever the system does.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return GbkFromQString(text);
}

void SetClipboardText(const std::string& gbk) {
  QGuiApplication::clipboard()->setText(detail::Shown(QStringFromGbk(gbk)), QClipboard::Clipboard);
}

}  // namespace tk
