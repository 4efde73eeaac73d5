#pragma once
// What the files of the Qt driver share: texts between UTF-8 and QString,
// the widget of a name, a US keyboard's keys as X11 gives them to Qt, and
// key events sent to a widget.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

#include "support/toolkit_qt.h"
#include "ui/driver.h"

namespace ui::qtside {

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
inline std::string U(const QString& text) { return text.toStdString(); }

inline QWidget* W(const char* window, const char* control) { return tk::ControlWidget(window, control); }

// A US keyboard's key as X11 hands it to Qt: the symbol it makes with the
// modifiers held, and its text.
struct QtKey {
  int key = 0;
  QString text;
  Qt::KeyboardModifiers modifiers;
};

QtKey Translate(int vk, Mods mods);
// A key press and release on the widget.
void Send(QWidget* w, const QtKey& k);
// Activates the widget's window and gives the widget the focus; whether it
// has it.
bool GiveFocus(QWidget* w);
// Each code point of a UTF-8 text, as a QString of its own.
QStringList CodePoints(const std::string& utf8);

}  // namespace ui::qtside
