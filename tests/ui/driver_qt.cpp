// The driver on the Qt toolkit: QtTest's mouse and key events sent to the
// real widgets, a US keyboard's keys turned into the Qt keys and texts X11
// delivers for them, the accessibility interface a screen reader reads.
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

namespace ui {
namespace {

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string U(const QString& text) { return text.toStdString(); }

QWidget* W(const char* window, const char* control) { return tk::ControlWidget(window, control); }

// A US keyboard's key as X11 hands it to Qt: the symbol it makes with the
// modifiers held, and its text.
struct QtKey {
  int key = 0;
  QString text;
  Qt::KeyboardModifiers modifiers;
};

QtKey Translate(int vk, Mods mods) {
  QtKey k;
  if (mods.ctrl) k.modifiers |= Qt::ControlModifier;
  if (mods.shift) k.modifiers |= Qt::ShiftModifier;
  if (mods.alt) k.modifiers |= Qt::AltModifier;
  auto plain = [&](char base, char shifted) {
    const char ch = mods.shift ? shifted : base;
    k.key = std::toupper(static_cast<unsigned char>(ch));
    if (!mods.ctrl && !mods.alt) k.text = QString(QChar(ch));
    // Ctrl with a letter types its control character, as X11 gives it.
    if (mods.ctrl && !mods.alt && std::isalpha(static_cast<unsigned char>(ch))) k.text = QString(QChar(k.key & 0x1F));
  };
  static const char kShiftedDigits[] = ")!@#$%^&*(";
  struct Punct {
    int vk;
    char base, shifted;
  };
  static const Punct kPunct[] = {{186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
                                 {190, '.', '>'}, {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'},
                                 {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}};
  if (vk >= '0' && vk <= '9') {
    plain(static_cast<char>(vk), kShiftedDigits[vk - '0']);
  } else if (vk >= 'A' && vk <= 'Z') {
    plain(static_cast<char>(std::tolower(vk)), static_cast<char>(vk));
  } else if (vk >= 0x60 && vk <= 0x6F) {  // the numeric keypad
    static const char kPad[] = "0123456789*+,-./";
    const char ch = kPad[vk - 0x60];
    k.key = ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0') : ch;
    k.text = QString(QChar(ch));
    k.modifiers |= Qt::KeypadModifier;
  } else if (vk >= 0x70 && vk <= 0x87) {
    k.key = Qt::Key_F1 + (vk - 0x70);
  } else {
    for (const Punct& p : kPunct) {
      if (p.vk == vk) plain(p.base, p.shifted);
    }
    struct Named {
      int vk, key;
      const char* text;
    };
    static const Named kNamed[] = {
        {8, Qt::Key_Backspace, "\b"}, {9, Qt::Key_Tab, "\t"},     {13, Qt::Key_Return, "\r"},
        {27, Qt::Key_Escape, "\x1b"}, {32, Qt::Key_Space, " "},   {33, Qt::Key_PageUp, ""},
        {34, Qt::Key_PageDown, ""},   {35, Qt::Key_End, ""},      {36, Qt::Key_Home, ""},
        {37, Qt::Key_Left, ""},       {38, Qt::Key_Up, ""},       {39, Qt::Key_Right, ""},
        {40, Qt::Key_Down, ""},       {45, Qt::Key_Insert, ""},   {46, Qt::Key_Delete, "\x7f"},
        {93, Qt::Key_Menu, ""},       {16, Qt::Key_Shift, ""},    {17, Qt::Key_Control, ""},
        {18, Qt::Key_Alt, ""},
    };
    for (const Named& n : kNamed) {
      if (n.vk != vk) continue;
      k.key = n.key;
      if (!mods.ctrl && !mods.alt) k.text = QString::fromLatin1(n.text);
    }
    if (vk == 13 && mods.keypad) {
      k.key = Qt::Key_Enter;
      k.modifiers |= Qt::KeypadModifier;
    }
    if (vk == 9 && mods.shift) k.key = Qt::Key_Backtab;
    if (vk == 16) k.modifiers |= Qt::ShiftModifier;
    if (vk == 17) k.modifiers |= Qt::ControlModifier;
    if (vk == 18) k.modifiers |= Qt::AltModifier;
  }
  return k;
}

void Send(QWidget* w, const QtKey& k) {
  QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
  QTest::sendKeyEvent(QTest::Release, w, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
}

bool GiveFocus(QWidget* w) {
  if (!w) return false;
  QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  return w->hasFocus();
}

// Each code point of a UTF-8 text, as a QString of its own.
QStringList CodePoints(const std::string& utf8) {
  QStringList out;
  const QString text = Q(utf8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
      out << text.mid(i, 2);
      ++i;
    } else {
      out << text.mid(i, 1);
    }
  }
  return out;
}

}  // namespace

void Start(int& argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tk::Initialise(argc, argv);
}

void Pump() {
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

bool WaitShown(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  if (!w) return false;
  QApplication::setActiveWindow(w);
  return QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
}

void CloseAndWait(const char* window) {
  tk::CloseWindow(window);
  while (tk::WindowWidget(window) != nullptr) QTest::qWait(5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Through the window, as the system delivers a click: Qt drops it while a
// modal window blocks the window, and gives none to a disabled control.
void Click(const char* window, const char* control) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top || !top->windowHandle()) return;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
  Pump();
}

void ClickTab(const char* window, int index) {
  QTabWidget* tabs = tk::TabWidget(window);
  if (!tabs) return;
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  Pump();
}

int ShownPage(const char* window) {
  QTabWidget* tabs = tk::TabWidget(window);
  return tabs ? tabs->currentIndex() : -1;
}

void Key(const char* window, const char* control, int vk, Mods mods) {
  QWidget* w = W(window, control);
  if (!GiveFocus(w)) ADD_FAILURE() << control << " cannot take the focus";
  if (!w) return;
  Send(w, Translate(vk, mods));
  Pump();
}

void TabKey(const char* /*window*/, bool back) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  Send(w, Translate(9, {.shift = back}));
  Pump();
}

void PlaceCaret(const char* window, const char* control, int position) {
  QWidget* w = W(window, control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(position < 0 ? int(e->text().size()) : position);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor caret = e->textCursor();
    if (position < 0) caret.movePosition(QTextCursor::End);
    else caret.setPosition(position);
    e->setTextCursor(caret);
  }
}

void Type(const char* window, const char* control, const std::string& utf8) {
  QWidget* w = W(window, control);
  if (!GiveFocus(w)) return;
  for (const QString& ch : CodePoints(utf8)) {
    if (ch == QStringLiteral("\b") || ch == QStringLiteral("\r")) {
      Send(w, Translate(ch == QStringLiteral("\b") ? 8 : 13, {}));
      continue;
    }
    const char16_t first = ch[0].unicode();
    const int key = first < 0x80 ? std::toupper(first) : Qt::Key_unknown;
    Send(w, QtKey{key, ch, first >= 'A' && first <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier});
  }
  Pump();
}

void InputMethod(const char* window, const char* control, const std::string& utf8) {
  QWidget* w = W(window, control);
  if (!GiveFocus(w)) return;
  for (const QString& ch : CodePoints(utf8)) {
    QInputMethodEvent e;
    e.setCommitString(ch);
    QApplication::sendEvent(w, &e);
  }
  Pump();
}

void Paste(const char* window, const char* control, const std::string& utf8) {
  PutOnClipboard(utf8);
  Key(window, control, 'V', {.ctrl = true});
}

void Choose(const char* window, const char* control, int index) {
  Key(window, control, 36);  // Home
  for (int i = 0; i < index; ++i) Key(window, control, 40);  // Down
}

std::string Shown(const char* window, const char* control) {
  QWidget* w = W(window, control);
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
  return w && w->isVisible();
}

bool Enabled(const char* window, const char* control) {
  QWidget* w = W(window, control);
  return w && w->isEnabled();
}

std::string Focused(const char* window) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* top = tk::WindowWidget(window);
  if (!focus || !top || focus->window() != top) return "";
  return U(focus->objectName());
}

std::string Caption(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  return w ? U(w->windowTitle()) : "";
}

Box ClientSize(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  return w ? Box{0, 0, w->width(), w->height()} : Box{};
}

Box Place(const char* window, const char* control) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top) return {};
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
  name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return U(name);
}

