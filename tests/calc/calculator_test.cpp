// The calculator engine: the display line, operand entry, backspace and the
// binary operators, by key sequences (calc_keys.h).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "calc/calc_keys.h"

namespace {

using namespace calctest;

TEST(CalcDisplay, DisplayLineSplitsAtCrLf) {
  struct {
    const char* text;
    int n;
    const char* want;
  } rows[] = {
      {"0", 1, "0"},
      {"0", 2, ""},
      {"5\r\n\r\n﹦5", 1, "5"},
      {"5\r\n\r\n﹦5", 2, ""},
      {"5\r\n\r\n﹦5", 3, "﹦5"},
      {"12\r\n ×(0)", 2, " ×(0)"},
      {"12\r\n ×(0)", 3, ""},
      {"", 1, ""},
      {"", 3, ""},
      {"a\r\n", 2, ""},
      {"a", 0, ""},
      {"a", -1, ""},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(SameDisplay(DisplayLine(Gbk(row.text), row.n), Gbk(row.want)))
        << "\"" << row.text << "\" line " << row.n;
  }
}

TEST(CalcDisplay, SymbolsAreTheGbkBytesOfTheKeypad) {
  // The tags compared on line 2 are these exact bytes.
  struct {
    const char* utf8;
    const char* hex;
  } rows[] = {
      {" ﹢", "20 A9 80"}, {" —", "20 A1 AA"}, {" ×", "20 A1 C1"}, {" ÷", "20 A1 C2"},
      {" ∧", "20 A1 C4"}, {" √", "20 A1 CC"}, {" ﹦", "20 A9 84"}, {" ≈", "20 A1 D6"},
      {" …", "20 A1 AD"}, {"π", "A6 D0"},      {"错误", "B4 ED CE F3"},
  };
  for (const auto& row : rows) EXPECT_EQ(HexBytes(Gbk(row.utf8)), row.hex) << row.utf8;
  // And the engine writes them: "7 ÷ 2 …" shows ÷ on line 2 and …… on line 3.
  const Calc c = RunKeys("7 ÷ 2 …");
  EXPECT_EQ(HexBytes(c.display), "37 0D 0A 20 A1 C2 28 32 29 0D 0A A9 84 33 A1 AD A1 AD 31");
}

TEST(CalcEngine, ClearAllFromEveryMode) {
  CheckRows({
      {"", "0", "Idle", "0", "0", "0"},
      {"AC", "0", "Idle", "0", "0", "0"},
      {"12.5 AC", "0", "Idle", "0", "0", "0"},
      {"12 × 3 AC", "0", "Idle", "0", "0", "0"},
      {"12 ÷ 5 ﹦ AC", "0", "Idle", "0", "0", "0"},
      {"1 ÷ 0 ﹦ AC", "0", "Idle", "0", "0", "0"},
      {"5 × sin AC", "0", "Idle", "0", "0", "0"},
      {"0 1/X AC", "0", "Idle", "0", "0", "0"},
  });
}

TEST(CalcEngine, FirstOperandEntry) {
  CheckRows({
      {"7", "7", "E", "7", "0", "0"},
      {"0", "0", "E", "0", "0", "0"},
      {"00", "0", "E", "0", "0", "0"},
      {".", "0.", "E", "0", "0", "0"},
      {"7.", "7.", "E", "7", "0", "0"},
      {"7..", "7.", "E", "7", "0", "0"},
      {"7.5", "7.5", "E", "7.5", "0", "0"},
      {"0.05", "0.05", "E", "0.05", "0", "0"},
      {"12 π", "3.14159265359", "E", "3.14159265359", "0", "0"},
      {"12345678901234567", "12345678901234567", "E", "1.234567890123e+016", "0", "0"},
  });
}

TEST(CalcEngine, PiKeyCutsToPiDigits) {
  CheckRows({
      {"π", "3.14159265359", "E", "3.14159265359", "0", "0", 2, 11},
      {"π", "3.1415", "E", "3.1415", "0", "0", 2, 4},
      {"π", "3.", "E", "3", "0", "0", 2, 0},
      {"π", "3.1", "E", "3.1", "0", "0", 2, 1},
      {"π", "3.1415926535", "E", "3.1415926535", "0", "0", 2, 10},
      {"π 9", "3.14159", "E", "3.14159", "0", "0", 2, 4},
      {"π .", "3.1415", "E", "3.1415", "0", "0", 2, 4},
      {"12 × 50 π", "12\r\n ×(3.14)", "P", "12", "3.14", "0", 2, 2},
      {"12 × π", "12\r\n ×(3.14159265359)", "P", "12", "3.14159265359", "0", 2, 11},
      // Settings typed on the settings page are not range-checked: the cut
      // still takes PiDigits + 2 bytes of the text, clipped at both ends.
      {"π", "3.14159265359", "E", "3.14159265359", "0", "0", 2, 99},
      {"π", "3.14159265359", "E", "3.14159265359", "0", "0", 2, INT_MAX},
      {"π", "3", "E", "3", "0", "0", 2, -1},
      {"π", "", "E", "0", "0", "0", 2, -2},
      {"π", "", "E", "0", "0", "0", 2, INT_MIN},
  });
}

TEST(CalcEngine, SecondOperandEntry) {
  CheckRows({
      {"12 × 5", "12\r\n ×(5)", "P", "12", "5", "0"},
      {"12 × 50", "12\r\n ×(50)", "P", "12", "50", "0"},
      {"12 × 0", "12\r\n ×(0)", "P", "12", "0", "0"},
      {"12 × 00", "12\r\n ×(0)", "P", "12", "0", "0"},
      {"12 × .", "12\r\n ×(0.)", "P", "12", "0", "0"},
      {"12 × .5", "12\r\n ×(0.5)", "P", "12", "0.5", "0"},
      {"12 × .5.", "12\r\n ×(0.5)", "P", "12", "0.5", "0"},
      {"12 × 05", "12\r\n ×(5)", "P", "12", "5", "0"},
  });
}

TEST(CalcEngine, EntryAfterAResultStartsAgain) {
  CheckRows({
      {"12 ÷ 5 ﹦ 7", "7", "E", "7", "0", "0"},
      {"12 ÷ 5 ﹦ .", "0.", "E", "0", "0", "0"},
      {"1 ÷ 0 ﹦ π", "3.14159265359", "E", "3.14159265359", "0", "0"},
      {"12 ÷ 5 ﹦ π", "3.14", "E", "3.14", "0", "0", 2, 2},
  });
}

TEST(CalcEngine, BackspaceTakesOffOneByte) {
  CheckRows({
      {"123 ←", "12", "E", "12", "0", "0"},
      {"1 ←", "0", "E", "0", "0", "0"},
      {"0 ←", "0", "E", "0", "0", "0"},
      {". ←", "0", "E", "0", "0", "0"},
      {"7.5 ←", "7.", "E", "7", "0", "0"},
      {"12 × 35 ←", "12\r\n ×(3)", "P", "12", "3", "0"},
      {"12 × 3 ←", "12\r\n ×(0)", "P", "12", "0", "0"},
      {"12 × . ←", "12\r\n ×(0)", "P", "12", "0", "0"},
      {"12 × ←", "12", "E", "12", "0", "0"},
      {"12 × ← ←", "1", "E", "1", "0", "0"},
      {"12 ÷ 5 ﹦ ←", "0", "E", "0", "0", "0"},
      {"←", "0", "Idle", "0", "0", "0"},
      // A chained value comes back to line 1; the exact double stays until
      // the line is edited.
      {"1 ÷ 3 × ←", "0.3333333333333", "E", "0.3333333333333", "0", "0"},
      {"1 ÷ 3 × ← 1", "0.33333333333331", "E", "0.3333333333333", "0", "0"},
      // An exponent form taken back to line 1 is edited as plain text.
      {"100000 × 10000000000 ﹢ ←", "1e+015", "E", "1e+015", "0", "0"},
      {"100000 × 10000000000 ﹢ ← 5", "1e+0155", "E", "1e+155", "0", "0"},
      {"100000 × 10000000000 ﹢ ← ← ←", "1e+0", "E", "1", "0", "0"},
  });
}

TEST(CalcEngine, BackspaceCutsThroughTwoByteCharacters) {
  // 7 ÷ 2 … gives "3……1" on line 3; an operator carries it to line 1 and
  // taking the operator back leaves it there to be edited byte by byte.
  Calc c = RunKeys("7 ÷ 2 … ﹢ ← 5");
  ASSERT_TRUE(SameDisplay(c.display, Gbk("3……15")));
  EXPECT_EQ(Mode(c.state), "E");
  EXPECT_EQ(c.state.firstOperand, 3);
  const Text dots = Gbk("……");  // A1 AD A1 AD
  const Text steps[] = {
      "3" + dots + "1", "3" + dots, "3" + dots.substr(0, 3), "3" + dots.substr(0, 2),
      "3" + dots.substr(0, 1), "3", "0", "0",
  };
  for (const Text& want : steps) {
    Backspace(c.state, c.display);
    EXPECT_TRUE(SameDisplay(c.display, want));
    EXPECT_EQ(c.state.firstOperand, want == "0" ? 0 : 3) << HexBytes(want);
    EXPECT_EQ(Mode(c.state), "E");
  }
  // A digit after a dangling lead byte joins it in the text; the value still
  // stops at the first character that is no part of a number.
  c = RunKeys("7 ÷ 2 … ﹢ ← ← ← ← ←");
  ASSERT_TRUE(SameDisplay(c.display, "3" + dots.substr(0, 1)));
  EnterOperand(c.state, c.display, "4", 11);
  EXPECT_TRUE(SameDisplay(c.display, "3" + dots.substr(0, 1) + "4"));
  EXPECT_EQ(c.state.firstOperand, 3);
}

TEST(CalcEngine, BinaryOperators) {
  CheckRows({
      {"﹢", "0\r\n ﹢(0)", "P", "0", "0", "0"},
      {"12 ×", "12\r\n ×(0)", "P", "12", "0", "0"},
      {"12 × ÷", "12\r\n ÷(0)", "P", "12", "0", "0"},
      {"12 × 3 ﹢", "36\r\n ﹢(0)", "P", "36", "0", "0"},
      {"12 × 3 ﹢ 4 —", "40\r\n —(0)", "P", "40", "0", "0"},
      {"7 ÷ 2 ﹢", "3.5\r\n ﹢(0)", "P", "3.5", "0", "0"},
      {"2 ∧ 10 ×", "1024\r\n ×(0)", "P", "1024", "0", "0"},
      {"8 √ 3 ﹢", "2\r\n ﹢(0)", "P", "2", "0", "0"},
      {"3 — 5 ﹢", "-2\r\n ﹢(0)", "P", "-2", "0", "0"},
      {"1 ÷ 0. ﹢", "1.#INF\r\n ﹢(0)", "P", "1.#INF", "0", "0"},
      {"0 ÷ 0. ﹢", "-1.#IND\r\n ﹢(0)", "P", "-1.#IND", "0", "0"},
      {"1 ÷ 0. ﹢ 2 ×", "1.#INF\r\n ×(0)", "P", "1.#INF", "0", "0"},
      // A root with the second operand typed as "0." is a power of +infinity.
      {"8 √ 0. ﹢", "1.#INF\r\n ﹢(0)", "P", "1.#INF", "0", "0"},
      {"0.5 √ 0. ﹢", "0\r\n ﹢(0)", "P", "0", "0", "0"},
      {"12 ÷ 5 ﹦ ×", "2.4\r\n ×(0)", "P", "2.4", "0", "0"},
      {"1 ÷ 3 ≈ ×", "0.33\r\n ×(0)", "P", "0.33", "0", "0"},
      {"1 ÷ 0 ﹦ ﹢", "0\r\n ﹢(0)", "P", "0", "0", "0"},
      {"7 ÷ 2 … ﹢", "3……1\r\n ﹢(0)", "P", "3", "0", "0"},
      {"2 ﹢ 3 ×", "5\r\n ×(0)", "P", "5", "0", "0"},
  });
}

TEST(CalcEngine, ChainsWorkLeftToRight) {
  CheckRows({
      {"2 ﹢ 3 × 4 ﹦", "5\r\n ×(4)\r\n﹦20", "R", "5", "4", "20"},
      {"5 × 0 ﹢ 1 ﹦", "5\r\n ﹢(1)\r\n﹦6", "R", "5", "1", "6"},
      {"5 × 0. ﹢", "0\r\n ﹢(0)", "P", "0", "0", "0"},
      // The carried result keeps only the 13 digits shown.
      {"1 ÷ 3 ﹦ × 3 ﹦", "0.3333333333333\r\n ×(3)\r\n﹦0.9999999999999", "R",
       "0.3333333333333", "3", "0.9999999999999"},
      {"1 ÷ 3 × 3 ﹦", "0.3333333333333\r\n ×(3)\r\n﹦1", "R", "0.3333333333333", "3", "1"},
      {"7 ∧ 2 ≈ × 2 ﹦", "49.00\r\n ×(2)\r\n﹦98", "R", "49", "2", "98"},
      {"1 ﹢ 2 ﹢ 3 ﹢ 4 ﹦", "6\r\n ﹢(4)\r\n﹦10", "R", "6", "4", "10"},
  });
}

}  // namespace
