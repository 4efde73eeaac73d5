#pragma once
// The calculator page: handlers of the keypad on MainWindow. The calculator's
// state is KeypadState together with the caption of 数据显示框.
#include "calc/calculator.h"
#include "config/settings.h"

// The keypad page's state: the calculator's (all fields 0 at start: Idle),
// and the settings whose RoundDigits and PiDigits it reads at each key.
struct KeypadPage {
  explicit KeypadPage(const Settings& read) : settings(read) {}
  CalcState KeypadState{};
  const Settings& settings;
};

// Binds the handlers the window design gives five keypad buttons.
void BindKeypadDesignHandlers(KeypadPage& page);
// Third start-up step: routes all keypad buttons to the shared handlers and
// puts the input focus on the keypad, so the keyboard works at once.
void WireKeypad();

// Click handlers shared through the redirections: each passes the tag of the
// button that was clicked, never its caption.
void EntryButtonClicked(KeypadPage& page);
void OperatorButtonClicked(KeypadPage& page);
void FunctionButtonClicked(KeypadPage& page);
// Click handlers of 清除按钮 and 删格按钮.
void ClearAll(KeypadPage& page);
void Backspace(KeypadPage& page);
// Key-down on any keypad button. Reads RoundDigits and PiDigits at each key.
// Beside the key table: Ctrl+Insert copies the result, Shift+Insert pastes,
// the Menu key opens the display's menu.
void CalculatorKeyDown(KeypadPage& page, int key, int modifiers);

// The display's menu (a right click on 数据显示框, or the Menu key):
// "复制结果", "复制全部", "粘贴". Copying a display without a number and
// pasting a text that is no number beep and change nothing.
void OpenDisplayMenu(KeypadPage& page);
void CopyResult();
void CopyDisplay();
void PasteNumber(KeypadPage& page);
