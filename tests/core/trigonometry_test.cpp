// Sine, Cosine and Tangent against an arbitrary-precision reference (the
// table of trigonometry_cases.inc, made by make_trigonometry_cases.py with
// mpmath) and, on Linux, against the C library over a million arguments.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/number.h"

namespace {

struct Case {
  double x, sine, cosine, tangent;
};

const Case kCases[] = {
#include "core/trigonometry_cases.inc"
};

std::string Describe(double value) {
  char bits[40];
  std::snprintf(bits, sizeof bits, "%a", value);
  return NumberToText(value) + " (" + bits + ")";
}

void ExpectSame(double got, double want, const char* function, double x) {
  EXPECT_EQ(got, want) << function << " " << Describe(x) << ": got " << Describe(got) << ", want "
                       << Describe(want);
}

// Each result is the double nearest the true value among those that show the
// true value's 13 digits: the correctly rounded double, or its neighbour where
// that one's 17-digit decimal would round the 13th digit the other way. Cases:
// keypad degrees whose texts once came out one unit off, values on both sides
// of the middle between two texts, the doubles nearest to multiples of π/2
// (where the reduction cancels up to 60 bits), the neighbours of 2^63, π/4
// where the reduction starts, subnormals, and a sample of every magnitude.
TEST(Trigonometry, TheTrueValuesTextOnHardAndSampleArguments) {
  for (const Case& c : kCases) {
    ExpectSame(Sine(c.x), c.sine, "sin", c.x);
    ExpectSame(Cosine(c.x), c.cosine, "cos", c.x);
    ExpectSame(Tangent(c.x), c.tangent, "tan", c.x);
  }
}

TEST(Trigonometry, OddSineAndTangentEvenCosine) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Sine(-c.x), -Sine(c.x)) << Describe(c.x);
    EXPECT_EQ(Cosine(-c.x), Cosine(c.x)) << Describe(c.x);
    EXPECT_EQ(Tangent(-c.x), -Tangent(c.x)) << Describe(c.x);
  }
  EXPECT_TRUE(std::signbit(Sine(-0.0)));
  EXPECT_TRUE(std::signbit(Tangent(-0.0)));
  EXPECT_EQ(Cosine(-0.0), 1.0);
}

TEST(Trigonometry, NaNComesBackAsItIs) {
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const double nan : {std::nan(""), -std::nan(""), std::nan("7")}) {
    EXPECT_EQ(bits(Sine(nan)), bits(nan));
    EXPECT_EQ(bits(Cosine(nan)), bits(nan));
    EXPECT_EQ(bits(Tangent(nan)), bits(nan));
  }
}

#if defined(__GLIBC__)
// The arguments of the comparison with the C library, from a fixed seed and
// raw generator bits only: radians of every magnitude from 2^-40 to 2^62,
// integer degrees as the keypad converts them, and the doubles around
// multiples of π/2.
double Argument(std::mt19937_64& random, int kind) {
  switch (kind) {
    case 0: {
      const double significand = 1.0 + std::ldexp(static_cast<double>(random() >> 12), -52);
      const double x = std::ldexp(significand, static_cast<int>(random() % 103) - 40);
      return (random() & 1) != 0 ? -x : x;
    }
    case 1: {
      const double degrees = static_cast<double>(static_cast<std::int64_t>(random() % 20000001) - 10000000);
      return (degrees * 3.1415926535) / 180.0;
    }
    default: {
      const auto k = static_cast<long double>(random() % (std::uint64_t{1} << 40));
      double x = static_cast<double>(k * 1.5707963267948966192313216916397514L);
      const int steps = static_cast<int>(random() % 7) - 3;
      for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, steps > 0 ? 1e300 : -1e300);
      return x;
    }
  }
}

// Where the 13-digit texts of ours and glibc's differ, the true value lies
// nearer to one of the two; it must be ours (or too near the middle to tell).
// The truth is glibc's 80-bit sinl, cosl and tanl: they reduce exactly too and
// are within 2^-63 of the value, which places the middle between two adjacent
// 13-digit texts (2^-40 apart or more) beyond doubt except within 2^-60.
TEST(Trigonometry, NoTextFurtherFromTheTruthThanTheCLibrarys) {
  struct Function {
    const char* name;
    double (*ours)(double);
    double (*glibc)(double);
    long double (*reference)(long double);
  };
  const Function functions[] = {
      {"sin", Sine, [](double x) { return std::sin(x); }, [](long double x) { return sinl(x); }},
      {"cos", Cosine, [](double x) { return std::cos(x); }, [](long double x) { return cosl(x); }},
      {"tan", Tangent, [](double x) { return std::tan(x); }, [](long double x) { return tanl(x); }},
  };
  std::mt19937_64 random(20261212);
  int further = 0;
  for (int i = 0; i < 1000000; ++i) {
    const double x = Argument(random, i % 3);
    for (const Function& f : functions) {
      const double ours = f.ours(x);
      const double glibc = f.glibc(x);
      if (ours == glibc) continue;
      const std::string oursText = NumberToText(ours);
      const std::string glibcText = NumberToText(glibc);
      if (oursText == glibcText) continue;
      const long double truth = f.reference(x);
      const long double oursOff = std::fabs(std::strtold(oursText.c_str(), nullptr) - truth);
      const long double glibcOff = std::fabs(std::strtold(glibcText.c_str(), nullptr) - truth);
      if (oursOff - glibcOff > std::ldexp(std::fabs(truth), -60)) {
        if (++further <= 20) {
          ADD_FAILURE() << f.name << " " << Describe(x) << ": ours " << oursText << ", glibc " << glibcText;
        }
      }
    }
  }
  EXPECT_EQ(further, 0);
}
#endif

}  // namespace
