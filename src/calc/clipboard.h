#pragma once
// Copying out of the calculator's display and pasting a number into it, as
// pure functions over the display text. The texts are GBK with "\r\n" line
// breaks; the toolkit gives the clipboard the system's own line breaks.
#include <optional>
#include <string_view>

#include "calc/calculator.h"

// "复制结果": the number on the display's last line without what stands in
// front of it: the result mark of line 3 ("﹦", "≈"), or the operator or
// function and its brackets of line 2 (" ×(3.5)" gives "3.5"). nullopt when
// the last line holds no number ("错误").
std::optional<Text> ResultToCopy(std::string_view display);

// "复制全部": the display's lines as shown.
Text DisplayToCopy(std::string_view display);

// The number a pasted text holds: digits with at most one "." and at least
// one digit, with spaces, tabs and line breaks around it. nullopt for
// anything else: a sign, a letter, two numbers, an empty text.
std::optional<Text> PastedNumber(std::string_view text);

// Enters a pasted text as if its characters were typed one by one, through
// EnterOperand. False, with nothing changed, when the text is no number.
bool PasteNumber(CalcState& state, Text& display, std::string_view text, int piDigits);

// The keys of the keypad that work the clipboard. The calculator's key table
// leaves Insert (45) and the Menu key (93) free: Ctrl+Insert copies the
// result, Shift+Insert pastes, the Menu key opens the display's menu.
enum class ClipboardKey { None, CopyResult, Paste, Menu };
ClipboardKey ClipboardKeyOf(int key, int modifiers);
