/*
 * Connects the keypad buttons, the keyboard and the display's menu on MainWindow to the
 * calculator's operations. Each handler reads 数据显示框's caption through OnDisplay, lets an operation
 * change a copy together with page.KeypadState, and writes the copy back only if it differs.
 * WireKeypad redirects most buttons onto five buttons whose handlers BindKeypadDesignHandlers
 * sets, and those handlers recover the clicked button from the event source's tag. The handlers
 * keep a reference to the page, so the KeypadPage must outlive the window's handlers.
 */
#include "calc/keypad_page.h"

#include <string>
#include <vector>

#include "calc/clipboard.h"
#include "calc/keypad_names.h"
#include "core/gbk.h"
#include "core/main_window_name.h"
#include "toolkit/toolkit.h"

namespace {

// Runs one calculator operation on the display's caption.
template <typename Operation>
void OnDisplay(Operation operation) {
  const Text before = tk::GetText(kMainWindow, kDisplay);
  Text display = before;
  operation(display);
  // Skipping an unchanged caption leaves the display untouched when a key or a paste has no
  // effect.
  if (display != before) tk::SetText(kMainWindow, kDisplay, display);
}

// The tag of the button the user acted on; under redirection the handler
// belongs to another button, but the event source is still the clicked one.
std::string SourceTag() { return tk::GetTag(kMainWindow, tk::EventSource().c_str()); }

}  // namespace

void CopyResult() {
  const std::optional<Text> result = ResultToCopy(tk::GetText(kMainWindow, kDisplay));
  // A display with no number gives a beep and leaves the clipboard as it was.
  if (result) tk::SetClipboardText(*result);
  else tk::Beep();
}

void CopyDisplay() { tk::SetClipboardText(DisplayToCopy(tk::GetText(kMainWindow, kDisplay))); }

void PasteNumber(KeypadPage& page) {
  const std::string pasted = tk::GetClipboardText();
  bool taken = false;
  // PasteNumber returns false without touching the display when the clipboard holds no number, so
  // OnDisplay then writes nothing.
  OnDisplay([&](Text& display) { taken = PasteNumber(page.KeypadState, display, pasted, page.settings.PiDigits); });
  if (!taken) tk::Beep();
}

void OpenDisplayMenu(KeypadPage& page) {
  static const std::vector<std::string> items = {Gbk("复制结果"), Gbk("复制全部"), Gbk("粘贴")};
  // The returned index follows the order of items; any other value, such as a dismissed menu, does
  // nothing.
  switch (tk::PopupMenu(kMainWindow, kDisplay, items)) {
    case 0: return CopyResult();
    case 1: return CopyDisplay();
    case 2: return PasteNumber(page);
    default: return;
  }
}

void EntryButtonClicked(KeypadPage& page) {
  const std::string tag = SourceTag();
  OnDisplay([&](Text& display) { EnterOperand(page.KeypadState, display, tag, page.settings.PiDigits); });
}

void OperatorButtonClicked(KeypadPage& page) {
  const std::string tag = SourceTag();
  OnDisplay([&](Text& display) { ApplyBinaryOperator(page.KeypadState, display, tag); });
}

void FunctionButtonClicked(KeypadPage& page) {
  const std::string tag = SourceTag();
  OnDisplay([&](Text& display) { ApplyFunctionKey(page.KeypadState, display, tag, page.settings.RoundDigits); });
}

void ClearAll(KeypadPage& page) {
  OnDisplay([&](Text& display) { ClearAll(page.KeypadState, display); });
}

void Backspace(KeypadPage& page) {
  OnDisplay([&](Text& display) { Backspace(page.KeypadState, display); });
}

void CalculatorKeyDown(KeypadPage& page, int key, int modifiers) {
  OnDisplay([&](Text& display) {
    HandleCalculatorKey(page.KeypadState, display, key, modifiers, page.settings.RoundDigits,
                        page.settings.PiDigits);
  });
  // Every key goes through the key table first; the table has no row for Insert (45) or the Menu
  // key (93), so those keys change nothing on the display before their clipboard action.
  switch (ClipboardKeyOf(key, modifiers)) {
    case ClipboardKey::CopyResult: return CopyResult();
    case ClipboardKey::Paste: return PasteNumber(page);
    case ClipboardKey::Menu: return OpenDisplayMenu(page);
    case ClipboardKey::None: return;
  }
}

void BindKeypadDesignHandlers(KeypadPage& page) {
  tk::OnClick(kMainWindow, kPointButton, [&page] { EntryButtonClicked(page); });
  tk::OnClick(kMainWindow, kAddButton, [&page] { OperatorButtonClicked(page); });
  tk::OnClick(kMainWindow, kEqualsButton, [&page] { FunctionButtonClicked(page); });
  tk::OnClick(kMainWindow, kClearButton, [&page] { ClearAll(page); });
  tk::OnClick(kMainWindow, kBackspaceButton, [&page] { Backspace(page); });
  // The key handler is bound to the same five buttons that receive the redirections, and
  // WireKeypad puts the focus on one of them.
  for (const char* button : {kPointButton, kAddButton, kEqualsButton, kClearButton, kBackspaceButton}) {
    tk::OnKeyDown(kMainWindow, button, [&page](int key, int modifiers) { CalculatorKeyDown(page, key, modifiers); });
  }
  tk::OnContextMenu(kMainWindow, kDisplay, [&page] { OpenDisplayMenu(page); });
}

void WireKeypad() {
  struct Redirection {
    const char* source;
    const char* target;
  };
  static const Redirection table[] = {
      {kButton0, kPointButton},            {kButton1, kPointButton},
      {kButton2, kPointButton},            {kButton3, kPointButton},
      {kButton4, kPointButton},            {kButton5, kPointButton},
      {kButton6, kPointButton},            {kButton7, kPointButton},
      {kButton8, kPointButton},            {kButton9, kPointButton},
      {kPiButton, kPointButton},           {kSubtractButton, kAddButton},
      {kMultiplyButton, kAddButton},       {kDivideButton, kAddButton},
      {kPowerButton, kAddButton},          {kRootButton, kAddButton},
      {kApproximateButton, kEqualsButton}, {kReciprocalButton, kEqualsButton},
      {kRemainderButton, kEqualsButton},   {kSineButton, kEqualsButton},
      {kTangentButton, kEqualsButton},     {kCosineButton, kEqualsButton},
      {kLogButton, kEqualsButton},         {kExpButton, kEqualsButton},
      {kArctangentButton, kEqualsButton},
  };
  // Each source button's clicks go to the handler of its target, while EventSource still names the
  // source button, which SourceTag relies on.
  for (const Redirection& r : table) tk::Redirect(kMainWindow, r.source, r.target);
  // Keys reach the calculator only through a focused keypad button.
  tk::SetFocus(kMainWindow, kEqualsButton);
}
