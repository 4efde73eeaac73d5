// A key to the display on the real MainWindow: from a key event sent to the
// focused keypad button to the display's new text, over a sequence of
// calculations typed on the keyboard.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/app.h"
#include "app/main_window.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"

namespace {

struct KeyStroke {
  int key;
  Qt::KeyboardModifiers modifiers;
};

// 12 × 3.5 ^ 2 ≈, 1/X, then AC: every kind of key the calculator takes.
const KeyStroke kSequence[] = {
    {Qt::Key_1, Qt::NoModifier},     {Qt::Key_2, Qt::NoModifier},
    {Qt::Key_Asterisk, Qt::KeypadModifier}, {Qt::Key_3, Qt::NoModifier},
    {Qt::Key_Period, Qt::NoModifier}, {Qt::Key_5, Qt::NoModifier},
    {Qt::Key_Equal, Qt::NoModifier}, {Qt::Key_AsciiCircum, Qt::ShiftModifier},
    {Qt::Key_2, Qt::NoModifier},     {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Semicolon, Qt::NoModifier}, {Qt::Key_S, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
};

}  // namespace

int main(int argc, char** argv) {
  tk::Initialise(argc, argv);
  static ProgramState state;
  OpenMainWindow(state);
  QWidget* window = tk::WindowWidget(kMainWindow);
  QApplication::processEvents();

  constexpr int kKeys = 10000;
  std::vector<double> micros;
  micros.reserve(kKeys);
  int changed = 0;
  for (int i = 0; i < kKeys; ++i) {
    const KeyStroke& stroke = kSequence[i % std::size(kSequence)];
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) focus = window;
    const std::string before = tk::GetText(kMainWindow, "数据显示框");
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers);
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(focus, &press);
    const std::string after = tk::GetText(kMainWindow, "数据显示框");
    const auto end = std::chrono::steady_clock::now();
    QApplication::sendEvent(focus, &release);
    changed += after != before;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (i % 64 == 0) QApplication::processEvents();  // paints, as a user's pauses allow
  }
  std::sort(micros.begin(), micros.end());
  std::printf("key_to_display keys=%d changed=%d median_us=%.1f p90_us=%.1f p99_us=%.1f max_us=%.1f\n",
              kKeys, changed, micros[kKeys / 2], micros[kKeys * 9 / 10], micros[kKeys * 99 / 100],
              micros.back());
  return changed > 0 ? 0 : 1;
}
