// Services the program asks of the desktop: message boxes, the beep, sleeping,
// pumping events and opening links. Tests replace the first three through
// the service stand-ins of common/service_hooks.h.
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include "toolkit/common/service_hooks.h"
#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"

namespace tk {

void MessageBox(const std::string& gbkText, int kind, const std::string& gbkTitle) {
  if (common::MessageBoxHooked(gbkText, kind, gbkTitle)) return;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (kind) {
    case 16: icon = QMessageBox::Critical; break;
    case 32: icon = QMessageBox::Question; break;
    case 48: icon = QMessageBox::Warning; break;
    case 64: icon = QMessageBox::Information; break;
    default: break;
  }
  QMessageBox box(icon, detail::Shown(QStringFromGbk(gbkTitle)), detail::Shown(QStringFromGbk(gbkText)),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  // The program speaks Chinese whatever the system's language is.
  box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void Beep() {
  if (common::BeepHooked()) return;
  QApplication::beep();
}

void Sleep(int milliseconds) {
  milliseconds = common::SleepMilliseconds(milliseconds);
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QStringFromGbk(url), QUrl::TolerantMode));
}

}  // namespace tk
