#pragma once
// The Qt toolkit's own records: one Window per open top-level window, one
// Control per row of its layout table, and the program-wide State; with the
// steps the files of this folder share. Only the files of this folder include
// this header.
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/common/dispatch.h"
#include "toolkit/qt/keymap.h"
#include "toolkit/toolkit.h"

class QApplication;

namespace tk::detail {

class GbkInputValidator;
class Window;

struct Control {
  std::string name;  // UTF-8 control name
  Kind kind = Kind::Label;
  int page = 0;
  Window* window = nullptr;
  QWidget* widget = nullptr;
  std::string tag;  // GBK
  common::Handlers handlers;
  // The bytes of the last text the program wrote, kept while the widget
  // still shows that text, so that reading it back gives exactly those
  // bytes even where GBK -> QString -> GBK would not (a cut double-byte
  // character, a lone "\r").
  std::optional<std::string> written;
  QString writtenShown;
  GbkInputValidator* validator = nullptr;
  // The font of a control on a page not yet shown, given to it when its page
  // first shows: a font is opened when a text is first laid out in it, and
  // the start-up needs only the faces of the first page.
  std::optional<QFont> pendingFont;

  ~Control();
};

class Window : public QWidget {
 public:
  Window(const WindowSpec& layout, QWidget* owner);
  ~Window() override;

  std::string name;
  bool escCloses = false;
  int busy = 0;  // handlers of this window running now
  bool closed = false;
  QTabWidget* tabs = nullptr;
  std::map<std::string, std::unique_ptr<Control>> controls;
  std::vector<Control*> order;
  // The control that last had the focus on each page, so that coming back to
  // a page gives the keyboard back to it (the keypad keeps working after a
  // visit to another page).
  std::map<int, QPointer<QWidget>> pageFocus;
  bool switchingPage = false;  // focus moves while pages are swapped are Qt's, not the user's

  void ShowPage(int index);
  void MarkClosed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

class EventBridge : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

struct State {
  QApplication* ownApp = nullptr;
  std::vector<Window*> open;
  std::vector<QPointer<Window>> closed;
  std::unordered_map<const QObject*, Control*> controlOf;
  EventBridge bridge;
  bool inMainLoop = false;
  bool replaying = false;
  bool sweepPending = false;
  // Where the right click that runs a context-menu handler was made.
  std::optional<QPoint> contextMenuAt;
};

// Lives until the process ends: windows and atexit routines may still look
// at it during shutdown.
State& S();

// ----- registry (registry.cpp) ------------------------------------------------

// The open window of that name; nullptr when there is none.
Window* FindWindow(const char* name);
// The control of an open window; nullptr when either is missing.
Control* FindControl(const char* window, const char* control);
// The control whose widget is `object`; nullptr for any other object.
Control* ControlOf(const QObject* object);
// Destroys the closed windows whose handlers have all returned, from the
// event loop.
void ScheduleSweep();

// ----- events (dispatch.cpp, common/dispatch.h) -------------------------------

using common::DispatchChanged;
using common::DispatchClick;
using common::DispatchContextMenu;
using common::DispatchKey;
using common::DispatchSelected;
using common::RunHandler;
// After each handler: a closed window is destroyed once its handlers have
// all returned.
void HandlerReturned(Window& w);

// ----- texts (properties.cpp) ---------------------------------------------------

// A design-time text of the tables (UTF-8).
QString DesignText(const char* utf8);
// A text as a widget shows it: "\r\n" line breaks become "\n".
QString Shown(QString text);
void WriteText(Control& c, const std::string& gbk);
std::string ReadText(const Control& c);

// ----- building (build.cpp) -----------------------------------------------------

// Creates a window and its controls from the table, without showing it.
Window* Build(const WindowSpec& layout, QWidget* owner);
// Shows a window centred on the screen with the focus on its first control
// that takes the focus.
void Show(Window* w);

}  // namespace tk::detail