std::string ClipboardText() { return U(QApplication::clipboard()->text()); }

void PutOnClipboard(const std::string& utf8) { QApplication::clipboard()->setText(Q(utf8)); }

void ClearClipboard() { QApplication::clipboard()->clear(); }

std::string WithSystemLineBreaks(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

void RightClick(const char* window, const char* control, int x, int y) {
  QWidget* w = W(window, control);
  QWidget* top = tk::WindowWidget(window);
  if (!w || !top) return;
  const QPoint at = x < 0 ? w->rect().center() : QPoint(x, y);
  // Through the window, as the system delivers it: the window turns the
  // right button into the context-menu event.
  QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, w->mapTo(top, at));
  Pump();
}

Box ScreenPlace(const char* window, const char* control) {
  QWidget* w = W(window, control);
  if (!w) return {};
  const QPoint at = w->mapToGlobal(QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

Menu ChooseFromMenu(int index, const std::function<void()>& open) {
  Menu seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll.stop();
    seen.shown = true;
    seen.left = menu->pos().x();
    seen.top = menu->pos().y();
    for (QAction* a : menu->actions()) seen.items.push_back(U(a->text()));
    if (index < 0) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    for (int i = 0; i <= index; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start();
  open();
  poll.stop();
  Pump();
  return seen;
}

bool Screenshot(const char* window, const std::string& file) {
  QWidget* w = tk::WindowWidget(window);
  return w && w->grab().save(Q(file), "PNG");
}

void ClickIntoModal(const char* window, const char* control, const char* modal, std::function<void()> inside) {
  bool ran = false;
  auto poll = std::make_unique<QTimer>();
  QObject::connect(poll.get(), &QTimer::timeout, [&] {
    if (ran || !tk::WindowExists(modal)) return;
    ran = true;
    WaitShown(modal);
    inside();
    if (QWidget* left = tk::WindowWidget(modal)) left->close();
  });
  poll->start(10);
  QWidget* w = W(window, control);
  if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());  // returns once the modal has closed
  poll->stop();
  EXPECT_TRUE(ran) << modal << " never opened";
  Pump();
  EXPECT_FALSE(tk::WindowExists(modal));
}

// ----- The dialogs and the toolkit's windows: keys as the system routes
// them, the frame of a window, list views, pictures and pointers ---------

// Through the window, as the window system delivers a key: Qt hands it to
// the focus widget, or drops it while a modal window blocks the window.
void KeyToWindow(const char* window, int vk, Mods mods) {
  QWidget* w = tk::WindowWidget(window);
  if (!w || !w->windowHandle()) return;
  const QtKey k = Translate(vk, mods);
  QTest::sendKeyEvent(QTest::Press, w->windowHandle(), static_cast<Qt::Key>(k.key), k.text, k.modifiers);
  QTest::sendKeyEvent(QTest::Release, w->windowHandle(), static_cast<Qt::Key>(k.key), k.text, k.modifiers);
  Pump();
}

void ClickCloseBox(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  if (w && w->windowHandle()) w->windowHandle()->close();
  Pump();
}

Frame FrameOf(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  if (!w) return {};
  const Qt::WindowFlags flags = w->windowFlags();
  QWidget* modal = QApplication::activeModalWidget();
  const QRect outer = w->frameGeometry();
  return {.minimizeBox = flags.testFlag(Qt::WindowMinimizeButtonHint),
          .maximizeBox = flags.testFlag(Qt::WindowMaximizeButtonHint),
          .closeBox = flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowSystemMenuHint),
          .resizable = w->minimumSize() != w->maximumSize(),
          .takesInput = w->isEnabled() && (!modal || modal == w),
          .outer = {outer.x(), outer.y(), outer.width(), outer.height()}};
}

bool OwnedBy(const char* window, const char* owner) {
  QWidget* w = tk::WindowWidget(window);
  return w && w->windowType() == Qt::Dialog && w->parentWidget() && w->parentWidget() == tk::WindowWidget(owner);
}

Box WorkArea() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

std::vector<Column> ListColumns(const char* window, const char* control) {
  auto* view = qobject_cast<QTreeView*>(W(window, control));
  std::vector<Column> columns;
  if (!view) return columns;
  for (int c = 0; c < view->model()->columnCount(); ++c)
    columns.push_back({U(view->model()->headerData(c, Qt::Horizontal).toString()), view->header()->sectionSize(c)});
  return columns;
}

std::vector<std::vector<std::string>> ListRows(const char* window, const char* control) {
  auto* view = qobject_cast<QTreeView*>(W(window, control));
  std::vector<std::vector<std::string>> rows;
  if (!view) return rows;
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < model->columnCount(); ++c) rows.back().push_back(U(model->index(r, c).data().toString()));
  }
  return rows;
}

