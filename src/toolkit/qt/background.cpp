// Work that must not hold up the windows: it runs on a thread of its own
// while a local event loop keeps the windows painting. Meanwhile the user's
// input is swallowed and the wait cursor shows.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <thread>

#include "toolkit/toolkit.h"

namespace tk {

namespace {

class SwallowInput : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
        event->ignore();  // an ignored close event keeps the window open
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void RunInBackground(const std::function<void()>& work) {
  SwallowInput swallow;
  qApp->installEventFilter(&swallow);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop loop;
  std::thread worker([&] {
    work();
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  QApplication::restoreOverrideCursor();
  qApp->removeEventFilter(&swallow);
}

}  // namespace tk
