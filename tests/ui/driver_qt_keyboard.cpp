// The Qt driver's keyboard: Windows' key codes turned into the Qt keys,
// texts and modifiers X11 delivers for a US keyboard.
#include <QApplication>
#include <QtTest>

#include <cctype>

#include "ui/driver_qt.h"

namespace ui::qtside {

QtKey Translate(int vk, Mods mods) {
  QtKey k;
  if (mods.ctrl) k.modifiers |= Qt::ControlModifier;
  if (mods.shift) k.modifiers |= Qt::ShiftModifier;
  if (mods.alt) k.modifiers |= Qt::AltModifier;
  // The key is the upper case of the character made: Shift+1 gives '!', key 0x21 and text "!".
  // Ctrl or Alt drops the text, except Ctrl with a letter: Ctrl+A is key 65, and 65 & 0x1F gives
  // text "\x01".
  auto plain = [&](char base, char shifted) {
    const char ch = mods.shift ? shifted : base;
    k.key = std::toupper(static_cast<unsigned char>(ch));
    if (!mods.ctrl && !mods.alt) k.text = QString(QChar(ch));
    // Ctrl with a letter types its control character, as X11 gives it.
    if (mods.ctrl && !mods.alt && std::isalpha(static_cast<unsigned char>(ch))) k.text = QString(QChar(k.key & 0x1F));
  };
  // Indexed by the digit: Shift+2 gives '@'.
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
    // The vk is the capital letter; without Shift the lower-case letter is typed.
    plain(static_cast<char>(std::tolower(vk)), static_cast<char>(vk));
  } else if (vk >= 0x60 && vk <= 0x6F) {  // the numeric keypad
    static const char kPad[] = "0123456789*+,-./";
    // vk 0x60 to 0x69 are the digits; 0x6A onward follow the table, so 0x6B gives '+'. Shift has
    // no effect here, and the keypad keys keep their text even with Ctrl or Alt.
    const char ch = kPad[vk - 0x60];
    k.key = ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0') : ch;
    k.text = QString(QChar(ch));
    k.modifiers |= Qt::KeypadModifier;
  } else if (vk >= 0x70 && vk <= 0x87) {
    // 0x70 is F1 and 0x87 is F24; function keys carry no text.
    k.key = Qt::Key_F1 + (vk - 0x70);
  } else {
    // A vk found in neither table leaves key 0 with no text.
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
      // Ctrl or Alt drops the text, as for the printable keys.
      if (!mods.ctrl && !mods.alt) k.text = QString::fromLatin1(n.text);
    }
    // Return with mods.keypad is the keypad's Enter.
    if (vk == 13 && mods.keypad) {
      k.key = Qt::Key_Enter;
      k.modifiers |= Qt::KeypadModifier;
    }
    // Shift+Tab is reported as Backtab.
    if (vk == 9 && mods.shift) k.key = Qt::Key_Backtab;
    // Each modifier key carries its own modifier flag in its own events.
    if (vk == 16) k.modifiers |= Qt::ShiftModifier;
    if (vk == 17) k.modifiers |= Qt::ControlModifier;
    if (vk == 18) k.modifiers |= Qt::AltModifier;
  }
  return k;
}

void Send(QWidget* w, const QtKey& k) {
  QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
  // The release carries the same text and modifiers as the press.
  QTest::sendKeyEvent(QTest::Release, w, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
}

bool GiveFocus(QWidget* w) {
  if (!w) return false;
  QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::OtherFocusReason);
  // Events are processed so that the activation and the focus change take effect before hasFocus
  // is checked.
  QApplication::processEvents();
  return w->hasFocus();
}

QStringList CodePoints(const std::string& utf8) {
  QStringList out;
  const QString text = Q(utf8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate with a unit after it forms one entry with that unit: U+1F600 is two UTF-16
    // units and one entry. A lone surrogate at the end stands alone.
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
      out << text.mid(i, 2);
      ++i;
    } else {
      out << text.mid(i, 1);
    }
  }
  return out;
}

}  // namespace ui::qtside
