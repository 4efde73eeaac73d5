// The driver on the Qt toolkit: QtTest's mouse and key events sent to the
// real widgets, a US keyboard's keys turned into the Qt keys and texts X11
// delivers for them (driver_qt_keyboard.cpp), the accessibility interface a
// screen reader reads. The windows, lists, links, pictures and the pointer:
// driver_qt_windows.cpp.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QtTest>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"
#include "ui/driver_qt.h"

namespace ui {

using namespace qtside;

void Start(int& argc, char** argv) {
  // The offscreen platform needs no display, so the tests run without one; a platform already
  // chosen in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tk::Initialise(argc, argv);
}

void Pump() {
  // A second round delivers the events that handlers in the first round posted.
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

bool WaitShown(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  if (!w) return false;
  // The window is activated by hand so that qWaitForWindowActive can succeed. True needs both the
  // exposure wait and the activation wait to succeed.
  QApplication::setActiveWindow(w);
  return QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
}

void CloseAndWait(const char* window) {
  tk::CloseWindow(window);
  while (tk::WindowWidget(window) != nullptr) QTest::qWait(5);
  // Widgets already handed to deleteLater are destroyed now, before the next step looks for
  // windows.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Through the window, as the system delivers a click: Qt drops it while a
// modal window blocks the window, and gives none to a disabled control.
void Click(const char* window, const char* control) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top || !top->windowHandle()) return;
  // The point is the control's centre mapped into the window. A control at (10,20) sized 80x30 has
  // the centre (39,14) of its own rect, which maps to (49,34). The click goes to the QWindow, so
  // Qt routes it as the platform would.
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
  Pump();
}

void ClickTab(const char* window, int index) {
  QTabWidget* tabs = tk::TabWidget(window);
  if (!tabs) return;
  QTabBar* bar = tabs->tabBar();
  // The tab bar itself is clicked, at the centre of the tab's rectangle.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  Pump();
}

int ShownPage(const char* window) {
  QTabWidget* tabs = tk::TabWidget(window);
  // -1 when the window has no tab widget; QTabWidget also answers -1 when it holds no tabs.
  return tabs ? tabs->currentIndex() : -1;
}

void Key(const char* window, const char* control, int vk, Mods mods) {
  QWidget* w = W(window, control);
  // A focus failure is recorded, but the key is still sent, so the test sees what the control does
  // with it.
  if (!GiveFocus(w)) ADD_FAILURE() << control << " cannot take the focus";
  if (!w) return;
  // Translate gives the key, text and modifiers X11 would deliver; Send presses and releases that
  // key on the widget.
  Send(w, Translate(vk, mods));
  Pump();
}

void TabKey(const char* /*window*/, bool back) {
  // The key goes to whichever widget has the focus now.
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  // 9 is Tab; with Shift, Translate makes it Qt::Key_Backtab.
  Send(w, Translate(9, {.shift = back}));
  Pump();
}

void PlaceCaret(const char* window, const char* control, int position) {
  QWidget* w = W(window, control);
  // A negative position puts the caret after the last character: for "abc", -1 gives 3. A widget
  // of neither type is left as it is.
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(position < 0 ? int(e->text().size()) : position);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor caret = e->textCursor();
    // End lies after the last character, the same place a negative position gives the line edit.
    if (position < 0) caret.movePosition(QTextCursor::End);
    else caret.setPosition(position);
    e->setTextCursor(caret);
  }
}

void Type(const char* window, const char* control, const std::string& utf8) {
  QWidget* w = W(window, control);
  // Unlike Key, nothing is typed and nothing is reported when the focus cannot be taken.
  if (!GiveFocus(w)) return;
  // Each code point is sent in an event of its own; one outside the BMP arrives as both of its
  // surrogates together.
  for (const QString& ch : CodePoints(utf8)) {
    if (ch == QStringLiteral("\b") || ch == QStringLiteral("\r")) {
      // Backspace and carriage return go through Translate as vk 8 and 13, to get Key_Backspace
      // and Key_Return with their texts.
      Send(w, Translate(ch == QStringLiteral("\b") ? 8 : 13, {}));
      continue;
    }
    const char16_t first = ch[0].unicode();
    // For ASCII the key is the upper-case character code, which is Qt's key code for printable
    // ASCII: 'a' gives 65, Qt::Key_A. Any other character is sent as Key_unknown with only its
    // text.
    const int key = first < 0x80 ? std::toupper(first) : Qt::Key_unknown;
    // Only capital letters carry Shift; a shifted symbol such as '!' is sent without it.
    Send(w, QtKey{key, ch, first >= 'A' && first <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier});
  }
  Pump();
}

void InputMethod(const char* window, const char* control, const std::string& utf8) {
  QWidget* w = W(window, control);
  if (!GiveFocus(w)) return;
  for (const QString& ch : CodePoints(utf8)) {
    QInputMethodEvent e;
    // Each code point is committed as a finished input-method string, with no key event at all.
    e.setCommitString(ch);
    QApplication::sendEvent(w, &e);
  }
  Pump();
}

void Paste(const char* window, const char* control, const std::string& utf8) {
  PutOnClipboard(utf8);
  // Ctrl+V goes through Key, so the widget's own paste shortcut reads the clipboard.
  Key(window, control, 'V', {.ctrl = true});
}

void Choose(const char* window, const char* control, int index) {
  // Home, then one Down for each step: index 2 sends Home, Down, Down.
  Key(window, control, 36);  // Home
  for (int i = 0; i < index; ++i) Key(window, control, 40);  // Down
}

