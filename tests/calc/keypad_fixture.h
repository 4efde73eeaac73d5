#pragma once
// The calculator page on the real MainWindow, opened by the program's own
// start-up steps, for the keypad's QtTest suites.
//
// A row starts from a state reached by running the engine over a key
// sequence, written as in the engine's tests: tokens separated by spaces,
// digits and "." (several per token), π, ﹢ — × ÷ ∧ √, ﹦ ≈ …, the function
// names and 1/X. Then one real event goes to a keypad button, and the whole
// display text must match byte for byte.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/hex_bytes.h"
#include "common/display_text.h"
#include "common/main_window_fixture.h"
#include "app/app.h"
#include "app/main_window.h"
#include "calc/keypad_page.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/toolkit_qt.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"

namespace keypadtest {

inline constexpr const char* kDisplay = "数据显示框";

inline constexpr const char* kKeypad[] = {
    "按钮0",      "按钮1",        "按钮2",        "按钮3",      "按钮4",        "按钮5",
    "按钮6",      "按钮7",        "按钮8",        "按钮9",      "小数点按钮",   "圆周率按钮",
    "加按钮",     "减按钮",       "乘按钮",       "除按钮",     "求n次乘方按钮", "求n次开方按钮",
    "等于按钮",   "约等于按钮",   "求余数按钮",   "求倒数按钮", "求正弦按钮",   "求余弦按钮",
    "求正切按钮", "求反正切按钮", "求自然对数按钮", "求反对数按钮", "清除按钮",   "删格按钮",
};

inline QWidget* Key(const char* name) { return tk::ControlWidget(kMainWindow, name); }

inline std::string DisplayText() { return tk::GetText(kMainWindow, kDisplay); }

// "" when the display holds `expectedUtf8`, else both texts with their bytes.
inline QString Difference(const std::string& expectedUtf8) {
  const std::string got = DisplayText();
  const std::string want = Gbk(expectedUtf8);
  if (got == want) return QString();
  return QString::fromStdString("\n    display  \"" + DisplayForMessage(got) + "\"  " + HexBytes(got) +
                                "\n    expected \"" + DisplayForMessage(want) + "\"  " + HexBytes(want));
}

// Runs one token of a key sequence on the engine; false when it is no key.
inline bool RunToken(Text& display, const std::string& token) {
  for (const char* op : {"﹢", "—", "×", "÷", "∧", "√"}) {
    if (token == op) {
      ApplyBinaryOperator(qhtest::TestProgram().keypad.KeypadState, display, Gbk(std::string(" ") + op));
      return true;
    }
  }
  for (const char* op : {"﹦", "≈", "…"}) {
    if (token == op) {
      ApplyFunctionKey(qhtest::TestProgram().keypad.KeypadState, display, Gbk(std::string(" ") + op), qhtest::TestProgram().settings.RoundDigits);
      return true;
    }
  }
  for (const char* f : {"sin", "cos", "tan", "atn", "log", "exp", "1/X"}) {
    if (token == f) {
      ApplyFunctionKey(qhtest::TestProgram().keypad.KeypadState, display, f, qhtest::TestProgram().settings.RoundDigits);
      return true;
    }
  }
  if (token == "π") {
    EnterOperand(qhtest::TestProgram().keypad.KeypadState, display, Gbk("π"), qhtest::TestProgram().settings.PiDigits);
    return true;
  }
  if (token.empty() || token.find_first_not_of("0123456789.") != std::string::npos) return false;
  for (char ch : token) EnterOperand(qhtest::TestProgram().keypad.KeypadState, display, std::string(1, ch), qhtest::TestProgram().settings.PiDigits);
  return true;
}

// Clears the calculator and brings it into the state after `keys`, on the
// window's display. False when the sequence holds an unknown token.
inline bool Reach(const std::string& keys) {
  Text display = DisplayText();
  ClearAll(qhtest::TestProgram().keypad.KeypadState, display);
  std::istringstream tokens(keys);
  std::string token;
  while (tokens >> token) {
    if (!RunToken(display, token)) return false;
  }
  tk::SetText(kMainWindow, kDisplay, display);
  return true;
}

inline bool SameState(const CalcState& a, const CalcState& b) {
  return a.operatorPending == b.operatorPending && a.enteringFirst == b.enteringFirst &&
         a.resultShown == b.resultShown && a.firstOperand == b.firstOperand &&
         a.secondOperand == b.secondOperand && a.result == b.result;
}

// Fails the running test with the byte difference of the display.
#define EXPECT_DISPLAY(text)                                  \
  do {                                                        \
    const QString difference_ = Difference(text);             \
    QVERIFY2(difference_.isEmpty(), qPrintable(difference_)); \
  } while (false)

inline bool Focus(const char* name) {
  QWidget* w = Key(name);
  if (!w) return false;
  w->setFocus(Qt::OtherFocusReason);
  return w->hasFocus();
}

// The start-up ends the program when config.ini is missing or malformed;
// here that must fail loudly instead of leaving with exit code 0. The exit
// routine also runs at the normal end of the process, which is no fault.
inline bool startingUp = false;

inline void ExitRoutine() {
  if (!startingUp) return;
  std::fputs("FAIL: the start-up steps ended the program (config.ini beside the test?)\n", stderr);
  std::_Exit(1);
}

class KeypadFixture {
 protected:
  QWidget* window_ = nullptr;
  std::vector<tk::MessageBoxRecord> boxes_;

  void Start(const char* program) {
    qhtest::InitialiseToolkit(program);
    tk::SetExitRoutine(&ExitRoutine);
    tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& r) { boxes_.push_back(r); });
  }

  // The window as the program opens it: built, bound, the start-up steps
  // run, shown. The calculator state is the one of a fresh process.
  void Open() {
    boxes_.clear();
    qhtest::TestProgram().keypad.KeypadState = CalcState{};
    startingUp = true;
    qhtest::OpenFreshMainWindow();
    startingUp = false;
    window_ = tk::WindowWidget(kMainWindow);
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QVERIFY2(boxes_.empty(), boxes_.empty() ? "" : Utf8FromGbk(boxes_[0].text).c_str());
    qhtest::TestProgram().settings.RoundDigits = 2;
    qhtest::TestProgram().settings.PiDigits = 11;
  }
};

}  // namespace keypadtest
