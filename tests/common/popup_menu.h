#pragma once
// The Qt pop-up menu a test opens: found while the call that opens it runs.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace qhtest {

// While `open` runs (it returns when a menu has closed), a timer waits for
// the pop-up menu and then does `act` with it. Answers whether a menu
// showed; `at` receives its top-left corner and `items` its texts.
inline bool WithMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& act,
                     QPoint* at = nullptr, QStringList* items = nullptr) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll.stop();
    shown = true;
    if (at) *at = menu->pos();
    if (items) {
      for (QAction* a : menu->actions()) *items << a->text();
    }
    act(menu);
  });
  poll.start();
  open();
  poll.stop();
  return shown;
}

// Clicks item `index` of an open menu.
inline void ClickItem(QMenu* menu, int index) {
  QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[index]).center());
}

}  // namespace qhtest
