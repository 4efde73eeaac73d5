// The calculator engine: function keys, remainder, equals and approximately,
// the error line, and the operands following the display, by key sequences
// (calc_keys.h).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "calc/calc_keys.h"

namespace {

using namespace calctest;

TEST(CalcEngine, UnaryFunctions) {
  CheckRows({
      {"30 sin", "30\r\nsin(30)\r\n﹦0.499999999987", "R", "30", "0", "0.499999999987"},
      {"90 sin", "90\r\nsin(90)\r\n﹦1", "R", "90", "0", "1"},
      {"60 cos", "60\r\ncos(60)\r\n﹦0.5000000000259", "R", "60", "0", "0.5000000000259"},
      {"45 tan", "45\r\ntan(45)\r\n﹦0.9999999999551", "R", "45", "0", "0.9999999999551"},
      {"1 atn", "1\r\natn(1)\r\n﹦0.7853981633974", "R", "1", "0", "0.7853981633974"},
      {"10 log", "10\r\nlog(10)\r\n﹦2.302585092994", "R", "10", "0", "2.302585092994"},
      {"1 exp", "1\r\nexp(1)\r\n﹦2.718281828459", "R", "1", "0", "2.718281828459"},
      {"4 1/X", "4\r\n 1/(4)\r\n﹦0.25", "R", "4", "0", "0.25"},
      {"30 sin sin", "0.499999999987\r\nsin(0.499999999987)\r\n﹦0.008726535497898", "R",
       "0.499999999987", "0", "0.008726535497898"},
      {"4 1/X 1/X", "0.25\r\n 1/(0.25)\r\n﹦4", "R", "0.25", "0", "4"},
      // The argument is shown in the program's number format.
      {"007.50 exp", "7.5\r\nexp(7.5)\r\n﹦1808.042414456", "R", "7.5", "0", "1808.042414456"},
      // The short π leaves tiny values where 0 might be expected.
      {"180 sin", "180\r\nsin(180)\r\n﹦8.979318433952e-011", "R", "180", "0",
       "8.979318433952e-011"},
      {"90 cos", "90\r\ncos(90)\r\n﹦4.489659216976e-011", "R", "90", "0",
       "4.489659216976e-011"},
      // Degrees whose 13th digit depends on the last bits of the function
      // (the texts of the correctly rounded values).
      {"0 — 72582 ﹦ sin", "-72582\r\nsin(-72582)\r\n﹦0.6691305794513", "R", "-72582", "72582",
       "0.6691305794513"},
      {"0 — 47585 ﹦ cos", "-47585\r\ncos(-47585)\r\n﹦0.4226182832544", "R", "-47585", "47585",
       "0.4226182832544"},
      {"0 — 12492 ﹦ tan", "-12492\r\ntan(-12492)\r\n﹦-3.077683471916", "R", "-12492", "12492",
       "-3.077683471916"},
      {"0.0000002 1/X", "2e-007\r\n 1/(2e-007)\r\n﹦5000000", "R", "2e-007", "0", "5000000"},
      // After an infinity the reciprocal is 0.
      {"1 ÷ 0 ﹦ 1/X", "1.#INF\r\n 1/(1.#INF)\r\n﹦0", "R", "1.#INF", "0", "0"},
  });
}

TEST(CalcEngine, FunctionKeysInIdleDoNothing) {
  for (const char* key : {"sin", "cos", "tan", "atn", "log", "exp", "1/X", "…"}) {
    CheckRows({{key, "0", "Idle", "0", "0", "0"}});
  }
}

TEST(CalcEngine, FunctionsWhileAnOperatorIsPending) {
  CheckRows({
      // The function applies to the first operand; the typed second operand
      // stays in CalcState but leaves the display.
      {"5 ﹢ 3 sin", "5\r\nsin(5)\r\n﹦0.08715574274517", "P+R", "5", "3", "0.08715574274517"},
      {"5 × sin", "5\r\nsin(5)\r\n﹦0.08715574274517", "P+R", "5", "0", "0.08715574274517"},
      {"5 × sin sin", "5\r\nsin(5)\r\n﹦0.08715574274517", "P+R", "5", "0", "0.08715574274517"},
      {"5 × cos", "5\r\ncos(5)\r\n﹦0.996194698092", "P+R", "5", "0", "0.996194698092"},
      {"5 × tan", "5\r\ntan(5)\r\n﹦0.08748866352341", "P+R", "5", "0", "0.08748866352341"},
      // In the combined state digits edit the function's argument text...
      {"5 × sin 3", "5\r\nsin(53)", "P+R", "5", "53", "0.08715574274517"},
      // ...which ﹦ ignores: it evaluates the function of the first operand.
      {"5 × sin 3 ﹦", "5\r\nsin(53)\r\n﹦0.08715574274517", "R", "5", "53",
       "0.08715574274517"},
      // The function name is no operator, so the new one computes nothing.
      {"5 × sin ﹢", "5\r\n ﹢(0)", "P+R", "5", "0", "0.08715574274517"},
      {"5 × sin ﹢ 2 ﹦", "5\r\n ﹢(2)\r\n﹦7", "R", "5", "2", "7"},
      {"5 × sin ←", "5\r\nsin(0)", "P+R", "5", "0", "0.08715574274517"},
      {"5 × sin ← ←", "5", "E+R", "5", "0", "0.08715574274517"},
      {"5 × sin ← ← 2", "52", "E+R", "52", "0", "0.08715574274517"},
      {"5 × sin ← ← ﹢", "5\r\n ﹢(0)", "P+R", "5", "0", "0.08715574274517"},
      {"5 × sin atn", "5\r\natn(5)\r\n﹦1.373400766945", "R", "5", "0", "1.373400766945"},
      {"5 × sin ≈", "5\r\nsin(5)\r\n≈0.09", "R", "5", "0", "0.09"},
      {"5 × 1/X", "5\r\n 1/(5)\r\n﹦0.2", "R", "5", "0", "0.2"},
      {"5 × sin 1/X", "5\r\n 1/(5)\r\n﹦0.2", "R", "5", "0", "0.2"},
  });
}

TEST(CalcEngine, RemainderKey) {
  CheckRows({
      {"7 ÷ 2 …", "7\r\n ÷(2)\r\n﹦3……1", "R", "7", "2", "3.5"},
      {"7 ÷ 2 ﹦ …", "7\r\n ÷(2)\r\n﹦3……1", "R", "7", "2", "3.5"},
      {"0 — 7 ÷ 2 …", "-7\r\n ÷(2)\r\n﹦-3……-1", "R", "-7", "2", "-3.5"},
      {"7.5 ÷ 2 …", "7.5\r\n ÷(2)\r\n﹦3……1.5", "R", "7.5", "2", "3.75"},
      {"7.50 ÷ 2.0 …", "7.5\r\n ÷(2)\r\n﹦3……1.5", "R", "7.5", "2", "3.75"},
      {"1 ÷ 3 ﹦ …", "1\r\n ÷(3)\r\n﹦0……1", "R", "1", "3", "0.3333333333333"},
      {"0.3 1/X …", "0.3\r\n 1/(0.3)\r\n﹦3……0.1", "R", "0.3", "0", "3.333333333333"},
      {"7 × 2 …", "7\r\n ×(2)", "P", "7", "2", "0"},
      {"7 …", "7", "E", "7", "0", "0"},
      {"30 sin …", "30\r\nsin(30)\r\n﹦0.499999999987", "R", "30", "0", "0.499999999987"},
      // The divisor must be larger than 1e-7.
      {"1 ÷ 0.0000001 …", "1\r\n ÷(0.0000001)\r\n错误", "P", "1", "1e-007", "0"},
      {"1 ÷ 0.0000002 …", "1\r\n ÷(2e-007)\r\n﹦5000000……4.525188817411e-017", "R", "1",
       "2e-007", "5000000"},
      {"7 ÷ …", "7\r\n ÷(0)\r\n错误", "P", "7", "0", "0"},
      {"7 ÷ 0 …", "7\r\n ÷(0)\r\n错误", "P", "7", "0", "0"},
      {"7 ÷ 0 ﹦ …", "7\r\n ÷(0)\r\n错误", "R", "7", "0", "1.#INF"},
  });
}

TEST(CalcEngine, EqualsAndApproximately) {
  CheckRows({
      {"12 ÷ 5 ﹦", "12\r\n ÷(5)\r\n﹦2.4", "R", "12", "5", "2.4"},
      {"12 ÷ 5 ≈", "12\r\n ÷(5)\r\n≈2.40", "R", "12", "5", "2.4"},
      {"1 ÷ 3 ﹦", "1\r\n ÷(3)\r\n﹦0.3333333333333", "R", "1", "3", "0.3333333333333"},
      {"1 ÷ 3 ≈", "1\r\n ÷(3)\r\n≈0.33", "R", "1", "3", "0.33"},
      {"7 × 6 ≈", "7\r\n ×(6)\r\n≈42.00", "R", "7", "6", "42"},
      {"7 ∧ 2 ≈", "7\r\n ∧(2)\r\n≈49.00", "R", "7", "2", "49"},
      {"2 ∧ 10 ﹦", "2\r\n ∧(10)\r\n﹦1024", "R", "2", "10", "1024"},
      {"8 √ 3 ﹦", "8\r\n √(3)\r\n﹦2", "R", "8", "3", "2"},
      {"12 — 20 ﹦", "12\r\n —(20)\r\n﹦-8", "R", "12", "20", "-8"},
      {"0.1 ﹢ 0.2 ﹦", "0.1\r\n ﹢(0.2)\r\n﹦0.3", "R", "0.1", "0.2", "0.3"},
      {"5 ﹦", "5\r\n\r\n﹦5", "R", "5", "0", "5"},
      {"5 ﹦ ﹦", "5\r\n\r\n﹦5", "R", "5", "0", "5"},
      {"﹦", "0\r\n\r\n﹦0", "R", "0", "0", "0"},
      {"12 ÷ 5 ﹦ ﹦", "12\r\n ÷(5)\r\n﹦2.4", "R", "12", "5", "2.4"},
      {"1 ÷ 3 ﹦ ≈", "1\r\n ÷(3)\r\n≈0.33", "R", "1", "3", "0.33"},
      {"1 ÷ 0 ﹦", "1\r\n ÷(0)\r\n错误", "R", "1", "0", "1.#INF"},
      {"1 ÷ 0 ≈", "1\r\n ÷(0)\r\n错误", "R", "1", "0", "1.#INF"},
      {"0 ÷ 0 ﹦", "0\r\n ÷(0)\r\n错误", "R", "0", "0", "-1.#IND"},
      {"8 √ 0 ﹦", "8\r\n √(0)\r\n错误", "R", "8", "0", "1.#INF"},
      {"30 sin ≈", "30\r\nsin(30)\r\n≈0.50", "R", "30", "0", "0.5"},
      {"30 sin ﹦", "30\r\nsin(30)\r\n﹦0.499999999987", "R", "30", "0", "0.499999999987"},
      {"4 1/X ﹦", "4\r\n 1/(4)\r\n﹦0.25", "R", "4", "0", "0.25"},
      {"4 1/X ≈", "4\r\n 1/(4)\r\n≈0.25", "R", "4", "0", "0.25"},
      {"6 ≈", "6\r\n\r\n≈6.00", "R", "6", "0", "6"},
      {"0 — 0.5 ≈", "0\r\n —(0.5)\r\n≈-0.50", "R", "0", "0.5", "-0.5"},
      {"1234 × 1 ≈", "1234\r\n ×(1)\r\n≈1200", "R", "1234", "1", "1200", -2},
      {"5 ÷ 2 ≈", "5\r\n ÷(2)\r\n≈3", "R", "5", "2", "3", 0},
  });
}

TEST(CalcEngine, ApproximatelyPadsToRoundDigits) {
  CheckRows({
      {"0.1 ﹢ 0.2 ≈", "0.1\r\n ﹢(0.2)\r\n≈0.3000000000", "R", "0.1", "0.2", "0.3", 10},
      {"123456.123456789 ≈", "123456.123456789\r\n\r\n≈123456.1234568000", "R",
       "123456.1234568", "0", "123456.1234568", 10},
      {"0.000001 ≈", "0.000001\r\n\r\n≈0.000", "R", "1e-006", "0", "0", 3},
      {"2 ÷ 3 ≈", "2\r\n ÷(3)\r\n≈0.6666666667", "R", "2", "3", "0.6666666667", 10},
      {"2 ÷ 3 ≈", "2\r\n ÷(3)\r\n≈0.667", "R", "2", "3", "0.667", 3},
      {"2 ÷ 3 ≈", "2\r\n ÷(3)\r\n≈1", "R", "2", "3", "1", 0},
      {"2 ÷ 3 ≈", "2\r\n ÷(3)\r\n≈0", "R", "2", "3", "0", -2},
      {"1250 ≈", "1250\r\n\r\n≈1300", "R", "1250", "0", "1300", -2},
      {"1250 ≈", "1250\r\n\r\n≈1250.000", "R", "1250", "0", "1250", 3},
      {"1.005 ≈", "1.005\r\n\r\n≈1.01", "R", "1.005", "0", "1.01", 2},
      {"99.995 ≈", "99.995\r\n\r\n≈100.00", "R", "99.995", "0", "100", 2},
      {"5 ÷ 0 ≈", "5\r\n ÷(0)\r\n错误", "R", "5", "0", "1.#INF", 3},
  });
}

TEST(CalcEngine, ApproximatelyWritesAnExponentFormUnpadded) {
  // Line 3 always shows the value kept in result, also in exponent form, so
  // the next operator carries the right number.
  CheckRows({
      {"123456789 × 1000000 ≈", "123456789\r\n ×(1000000)\r\n≈1.23456789e+014", "R",
       "123456789", "1000000", "1.23456789e+014"},
      {"123456789 × 1000000 ≈ ×", "1.23456789e+014\r\n ×(0)", "P", "1.23456789e+014", "0", "0"},
      {"123456789 × 1000000 ≈ × 2 ﹦", "1.23456789e+014\r\n ×(2)\r\n﹦2.46913578e+014", "R",
       "1.23456789e+014", "2", "2.46913578e+014"},
      {"0.00001 ≈", "0.00001\r\n\r\n≈1e-005", "R", "1e-005", "0", "1e-005", 10},
      {"0.00001 ≈ ﹢", "1e-005\r\n ﹢(0)", "P", "1e-005", "0", "0", 10},
      {"0.0000123456 ≈", "0.0000123456\r\n\r\n≈1.23e-005", "R", "1.23456e-005", "0", "1.23e-005",
       7},
      // After ﹦ had written a plain line 3, ≈ replaces it.
      {"123456789 × 1000000 ﹦ ≈", "123456789\r\n ×(1000000)\r\n≈1.23456789e+014", "R",
       "123456789", "1000000", "1.23456789e+014"},
  });
  // The exact double, not only its text.
  const Calc c = RunKeys("0.00001 ≈", 10);
  EXPECT_EQ(c.state.result, RoundNumber(0.00001, 10));
}

TEST(CalcEngine, ApproximatelyWithAbsurdRoundDigits) {
  // Settings typed on the settings page are not range-checked.
  const std::string ninetyNine(99, '0');
  CheckRows({{"0 ≈", ("0\r\n\r\n≈0." + ninetyNine).c_str(), "R", "0", "0", "0", 99}});
  // A huge count still pads, but only to a bounded width.
  Calc c = RunKeys("0 ≈", INT_MAX);
  const Text head = Gbk("0\r\n\r\n≈0.");
  ASSERT_EQ(c.display.substr(0, head.size()), head);
  EXPECT_EQ(c.display.size(), head.size() + 1000);
  EXPECT_EQ(c.display.find_first_not_of('0', head.size()), std::string::npos);
  // A count so large that 10^digits overflows ends in the error line.
  CheckRows({
      {"5 ≈", "5\r\n\r\n错误", "R", "5", "0", "-1.#IND", INT_MIN},
      {"5 ≈", "5\r\n\r\n错误", "R", "5", "0", "-1.#IND", INT_MAX},
  });
}

TEST(CalcEngine, ErrorLineInEveryMode) {
  CheckRows({
      // EnteringFirst: a refused reciprocal keeps the flags.
      {"0 1/X", "0\r\n 1/(0)\r\n错误", "E", "0", "0", "0"},
      {"0.0000001 1/X", "1e-007\r\n 1/(1e-007)\r\n错误", "E", "1e-007", "0", "0"},
      {"0 1/X 5", "5", "E", "5", "0", "0"},
      {"0 1/X .", "0.", "E", "0", "0", "0"},
      {"0 1/X ﹢", "0\r\n ﹢(0)", "P", "0", "0", "0"},
      // Backspace on a line 1 of "0" leaves the whole display as it is.
      {"0 1/X ←", "0\r\n 1/(0)\r\n错误", "E", "0", "0", "0"},
      {"0.0000001 1/X ←", "1e-00", "E", "1", "0", "0"},
      // OperatorPending.
      {"7 ÷ … 2", "7\r\n ÷(2)", "P", "7", "2", "0"},
      {"7 ÷ … ←", "7", "E", "7", "0", "0"},
      {"7 ÷ … ×", "7\r\n ×(0)", "P", "7", "0", "0"},
      {"0 ÷ 1/X", "0\r\n 1/(0)\r\n错误", "P", "0", "0", "0"},
      // Digits then edit the reciprocal's line; ﹦ refuses it again but shows
      // no error, since result is finite.
      {"0 ÷ 1/X 3", "0\r\n 1/(3)", "P", "0", "3", "0"},
      {"0 ÷ 1/X 3 ﹦", "0\r\n 1/(3)\r\n﹦0", "R", "0", "3", "0"},
      // ResultShown.
      {"0 log", "0\r\nlog(0)\r\n错误", "R", "0", "0", "-1.#INF"},
      {"0 — 1 ﹦ log", "-1\r\nlog(-1)\r\n错误", "R", "-1", "1", "-1.#IND"},
      {"800 exp", "800\r\nexp(800)\r\n错误", "R", "800", "0", "1.#INF"},
      {"1 ÷ 0 ﹦ ←", "0", "E", "0", "0", "0"},
      {"1 ÷ 0 ﹦ sin", "1.#INF\r\nsin(1.#INF)\r\n错误", "R", "1.#INF", "0", "1.#INF"},
      {"1 ÷ 0 ﹦ …", "1\r\n ÷(0)\r\n错误", "R", "1", "0", "1.#INF"},
      // A key that changes nothing still shows an earlier infinity as an error.
      {"9 ∧ 999 ﹢ sin 3", "1.#INF\r\nsin(1.#INF3)", "P+R", "1.#INF", "1", "1.#INF"},
      {"9 ∧ 999 ﹢ sin 3 …", "1.#INF\r\nsin(1.#INF3)\r\n错误", "P+R", "1.#INF", "1", "1.#INF"},
  });
  // A tag that is no key at all also ends in the error check.
  Calc c = RunKeys("9 ∧ 999 ﹢ sin 3");
  ApplyFunctionKey(c.state, c.display, "xyz", 2);
  EXPECT_TRUE(SameDisplay(c.display, Gbk("1.#INF\r\nsin(1.#INF3)\r\n错误")));
}

TEST(CalcEngine, OperandsFollowTheDisplay) {
  // After every step of a long session the stored operands equal the values
  // of what the display shows while they are typed.
  Calc c;
  ClearAll(c.state, c.display);
  const char* keys[] = {"1", "2", ".", "5", "×", "3", ".", "←", "4", "﹢", "π", "←", "←", "≈"};
  for (const char* key : keys) {
    ASSERT_TRUE(PressToken(c, key, 2, 11)) << key;
    if (c.state.enteringFirst == 1) {
      EXPECT_EQ(c.state.firstOperand, TextToNumber(DisplayLine(c.display, 1))) << key;
    }
    if (c.state.operatorPending == 1) {
      const Text line2 = DisplayLine(c.display, 2);
      EXPECT_EQ(c.state.secondOperand, TextToNumber(line2.substr(4, line2.size() - 5))) << key;
    }
  }
  // 12.5 × 34 ﹢ 3.141592653 ≈
  EXPECT_TRUE(SameDisplay(c.display, Gbk("425\r\n ﹢(3.141592653)\r\n≈428.14")));
}

}  // namespace
