#pragma once
// Drives the calculator engine by key sequences from a cleared state, for the
// engine's tests. Keys are written as the user sees them, separated by spaces:
//   digits and "." (several per token: "7.5"), π, the operators ﹢ — × ÷ ∧ √,
//   ﹦ ≈ …, the functions sin cos tan atn log exp 1/X, ← (backspace), AC.
// A Row gives the keys, the exact display text and the CalcState fields after
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "calc/calculator.h"
#include "core/gbk.h"
#include "core/number.h"

namespace calctest {

struct Calc {
  CalcState state;
  Text display = "0";
};

// Runs one key token; false when the token is not a key.
inline bool PressToken(Calc& c, const std::string& token, int roundDigits, int piDigits) {
  static const std::vector<std::string> binary = {"﹢", "—", "×", "÷", "∧", "√"};
  static const std::vector<std::string> completing = {"﹦", "≈", "…"};
  static const std::vector<std::string> functions = {"sin", "cos", "tan", "atn",
                                                     "log", "exp", "1/X"};
  for (const auto& op : binary) {
    if (token == op) {
      ApplyBinaryOperator(c.state, c.display, Gbk(" " + op));
      return true;
    }
  }
  for (const auto& op : completing) {
    if (token == op) {
      ApplyFunctionKey(c.state, c.display, Gbk(" " + op), roundDigits);
      return true;
    }
  }
  for (const auto& f : functions) {
    if (token == f) {
      ApplyFunctionKey(c.state, c.display, f, roundDigits);
      return true;
    }
  }
  if (token == "←") {
    Backspace(c.state, c.display);
    return true;
  }
  if (token == "AC") {
    ClearAll(c.state, c.display);
    return true;
  }
  if (token == "π") {
    EnterOperand(c.state, c.display, Gbk("π"), piDigits);
    return true;
  }
  if (token.find_first_not_of("0123456789.") != std::string::npos) return false;
  for (char ch : token) EnterOperand(c.state, c.display, std::string(1, ch), piDigits);
  return true;
}

inline Calc RunKeys(const std::string& keys, int roundDigits = 2, int piDigits = 11) {
  Calc c;
  ClearAll(c.state, c.display);
  std::istringstream in(keys);
  std::string token;
  while (in >> token) {
    if (!PressToken(c, token, roundDigits, piDigits)) {
      ADD_FAILURE() << "not a key: " << token;
      break;
    }
  }
  return c;
}

inline std::string Mode(const CalcState& s) {
  std::string mode;
  auto flag = [&](std::int32_t value, const char* name) {
    if (value == 0) return;
    if (!mode.empty()) mode += "+";
    mode += value == 1 ? name : std::string(name) + "=" + std::to_string(value);
  };
  flag(s.operatorPending, "P");
  flag(s.enteringFirst, "E");
  flag(s.resultShown, "R");
  return mode.empty() ? "Idle" : mode;
}

// Compares the display byte for byte and says where it differs.
inline ::testing::AssertionResult SameDisplay(const Text& got, const Text& want) {
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "display\n   got: \"" << Utf8FromGbk(got) << "\"  [" << HexBytes(got) << "]"
         << "\n  want: \"" << Utf8FromGbk(want) << "\"  [" << HexBytes(want) << "]";
}

struct Row {
  const char* keys;
  const char* display;  // UTF-8 source text, compared after conversion to GBK
  const char* mode;     // "Idle", "E", "P", "R", "P+R", "E+R"
  // The three numbers as NumberToText shows them.
  const char* first;
  const char* second;
  const char* result;
  int roundDigits = 2;
  int piDigits = 11;
};

inline void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("keys \"") + row.keys + "\" RoundDigits " +
                 std::to_string(row.roundDigits) + " PiDigits " + std::to_string(row.piDigits));
    const Calc c = RunKeys(row.keys, row.roundDigits, row.piDigits);
    EXPECT_TRUE(SameDisplay(c.display, Gbk(row.display)));
    EXPECT_EQ(Mode(c.state), row.mode);
    EXPECT_EQ(NumberToText(c.state.firstOperand), row.first) << "firstOperand";
    EXPECT_EQ(NumberToText(c.state.secondOperand), row.second) << "secondOperand";
    EXPECT_EQ(NumberToText(c.state.result), row.result) << "result";
  }
}

}  // namespace calctest
