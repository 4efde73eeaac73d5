// Bytes -> calculator key sequences: keypad buttons (by their tags) and
// key-downs with virtual-key codes, under any settings. No sequence may
// crash, end the program or leave more than three display lines.
//
// Input: byte 0 RoundDigits, byte 1 PiDigits (as signed bytes; 0x7F and 0x80
// stand for the largest and smallest 32-bit values, which the settings page
// accepts), then one action a byte; 'K' takes the next two bytes as a
// virtual-key code and a modifier sum; 'V' takes the next byte as a length n
// and pastes the n bytes after it (a refused paste changes nothing), and
// every step's display is copied: the result is a part of the display, and
// all of it is the display's lines.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/calculator.h"
#include "calc/clipboard.h"
#include "core/gbk.h"
#include "core/text.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

int Setting(std::uint8_t byte) {
  if (byte == 0x7F) return INT_MAX;
  if (byte == 0x80) return INT_MIN;
  return static_cast<std::int8_t>(byte);
}

enum class Group { Entry, Operator, Function, Clear, Back };

struct Action {
  char byte;
  Group group;
  const char* tag;  // UTF-8
};

constexpr Action kActions[] = {
    {'0', Group::Entry, "0"},      {'1', Group::Entry, "1"},      {'2', Group::Entry, "2"},
    {'3', Group::Entry, "3"},      {'4', Group::Entry, "4"},      {'5', Group::Entry, "5"},
    {'6', Group::Entry, "6"},      {'7', Group::Entry, "7"},      {'8', Group::Entry, "8"},
    {'9', Group::Entry, "9"},      {'.', Group::Entry, "."},      {'p', Group::Entry, "π"},
    {'+', Group::Operator, " ﹢"}, {'-', Group::Operator, " —"}, {'*', Group::Operator, " ×"},
    {'/', Group::Operator, " ÷"}, {'^', Group::Operator, " ∧"}, {'r', Group::Operator, " √"},
    {'=', Group::Function, " ﹦"}, {'~', Group::Function, " ≈"}, {'s', Group::Function, "sin"},
    {'o', Group::Function, "cos"}, {'t', Group::Function, "tan"}, {'a', Group::Function, "atn"},
    {'l', Group::Function, "log"}, {'e', Group::Function, "exp"}, {'i', Group::Function, "1/X"},
    {'%', Group::Function, " …"}, {'c', Group::Clear, ""},       {'<', Group::Back, ""},
};
constexpr std::size_t kActionCount = sizeof kActions / sizeof kActions[0];

const Action& ActionOf(std::uint8_t byte) {
  for (const Action& action : kActions)
    if (static_cast<std::uint8_t>(action.byte) == byte) return action;
  return kActions[byte % kActionCount];
}

// Lines as the calculator reads them back (DisplayLine): a line break is
// found only where a character starts, so a half character left by the
// backspace key takes the CR after it into its line.
int LineCount(const Text& display) { return static_cast<int>(SplitText(display, "\r\n").size()); }

bool SameNumber(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool SameState(const CalcState& a, const CalcState& b) {
  return a.operatorPending == b.operatorPending && a.enteringFirst == b.enteringFirst &&
         a.resultShown == b.resultShown && SameNumber(a.firstOperand, b.firstOperand) &&
         SameNumber(a.secondOperand, b.secondOperand) && SameNumber(a.result, b.result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int roundDigits = Setting(data[0]);
  const int piDigits = Setting(data[1]);
  CalcState state;
  Text display;
  ClearAll(state, display);
  for (std::size_t at = 2; at < size; ++at) {
    if (data[at] == 'V' && at + 1 < size) {
      const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
      const Text pasted(reinterpret_cast<const char*>(data + at + 2), n);
      const CalcState before = state;
      const Text shown = display;
      if (!PasteNumber(state, display, pasted, piDigits)) {
        Require(display == shown && SameState(state, before));
      }
      at += 1 + n;
    } else if (data[at] == 'K' && at + 2 < size) {
      HandleCalculatorKey(state, display, data[at + 1], data[at + 2] & 7, roundDigits, piDigits);
      at += 2;
    } else {
      const Action& action = ActionOf(data[at]);
      const std::string tag = Gbk(action.tag);
      switch (action.group) {
        case Group::Entry: EnterOperand(state, display, tag, piDigits); break;
        case Group::Operator: ApplyBinaryOperator(state, display, tag); break;
        case Group::Function: ApplyFunctionKey(state, display, tag, roundDigits); break;
        case Group::Clear: ClearAll(state, display); break;
        case Group::Back: Backspace(state, display); break;
      }
    }
    Require(LineCount(display) <= 3);
    if (const std::optional<Text> result = ResultToCopy(display)) {
      Require(display.find(*result) != std::string::npos);
    }
    const Text all = DisplayToCopy(display);
    Require(all == display || all + "\r\n" == display);
  }
  return 0;
}