Box PictureSize(const char* window, const char* control) {
  auto* picture = qobject_cast<QLabel*>(W(window, control));
  if (!picture || picture->pixmap().isNull()) return {};
  return {0, 0, picture->pixmap().width(), picture->pixmap().height()};
}

bool ShowsHandPointer(const char* window, const char* control) {
  QWidget* w = W(window, control);
  return w && w->cursor().shape() == Qt::PointingHandCursor;
}

int ShownPosition(const char* window, const char* control) {
  auto* bar = qobject_cast<QProgressBar*>(W(window, control));
  return bar ? bar->value() : -1;
}

// ----- Links handed to the desktop ------------------------------------------

namespace {

// Qt hands a link to the handler registered for its scheme instead of the
// desktop.
class LinkCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> caught;
  size_t answered = 0;
 public slots:
  void Catch(const QUrl& url) { caught.push_back(U(url.toString())); }
};

LinkCatcher* gLinks = nullptr;
const char* const kLinkSchemes[] = {"mailto", "http", "https"};

}  // namespace

void CatchLinks() {
  StopCatchingLinks();
  gLinks = new LinkCatcher;
  for (const char* scheme : kLinkSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), gLinks, "Catch");
}

std::string NextCaughtLink() {
  if (!gLinks) return "<not catching links>";
  while (gLinks->caught.size() <= gLinks->answered) QTest::qWait(5);
  return gLinks->caught[gLinks->answered++];
}

