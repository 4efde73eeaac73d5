// The registry of open windows and their controls, and how a window closes:
// closed windows are destroyed once none of their handlers runs any more.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "toolkit/common/lookup.h"
#include "toolkit/qt/state.h"

namespace tk {
namespace detail {

State& S() {
  static State* state = new State;
  return *state;
}

Control::~Control() { S().controlOf.erase(widget); }

// ----- lookups ---------------------------------------------------------------

Window* FindWindow(const char* name) { return common::FindOpenWindow(S().open, name); }

Control* FindControl(const char* window, const char* control) {
  return common::FindOpenControl(S().open, window, control);
}

Control* ControlOf(const QObject* object) {
  auto it = S().controlOf.find(object);
  return it == S().controlOf.end() ? nullptr : it->second;
}

// ----- closing and destroying --------------------------------------------------

// Closed windows are destroyed from the event loop once none of their
// handlers is running any more: a handler that closes its own window, or a
// window closed while a handler pumps events, goes on running safely.
void Sweep() {
  S().sweepPending = false;
  auto& closed = S().closed;
  for (auto it = closed.begin(); it != closed.end();) {
    if (it->isNull()) {
      it = closed.erase(it);
    } else if ((*it)->busy == 0) {
      (*it)->deleteLater();
      it = closed.erase(it);
    } else {
      ++it;
    }
  }
}

void ScheduleSweep() {
  if (S().sweepPending || !qApp) return;
  S().sweepPending = true;
  QTimer::singleShot(0, qApp, &Sweep);
}

void Window::MarkClosed() {
  if (closed) return;
  closed = true;
  auto& open = S().open;
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  S().closed.emplace_back(this);
  ScheduleSweep();
  // The last window closing ends the program's event loop.
  if (open.empty() && S().inMainLoop) QCoreApplication::exit(0);
}

void Window::closeEvent(QCloseEvent* e) {
  e->accept();
  MarkClosed();
}

void Window::keyPressEvent(QKeyEvent* e) {
  if (escCloses && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  e->ignore();
}

Window::~Window() {
  // Controls go before their records, so no signal of a dying widget finds a
  // record that is already gone.
  for (Control* c : order) {
    delete c->widget;
    S().controlOf.erase(c->widget);
    c->widget = nullptr;
  }
  delete tabs;
  tabs = nullptr;
  auto& open = S().open;
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

}  // namespace detail

bool WindowExists(const char* window) { return detail::FindWindow(window) != nullptr; }

void CloseWindow(const char* window) {
  if (detail::Window* w = detail::FindWindow(window)) {
    w->MarkClosed();
    w->hide();
  }
}

}  // namespace tk
