// The program frame: the application object, the event loop, modal windows
// and the way out of the process.
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "toolkit/common/exit_routine.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/icon_pixels.h"
#include "toolkit/qt/state.h"

namespace tk {

using detail::FindWindow;
using detail::S;
using detail::Window;

void Initialise(int& argc, char** argv) {
  if (!qApp) S().ownApp = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationName(QStringLiteral("qinghe-calculator"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationVersion(QStringLiteral(QH_VERSION));
  detail::InstallWindowRoles();
  // The interface is Chinese whatever the system's language: Qt's own
  // texts (the edit boxes' context menus) in Chinese too. Reading the
  // translation file takes well under a millisecond.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
  // The default GUI font of the design is 宋体 at 12 pixels.
  detail::InstallFontSubstitutes();
  QFont font = QApplication::font();
  font.setFamilies(detail::DefaultFamilies());
  font.setPixelSize(12);
  QApplication::setFont(font);
  QIcon icon;
  for (int i = 0; i < detail::kWindowIconCount; ++i) {
    const detail::IconPixels& each = detail::kWindowIcons[i];
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(each.pixels), each.size, each.size,
                                             QImage::Format_ARGB32)));
  }
  QApplication::setWindowIcon(icon);
}

void CreateWindow(const WindowSpec& layout) {
  BuildWindow(layout);
  ShowWindow(layout.name);
}

void BuildWindow(const WindowSpec& layout) { detail::Build(layout, nullptr); }

void ShowWindow(const char* window) {
  if (Window* w = FindWindow(window)) detail::Show(w);
}

int RunEventLoop() {
  if (S().open.empty()) return 0;
  S().inMainLoop = true;
  QApplication::exec();
  S().inMainLoop = false;
  return 0;
}

void Finalise() {
  while (!S().open.empty()) delete S().open.back();
  for (auto& w : S().closed) delete w.data();
  S().closed.clear();
  delete S().ownApp;
  S().ownApp = nullptr;
}

void OpenModal(const WindowSpec& layout, const std::function<void()>& setup) {
  if (FindWindow(layout.name)) return;
  // Owned by the first open window, so it takes no taskbar button of its own.
  QWidget* owner = S().open.empty() ? nullptr : S().open.front();
  QPointer<Window> w = detail::Build(layout, owner);
  if (setup) setup();
  if (w.isNull() || w->closed) return;
  w->setWindowModality(Qt::ApplicationModal);
  detail::Show(w);
  QEventLoop loop;
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec();
}

void EndProgram(int code) {
  common::RunExitRoutineOnce();
  std::fflush(nullptr);
  // Straight out: the program ends from inside a handler, with windows and
  // the event loop still on the stack, which must not be unwound or
  // destroyed behind it.
  std::_Exit(code);
}

}  // namespace tk