std::string Shown(const char* window, const char* control) {
  QWidget* w = W(window, control);
  // Distinct markers tell a missing control apart from a widget that has no text.
  if (!w) return "<no control>";
  if (auto* e = qobject_cast<QLineEdit*>(w)) return U(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return U(e->toPlainText());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return U(b->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return U(l->text());
  if (auto* c = qobject_cast<QComboBox*>(w)) return U(c->currentText());
  return "<no text>";
}

std::string ShownItem(const char* window, const char* control, int index) {
  auto* c = qobject_cast<QComboBox*>(W(window, control));
  return c ? U(c->itemText(index)) : "<no list>";
}

bool Visible(const char* window, const char* control) {
  QWidget* w = W(window, control);
  // isVisible is also false when any ancestor is hidden.
  return w && w->isVisible();
}

bool Enabled(const char* window, const char* control) {
  QWidget* w = W(window, control);
  // isEnabled is also false when an ancestor is disabled.
  return w && w->isEnabled();
}

std::string Focused(const char* window) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* top = tk::WindowWidget(window);
  // Empty when the focus lies in another window, so a focus left in a dialog does not count for
  // its owner.
  if (!focus || !top || focus->window() != top) return "";
  return U(focus->objectName());
}

std::string Caption(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  return w ? U(w->windowTitle()) : "";
}

Box ClientSize(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  // Only the widget's size counts, without the window frame; the origin is always 0,0.
  return w ? Box{0, 0, w->width(), w->height()} : Box{};
}

Box Place(const char* window, const char* control) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top) return {};
  // Coordinates are relative to the top window: a control at (5,5) inside a group box at (10,40)
  // is at (15,45).
  const QPoint at = w->mapTo(top, QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

std::string TabTitle(const char* window, int index) {
  QTabWidget* tabs = tk::TabWidget(window);
  return tabs ? U(tabs->tabText(index)) : "";
}

std::string AccessibleName(const char* window, const char* control) {
  QWidget* w = W(window, control);
  QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  if (!iface) return "<no accessible>";
  QString name = iface->text(QAccessible::Name);
  // CR LF becomes LF, so a name compares the same whichever line break the widget's text uses.
  name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return U(name);
}

std::string ClipboardText() { return U(QApplication::clipboard()->text()); }

// The QString is built from UTF-8 through Q.
void PutOnClipboard(const std::string& utf8) { QApplication::clipboard()->setText(Q(utf8)); }

void ClearClipboard() { QApplication::clipboard()->clear(); }

std::string WithSystemLineBreaks(std::string text) {
  // Each CR LF loses its CR: "a\r\nb" becomes "a\nb". The search resumes at the same index, which
  // now holds the LF.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

void RightClick(const char* window, const char* control, int x, int y) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top) return;
  // A negative x means the control's centre; otherwise (x, y) are in the control's own
  // coordinates.
  const QPoint at = x < 0 ? w->rect().center() : QPoint(x, y);
  // Through the window, as the system delivers it: the window turns the
  // right button into the context-menu event.
  QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, w->mapTo(top, at));
  Pump();
}

Box ScreenPlace(const char* window, const char* control) {
  QWidget* w = W(window, control);
  if (!w) return {};
  // mapToGlobal gives screen coordinates, where Place gives coordinates relative to the window.
  const QPoint at = w->mapToGlobal(QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

Menu ChooseFromMenu(int index, const std::function<void()>& open) {
  Menu seen;
  QTimer poll;
  poll.setInterval(10);
  // The timer runs while open() is busy with the menu. Every 10 ms it checks for a visible pop-up
  // menu.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    // The timer is stopped first, so the menu is read and acted on only once.
    poll.stop();
    seen.shown = true;
    seen.left = menu->pos().x();
    seen.top = menu->pos().y();
    // Every action is listed, a separator too, as an empty text.
    for (QAction* a : menu->actions()) seen.items.push_back(U(a->text()));
    if (index < 0) {
      // A negative index closes the menu without choosing anything.
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    // The loop sends index + 1 Downs, so the first Down lands on item 0: index 0 is one Down, then
    // Return.
    for (int i = 0; i <= index; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start();
  open();
  // The stop matters when the menu never appeared; seen.shown then stays false.
  poll.stop();
  Pump();
  return seen;
}

bool Screenshot(const char* window, const std::string& file) {
  QWidget* w = tk::WindowWidget(window);
  // False for an unknown window, or when the PNG cannot be written.
  return w && w->grab().save(Q(file), "PNG");
}

void ClickIntoModal(const char* window, const char* control, const char* modal, std::function<void()> inside) {
  bool ran = false;
  auto poll = std::make_unique<QTimer>();
  QObject::connect(poll.get(), &QTimer::timeout, [&] {
    // ran keeps inside() to a single run, even if the timer fires again while inside() runs the
    // event loop.
    if (ran || !tk::WindowExists(modal)) return;
    ran = true;
    WaitShown(modal);
    inside();
    // A modal that inside() left open is closed, so the blocked click can return.
    if (QWidget* left = tk::WindowWidget(modal)) left->close();
  });
  poll->start(10);
  QWidget* w = W(window, control);
  if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());  // returns once the modal has closed
  poll->stop();
  // Both expectations are checked after the click has returned.
  EXPECT_TRUE(ran) << modal << " never opened";
  Pump();
  EXPECT_FALSE(tk::WindowExists(modal));
}

}  // namespace ui