void StopCatchingLinks() {
  if (!gLinks) return;
  for (const char* scheme : kLinkSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  delete gLinks;
  gLinks = nullptr;
}

}  // namespace ui

// ----- the window's design as it shows ------------------------------------

namespace ui {

ControlKind KindOf(const char* window, const char* control) {
  QWidget* w = W(window, control);
  if (!w) return ControlKind::None;
  if (qobject_cast<QLabel*>(w)) return ControlKind::Label;
  if (qobject_cast<QLineEdit*>(w)) return ControlKind::Edit;
  if (qobject_cast<QPlainTextEdit*>(w)) return ControlKind::MultiLineEdit;
  if (qobject_cast<QComboBox*>(w)) return ControlKind::Combo;
  if (auto* b = qobject_cast<QPushButton*>(w)) return b->isFlat() ? ControlKind::ColourButton : ControlKind::Button;
  if (qobject_cast<QProgressBar*>(w)) return ControlKind::ProgressBar;
  return ControlKind::Other;
}

std::string Tooltip(const char* window, const char* control) {
  QWidget* w = W(window, control);
  return w ? U(w->toolTip()) : "";
}

Box TabPlace(const char* window, int index) {
  QTabWidget* tabs = tk::TabWidget(window);
  QWidget* top = tk::WindowWidget(window);
  if (!tabs || !top) return {};
  const QRect r = tabs->tabBar()->tabRect(index);
  const QPoint at = tabs->tabBar()->mapTo(top, r.topLeft());
  return {at.x(), at.y(), r.width(), r.height()};
}

Picture Capture(const char* window) {
  QWidget* w = tk::WindowWidget(window);
  if (!w) return {};
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Picture out;
  out.width = image.width();
  out.height = image.height();
  out.rgb.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.rgb.push_back(image.pixel(x, y) & 0xFFFFFFu);
  }
  return out;
}

void Hover(const char* window, const char* control, bool inside) {
  QWidget* w = W(window, control);
  if (!w) return;
  if (inside) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent enter(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
    QApplication::sendEvent(w, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
  }
  Pump();
}

}  // namespace ui

// Picking from a drop-down list with the mouse, held keys and keys at the
// window, watching a progress bar: for the converter, the keypad's keyboard
// and the name score's count-up.
namespace ui {

void PickItem(const char* window, const char* control, int index) {
  auto* box = qobject_cast<QComboBox*>(W(window, control));
  if (!box || !box->isEnabled()) return;
  Key(window, control, 0x73);  // F4 opens the list
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitFor([&] { return view->isVisible(); })) {
    ADD_FAILURE() << control << ": the list did not open";
    return;
  }
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  if (!QTest::qWaitFor([&] { return !view->isVisible(); })) ADD_FAILURE() << control << ": the list stayed open";
  Pump();
}

// Through the window, as the platform hands a held key to Qt: every repeat
// is a release and a press marked as repeated.
void HoldKey(const char* window, const char* control, int vk, int repeats) {
  QWidget* w = W(window, control);
  if (!GiveFocus(w)) ADD_FAILURE() << control << " cannot take the focus";
  if (!w) return;
  const QtKey k = Translate(vk, {});
  QWindow* handle = w->window()->windowHandle();
  qt_handleKeyEvent(handle, QEvent::KeyPress, k.key, k.modifiers, k.text, false);
  for (int i = 0; i < repeats; ++i) {
    qt_handleKeyEvent(handle, QEvent::KeyRelease, k.key, k.modifiers, k.text, true);
    qt_handleKeyEvent(handle, QEvent::KeyPress, k.key, k.modifiers, k.text, true);
  }
  qt_handleKeyEvent(handle, QEvent::KeyRelease, k.key, k.modifiers, k.text, false);
  Pump();
}

void KeyToWindowItself(const char* window, int vk) {
  QWidget* top = tk::WindowWidget(window);
  if (!top) return;
  Send(top, Translate(vk, {}));
  Pump();
}

namespace {
QMetaObject::Connection gWatch;
}  // namespace

void WatchPosition(const char* window, const char* control, std::function<void(int position)> moved) {
  QObject::disconnect(gWatch);
  auto* bar = qobject_cast<QProgressBar*>(W(window, control));
  if (!bar || !moved) return;
  gWatch = QObject::connect(bar, &QProgressBar::valueChanged, [moved = std::move(moved)](int position) {
    moved(position);
  });
}

}  // namespace ui

#include "driver_qt.moc"
