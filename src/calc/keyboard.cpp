// The calculator's keyboard: Windows virtual-key codes and the modifier sum
// to one calculator operation.
#include <iterator>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "core/gbk.h"

namespace {

// The keyboard of the calculator, one row per key or run of keys, in the
// order the rows are tried: the first row whose key and modifier rule match
// acts, so Shift+6 is power (row 5) before 6 is a digit (row 12).
enum class When { Always, CtrlAlone, NotCtrlAlone, ShiftAlone };
enum class Does { ClearAll, Backspace, Function, Operator, Operand };

struct KeyRow {
  int firstKey, lastKey;  // Windows virtual-key codes, both included
  When when;
  Does does;
  // The tag or key text passed on (UTF-8 source); nullptr: the key's own
  // character (the digits).
  const char* argument;
};

constexpr int kCtrl = 1, kShift = 2;

const KeyRow kKeyTable[] = {
    {27, 27, When::Always, Does::ClearAll, nullptr},          // Esc
    {8, 8, When::Always, Does::Backspace, nullptr},           // BackSpace
    {13, 13, When::CtrlAlone, Does::Function, " ≈"},          // Ctrl+Enter
    {187, 187, When::CtrlAlone, Does::Function, " ≈"},        // Ctrl+=
    {13, 13, When::NotCtrlAlone, Does::Function, " ﹦"},
    {187, 187, When::NotCtrlAlone, Does::Function, " ﹦"},
    {54, 54, When::ShiftAlone, Does::Operator, " ∧"},         // Shift+6: ^
    {55, 55, When::ShiftAlone, Does::Operator, " √"},         // Shift+7: &
    {107, 107, When::Always, Does::Operator, " ﹢"},           // keypad +
    {189, 189, When::Always, Does::Operator, " —"},           // -
    {106, 106, When::Always, Does::Operator, " ×"},           // keypad *
    {191, 191, When::Always, Does::Operator, " ÷"},           // /
    {80, 80, When::Always, Does::Operand, "π"},               // P
    {48, 57, When::Always, Does::Operand, nullptr},           // 0..9
    {190, 190, When::Always, Does::Operand, "."},
    {83, 83, When::Always, Does::Function, "sin"},            // S
    {67, 67, When::Always, Does::Function, "cos"},            // C
    {84, 84, When::Always, Does::Function, "tan"},            // T
    {65, 65, When::Always, Does::Function, "atn"},            // A
    {76, 76, When::Always, Does::Function, "log"},            // L
    {69, 69, When::Always, Does::Function, "exp"},            // E
    {220, 220, When::Always, Does::Function, " …"},           // backslash
    {186, 186, When::Always, Does::Function, "1/X"},          // ;
};

bool Applies(When when, int modifiers) {
  switch (when) {
    case When::Always: return true;
    case When::CtrlAlone: return modifiers == kCtrl;
    case When::NotCtrlAlone: return modifiers != kCtrl;
    case When::ShiftAlone: return modifiers == kShift;
  }
  return false;
}

// The GBK texts of the rows' arguments, converted once.
const Text& ArgumentText(std::size_t row) {
  static const std::vector<Text> texts = [] {
    std::vector<Text> t;
    for (const KeyRow& r : kKeyTable) t.push_back(r.argument != nullptr ? Gbk(r.argument) : Text());
    return t;
  }();
  return texts[row];
}

}  // namespace

void HandleCalculatorKey(CalcState& state, Text& display, int key, int modifiers,
                         int roundDigits, int piDigits) {
  for (std::size_t i = 0; i < std::size(kKeyTable); ++i) {
    const KeyRow& row = kKeyTable[i];
    if (key < row.firstKey || key > row.lastKey || !Applies(row.when, modifiers)) continue;
    const char digit = static_cast<char>(key);
    const std::string_view argument =
        row.argument != nullptr ? std::string_view(ArgumentText(i)) : std::string_view(&digit, 1);
    switch (row.does) {
      case Does::ClearAll: return ClearAll(state, display);
      case Does::Backspace: return Backspace(state, display);
      case Does::Function: return ApplyFunctionKey(state, display, argument, roundDigits);
      case Does::Operator: return ApplyBinaryOperator(state, display, argument);
      case Does::Operand: return EnterOperand(state, display, argument, piDigits);
    }
  }
}
