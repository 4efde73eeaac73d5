/*
 * Tests the numeric core. TextToNumber and TextToInteger read text the way atof and atol do,
 * including a D exponent and full-width GBK forms. NumberToInteger, RoundNumber, IntegerDivide,
 * Remainder, Power and the elementary functions are checked at edge values, mostly through
 * NumberToText. In the rows shown, that text keeps 13 significant digits, writes infinities as
 * 1.#INF and -1.#INF, and writes a not-a-number result as -1.#IND. One test switches the C locale
 * and checks that none of these results changes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "../common/exit_code.h"
#include "core/gbk.h"
#include "core/number.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberRow {
  const char* text;
  double value;
};

// Reading stops at the first byte that cannot continue a number, so the prefix counts: "12abc" is
// 12, "1,234" is 1 and "1.#INF" is 1. A dangling exponent is ignored ("1e+" is 1), hexadecimal is
// not read ("0x1A" is 0), a lone sign or dot is 0, overflow gives an infinity with its sign and
// underflow gives 0.
const NumberRow kNumberRows[] = {
    {"", 0},          {"  12.5", 12.5}, {"-3", -3},         {"+7", 7},
    {"2.7", 2.7},     {".5", 0.5},      {"5.", 5},          {"1.5E-2", 0.015},
    {"2d2", 200},     {"2D-1", 0.2},    {"1e", 1},          {"1e+", 1},
    {"12abc", 12},    {"1,234", 1},     {"abc", 0},         {"0x1A", 0},
    {"1.#INF", 1},    {"-1.#IND", -1},  {"1e400", kInf},    {"-1e400", -kInf},
    {"1e-400", 0},    {"   ", 0},       {"-", 0},           {".", 0},
    {"\t\n\v\f\r 8", 8}, {"1.2.3", 1.2}, {"3……1", 3},      {"1e+0155", 1e155},
    {"4.9e-324", 4.9e-324}, {"0.000000000000000000001", 1e-21},
    {"1e99999999999999999999", kInf},   {"0e999999", 0},
};

// Infinities are compared for exact equality. Every finite expectation gets the four-ulp tolerance
// of EXPECT_DOUBLE_EQ.
void ExpectSameNumber(double got, double want, const std::string& label) {
  if (std::isinf(want)) {
    EXPECT_EQ(got, want) << label;
  } else {
    EXPECT_DOUBLE_EQ(got, want) << label;
  }
}

TEST(TextToNumber, ReadsLikeAtofWithTheDExponent) {
  for (const auto& row : kNumberRows) ExpectSameNumber(TextToNumber(row.text), row.value, row.text);
}

// Full-width digits, signs, point, E and the ideographic space read like their ASCII forms. The
// dash "—" is no minus sign, so "—5" is 0 and "5—3" stops at 5. Any other symbol before the digits
// also gives 0.
TEST(TextToNumber, FullWidthFormsAreNormalised) {
  struct Row {
    const char* utf8;
    double value;
  } rows[] = {
      {"３．５", 3.5},   {"－２", -2},  {"＋１Ｅ２", 100}, {"　７", 7},
      {"１ｅ１", 10},    {"—5", 0},     {"5—3", 5},       {"☆1", 0},
  };
  for (const auto& row : rows) ExpectSameNumber(TextToNumber(Gbk(row.utf8)), row.value, row.utf8);
}

// Reading stops at the point ("2.7" is 2) and wraps modulo 2^32. For example, 2147483648 becomes
// -2147483648, 4294967297 minus 2^32 leaves 1, and -2147483649 becomes 2147483647.
TEST(TextToInteger, ReadsLikeAtolWrappingAt32Bits) {
  struct Row {
    std::string text;
    std::int32_t value;
  } rows[] = {
      {"2.7", 2},          {"abc", 0},       {"-3", -3},          {" 42", 42},
      {Gbk("１２"), 12},   {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},       {"4294967297", 1},   {"-2147483649", 2147483647},
      {"007", 7},          {"1-2", 1},       {"-", 0},            {"", 0},   {"+5", 5},
  };
  for (const auto& row : rows) EXPECT_EQ(TextToInteger(row.text), row.value) << row.text;
}

// Truncates toward zero and keeps the low 32 bits: 3000000000 minus 2^32 gives -1294967296, and
// 4294967297.9 truncates to 4294967297, which gives 1. Infinities, NaN and magnitudes such as 1e20
// or 2^63 give 0.
TEST(NumberToInteger, TruncatesAndKeepsTheLow32Bits) {
  struct Row {
    double value;
    std::int32_t want;
  } rows[] = {
      {2.7, 2},   {-2.7, -2},        {-0.5, 0},
      {3000000000.0, -1294967296},   {1e20, 0},  {kInf, 0},  {-kInf, 0},
      {std::nan(""), 0},             {IndefiniteNaN(), 0},
      {4294967297.9, 1},             {-9223372036854775808.0, 0},  {9223372036854775808.0, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(NumberToInteger(row.value), row.want) << row.value;
}

// Each locale is skipped when setlocale cannot install it. The "C" locale is restored before the
// possible skip, so later tests run unaffected. The test skips only when no locale at all could be
// installed.
TEST(Numbers, NoResultDependsOnTheCLocale) {
  // German writes a decimal comma; Chinese uses the GBK code page on Windows.
  // The names are those of glibc and then of the Windows C runtime.
  struct Locale {
    const char* name;
    bool decimalComma;
  } locales[] = {
      {"de_DE.UTF-8", true},  {"de_DE.utf8", true},  {"German_Germany.1252", true},
      {"zh_CN.UTF-8", false}, {"zh_CN.utf8", false}, {"Chinese_China.936", false},
  };
  int switched = 0;
  for (const Locale& locale : locales) {
    const char* name = locale.name;
    if (!std::setlocale(LC_ALL, name)) continue;
    ++switched;
    // The switch took hold: the C library itself now reads and writes numbers
    // the German way.
    if (locale.decimalComma) {
      // German locales must really report a decimal comma, so the checks below run against a C
      // library that would itself misread "12.5".
      EXPECT_STREQ(std::localeconv()->decimal_point, ",") << name;
    }
    EXPECT_EQ(TextToNumber("12.5"), 12.5) << name;
    // The comma ends the number even where the locale writes a decimal comma.
    EXPECT_EQ(TextToNumber("1,5"), 1) << name;
    EXPECT_EQ(NumberToText(1234.5), "1234.5") << name;
    EXPECT_EQ(NumberToText(1.0 / 3), "0.3333333333333") << name;
    // Small values take exponent form with a three-digit exponent.
    EXPECT_EQ(NumberToText(1.5e-7), "1.5e-007") << name;
    EXPECT_EQ(IntegerToText(-1234567), "-1234567") << name;
    EXPECT_EQ(TextToInteger("1234567"), 1234567) << name;
  }
  std::setlocale(LC_ALL, "C");
  if (switched == 0) GTEST_SKIP() << "no German or Chinese locale installed";
}

// Halves round away from zero, and a small nudge lets 0.4999999999995 reach 1 while
// 0.4999999999985 stays 0. It also makes 2.675 and 1.005, which no double holds exactly, round up.
// Negative digits round to tens, hundreds or thousands, as when 1234.5678 at -2 gives 1200.
TEST(RoundNumber, HalfAwayFromZeroWithTheSmallNudge) {
  struct Row {
    double x;
    int digits;
    const char* text;
  } rows[] = {
      {2.5, 0, "3"},          {-2.5, 0, "-3"},         {0.125, 2, "0.13"},    {-0.125, 2, "-0.13"},
      {2.675, 2, "2.68"},     {1.005, 2, "1.01"},      {99.995, 2, "100"},    {1.0 / 3, 2, "0.33"},
      {3.14159265359, 4, "3.1416"},                    {0.4999999999995, 0, "1"},
      {0.4999999999985, 0, "0"},                       {1234.5678, -2, "1200"},
      {1250, -2, "1300"},     {-1250, -2, "-1300"},    {123456.789, -3, "123000"},
      {0, 5, "0"},            {0.1 + 0.2, 10, "0.3"},  {0.000001, 3, "0"},
      {5, -2147483647 - 1, "-1.#IND"},                     {kInf, 2, "1.#INF"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NumberToText(RoundNumber(row.x, row.digits)), row.text) << row.x << " to " << row.digits;
  }
  EXPECT_TRUE(std::isnan(RoundNumber(5, 2147483647)));  // 10^digits overflows: no number comes out
}

// The quotient is truncated toward zero, and the remainder takes the dividend's sign as fmod does.
// So -7 by 2 gives -3 and -1, and 7 by -2 gives -3 and 1. In the last row the quotient overflows
// to infinity.
TEST(IntegerDivideAndRemainder, TruncatedQuotientAndFmodRemainder) {
  struct Row {
    double x, y, quotient, remainder;
  } rows[] = {
      {7, 2, 3, 1},    {-7, 2, -3, -1},   {7, -2, -3, 1},   {7.5, 2, 3, 1.5},
      {7, 0.5, 14, 0}, {5.5, 1.5, 3, 1},  {1e300, 1e-10, kInf, std::fmod(1e300, 1e-10)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IntegerDivide(row.x, row.y), row.quotient) << row.x << " / " << row.y;
    EXPECT_EQ(Remainder(row.x, row.y), row.remainder) << row.x << " % " << row.y;
  }
}

using IntegerDivideDeathTest = ::testing::Test;

// The empty pattern matches any output, so only the exit status is checked. IntegerDivide ends the
// program for a zero of either sign and for NaN; Remainder is checked with both zeros.
TEST(IntegerDivideDeathTest, AZeroDivisorEndsTheProgram) {
  const std::string divide = "\xB2\xBB\xC4\xDC\xD5\xFB\xB3\xFD\xD3\xDA\xC1\xE3";  // 不能整除于零
  EXPECT_EQ(Gbk("不能整除于零"), divide);
  EXPECT_EXIT(IntegerDivide(7, 0), ExitedWithMinusOne(), "");
  EXPECT_EXIT(IntegerDivide(7, -0.0), ExitedWithMinusOne(), "");
  EXPECT_EXIT(IntegerDivide(7, std::nan("")), ExitedWithMinusOne(), "");
  EXPECT_EXIT(Remainder(7, 0), ExitedWithMinusOne(), "");
  EXPECT_EXIT(Remainder(7, -0.0), ExitedWithMinusOne(), "");
}

// At 0 to the 0 the result is 1. Zero to a negative odd power keeps the sign of the zero (-0.0 to
// -1 gives -1.#INF), while an even power gives +1.#INF. A negative base with a fractional exponent
// gives NaN, and overflow gives infinity.
TEST(Power, EdgeValues) {
  struct Row {
    double x, y;
    const char* text;
  } rows[] = {
      {0, 2, "0"},        {0, 0, "1"},           {0, -1, "1.#INF"},     {-0.0, -1, "-1.#INF"},
      {-0.0, -2, "1.#INF"}, {-2, 3, "-8"},       {-2, 2, "4"},          {-8, 1.0 / 3, "-1.#IND"},
      {2, 10, "1024"},    {8, 1.0 / 3, "2"},     {10, 400, "1.#INF"},   {2, 0.5, "1.414213562373"},
      {-2, -1, "-0.5"},   {4, kInf, "1.#INF"},   {0.5, kInf, "0"},
  };
  for (const auto& row : rows) EXPECT_EQ(NumberToText(Power(row.x, row.y)), row.text) << row.x << " ^ " << row.y;
}

// The rows require Sine and Cosine to return the argument itself at ±2^63, 1e22 and 1e300, and
// Tangent to give NaN at 2^63 and -1e19. AbsoluteValue keeps the sign bit of -0.0, yet the text
// shows "0".
TEST(ElementaryFunctions, EdgeValues) {
  constexpr double kTwo63 = 9223372036854775808.0;
  EXPECT_EQ(Sine(kTwo63), kTwo63);
  EXPECT_EQ(Cosine(-kTwo63), -kTwo63);
  EXPECT_EQ(Sine(1e300), 1e300);
  EXPECT_EQ(Sine(1e22), 1e22);
  EXPECT_EQ(Cosine(1e22), 1e22);
  EXPECT_EQ(NumberToText(Tangent(kTwo63)), "-1.#IND");
  EXPECT_EQ(NumberToText(Tangent(-1e19)), "-1.#IND");
  EXPECT_EQ(NumberToText(NaturalLog(-1)), "-1.#IND");
  EXPECT_EQ(NumberToText(NaturalLog(0)), "-1.#INF");
  EXPECT_EQ(NumberToText(NaturalLog(10)), "2.302585092994");
  EXPECT_EQ(NumberToText(Exp(1)), "2.718281828459");
  EXPECT_EQ(NumberToText(Exp(710)), "1.#INF");
  EXPECT_EQ(Exp(-1000), 0);
  EXPECT_EQ(NumberToText(ArcTangent(1)), "0.7853981633974");
  // std::sin(0) adds nothing, so the argument is the double nearest π/6, and its sine must print
  // as exactly "0.5".
  EXPECT_EQ(NumberToText(Sine(std::sin(0) + 0.5235987755982988)), "0.5");
  EXPECT_TRUE(std::signbit(AbsoluteValue(-0.0)));
  EXPECT_EQ(AbsoluteValue(-2.5), 2.5);
  EXPECT_EQ(NumberToText(AbsoluteValue(-0.0)), "0");
}

// Near a multiple of π/2 a sine or cosine is the small difference between the
// argument and that multiple, and far out the multiple itself is huge: both
// need the argument reduced with many more bits of π than a double holds.
TEST(ElementaryFunctions, TrigonometryNearMultiplesOfHalfPiAndFarOut) {
  // For 3.14159265359 the argument exceeds π by about 2.07e-13. With the cosine at -1, the sine is
  // that gap negated and the tangent is the gap itself.
  struct Row {
    double x;
    const char *sine, *cosine, *tangent;
  } rows[] = {
      {3.14159265359, "-2.068231071102e-013", "-1", "2.068231071102e-013"},  // π to 11 places
      {3.141592653589793, "1.224646799147e-016", "-1", "-1.224646799147e-016"},
      {1.5707963267948966, "1", "6.123233995737e-017", "1.63312393532e+016"},
      {4.71238898038469, "-1", "-1.836970198721e-016", "5.443746451065e+015"},
      {355, "-3.014435335949e-005", "-0.9999999995457", "3.014435337318e-005"},
      {103993, "-1.912933577842e-005", "0.999999999817", "-1.912933578192e-005"},
      {1e6, "-0.3499935021713", "0.9367521275331", "-0.3736244539876"},
      {1e15, "0.8582727931702", "-0.513193737787", "-1.672414782128"},
      {-1e15, "-0.8582727931702", "-0.513193737787", "1.672414782128"},
      {3e18, "0.9373156619553", "-0.3484814914071", "-2.689714332232"},
      {9.2e18, "0.4468697073438", "0.8945990524578", "0.4995195401963"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NumberToText(Sine(row.x)), row.sine) << "sin " << row.x;
    EXPECT_EQ(NumberToText(Cosine(row.x)), row.cosine) << "cos " << row.x;
    EXPECT_EQ(NumberToText(Tangent(row.x)), row.tangent) << "tan " << row.x;
  }
}

}  // namespace
