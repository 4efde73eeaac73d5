// The driver on the Qt toolkit, its second half: keys as the system routes
// them to windows, the frame of a window, list views, pictures, the pointer,
// links handed to the desktop, held keys and a watched progress bar.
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

using namespace ui::qtside;

namespace ui {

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

#include "driver_qt_windows.moc"
