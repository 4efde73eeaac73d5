// Sine, cosine and tangent in radians, the same bits on every system and the
// best a double can show in the program's 13-digit number format.
//
// The C library is not asked at all. Those built on the x87 fsin and fcos
// instructions (MinGW's) reduce the argument by a 66-bit π: near a multiple
// of π the result is then wrong from about the 8th digit on (sin
// 3.14159265359 gives -2.068231111547e-013 instead of -2.068231071102e-013),
// and so is everything above 10^15. Others round differently from one
// another in the last bit, which the 13-digit text shows now and then.
//
// Here the argument is reduced by the nearest multiple of π/2 exactly, with
// enough bits of 2/π for any double below 2^63, to a remainder r = head +
// tail, |r| ≤ π/4, known to about 104 bits. The sine and cosine of r are then
// summed from their Taylor series in double-double arithmetic (the terms too
// small to matter to 2^-80 in plain doubles), and the tangent is their
// quotient, also in double-double. The result, known to about 2^-80, is
// rounded to a double once, at the end: to the nearest double, unless that
// one's 13-digit text is not the true value's (see ShownDouble).
//
// Every step is a plain IEEE double operation, rounded on its own (this file
// is built without fused multiply-adds), so Linux and Windows give the same
// bits for every argument.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/number.h"

namespace {

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kQuarterPi = 0.78539816339744828;

// A double-double: the value hi + lo, with |lo| at most half an ulp of hi.
struct Pair {
  double hi;
  double lo;
};

// a + b = sum.hi + sum.lo exactly, for |a| ≥ |b| or a = 0.
constexpr Pair QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b = sum.hi + sum.lo exactly, whatever the magnitudes (Knuth).
constexpr Pair TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a · b = product.hi + product.lo exactly (Dekker), without a fused
// multiply-add: each factor is split into two halves of 26 bits.
constexpr Pair TwoProduct(double a, double b) {
  const auto split = [](double v) {
    const double c = 134217729.0 * v;  // 2^27 + 1
    const double high = c - (c - v);
    return Pair{high, v - high};
  };
  const Pair x = split(a);
  const Pair y = split(b);
  const double p = a * b;
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr Pair Add(Pair a, Pair b) {
  Pair s = TwoSum(a.hi, b.hi);
  const Pair t = TwoSum(a.lo, b.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}

constexpr Pair Multiply(Pair a, Pair b) {
  const Pair p = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr Pair Negate(Pair a) { return {-a.hi, -a.lo}; }

// a ÷ b by three steps of long division.
constexpr Pair Divide(Pair a, Pair b) {
  const double q1 = a.hi / b.hi;
  Pair rest = Add(a, Negate(Multiply(b, {q1, 0.0})));
  const double q2 = rest.hi / b.hi;
  rest = Add(rest, Negate(Multiply(b, {q2, 0.0})));
  const double q3 = rest.hi / b.hi;
  return Add(QuickTwoSum(q1, q2), {q3, 0.0});
}

// 1/n! as a double-double, to 2^-104 while n! is exact in a double (n ≤ 18;
// the series below need that up to n = 12). Beyond, the leading double is
// within a few ulps, which is all the small terms use.
constexpr Pair InverseFactorial(int n) {
  double factorial = 1.0;
  for (int i = 2; i <= n; ++i) factorial *= i;
  return Divide({1.0, 0.0}, {factorial, 0.0});
}

// The Taylor coefficients (-1)^k/(2k+1)! of sin(r)/r and (-1)^k/(2k)! of
// cos(r), as polynomials in z = r². For |r| ≤ π/4 (z ≤ 0.62) the sine's
// series is cut after k = 13, the cosine's after k = 14, where the next term
// is below 2^-110 of the sum. Terms from k = 6 (sine) and k = 7 (cosine) on
// are below 10^-11 of the sum, so their rounding in plain doubles costs less
// than 2^-89: only the first ones need double-double coefficients.
constexpr int kSineTerms = 14;
constexpr int kCosineTerms = 15;
constexpr int kSinePairTerms = 6;
constexpr int kCosinePairTerms = 7;

struct Series {
  Pair sine[kSineTerms];
  Pair cosine[kCosineTerms];
};

constexpr Series MakeSeries() {
  Series s{};
  for (int k = 0; k < kSineTerms; ++k) s.sine[k] = InverseFactorial(2 * k + 1);
  for (int k = 0; k < kCosineTerms; ++k) s.cosine[k] = InverseFactorial(2 * k);
  for (int k = 1; k < kSineTerms; k += 2) s.sine[k] = Negate(s.sine[k]);
  for (int k = 1; k < kCosineTerms; k += 2) s.cosine[k] = Negate(s.cosine[k]);
  return s;
}

constexpr Series kSeries = MakeSeries();

// c[0] + c[1]·z + ... + c[count-1]·z^(count-1): the high terms by Horner's
// rule in doubles, the first `pairTerms` in double-double.
Pair Polynomial(const Pair* c, int count, int pairTerms, Pair z) {
  double small = c[count - 1].hi;
  for (int k = count - 2; k >= pairTerms; --k) small = c[k].hi + z.hi * small;
  Pair sum{small, 0.0};
  for (int k = pairTerms - 1; k >= 0; --k) sum = Add(c[k], Multiply(z, sum));
  return sum;
}

// 10^n for 0 ≤ n ≤ 22, exact.
double PowerOfTen(int n) {
  double p = 1.0;
  for (; n > 0; --n) p *= 10.0;
  return p;
}

// v · 10^p.
Pair ScaleByPowerOfTen(Pair v, int p) {
  constexpr Pair kTen22 = {1e22, 0.0};  // exact
  for (; p > 22; p -= 22) v = Multiply(v, kTen22);
  for (; p < -22; p += 22) v = Divide(v, kTen22);
  return p >= 0 ? Multiply(v, {PowerOfTen(p), 0.0}) : Divide(v, {PowerOfTen(-p), 0.0});
}

// The double to return for the value v = hi + lo (hi the nearest double).
//
// The program shows every number by its first 13 significant digits, and
// NumberToText takes them from the 17-digit decimal of the double, rounding
// by the 14th digit. When the true value lies within an ulp of the middle
// between two 13-digit texts, the nearest double can show the other text
// than the true value rounded to 13 digits: then the double next to it on
// the side of the true value, which shows the right one, is returned
// instead. Elsewhere (all but about one value in five thousand) it is
// the nearest double.
double ShownDouble(Pair v) {
  const bool negative = v.hi < 0;
  if (negative) v = Negate(v);
  const double nearest = v.hi;
  if (v.lo == 0 || !(nearest > 1e-290 && nearest < 1e290)) return negative ? -nearest : nearest;

  // v · 10^p in [10^12, 10^13): its whole part is the 13 digits.
  int p = 12 - static_cast<int>(std::floor(std::log10(nearest)));
  Pair scaled = ScaleByPowerOfTen(v, p);
  if (scaled.hi >= 1e13) scaled = ScaleByPowerOfTen(v, --p);
  if (scaled.hi < 1e12) scaled = ScaleByPowerOfTen(v, ++p);
  const double digits = std::floor(scaled.hi);
  // The true value's distance from the middle, in units of the 13th digit;
  // an ulp is at most 0.002 of them.
  const double offset = Add(scaled, {-(digits + 0.5), 0.0}).hi;
  double shown = nearest;
  if (std::fabs(offset) < 0.005) {
    const bool up = offset > 0;
    const std::string text = NumberToText(ScaleByPowerOfTen({digits + (up ? 0.75 : 0.25), 0.0}, -p).hi);
    const double toward = up ? std::numeric_limits<double>::infinity() : 0.0;
    // At most two steps: the 17-digit rounding moves the middle by less
    // than half an ulp.
    for (int step = 0; step < 3 && NumberToText(shown) != text; ++step) shown = std::nextafter(shown, toward);
    if (NumberToText(shown) != text) shown = nearest;
  }
  return negative ? -shown : shown;
}

// x = k·π/2 + r, |r| ≤ π/4, quadrant = k mod 4.
struct ReducedAngle {
  unsigned quadrant;
  Pair r;
};

Pair SineNearZero(Pair r) {
  return Multiply(r, Polynomial(kSeries.sine, kSineTerms, kSinePairTerms, Multiply(r, r)));
}

Pair CosineNearZero(Pair r) {
  return Polynomial(kSeries.cosine, kCosineTerms, kCosinePairTerms, Multiply(r, r));
}

// 2/π = 0.A2F9836E 4E441529 ... (hexadecimal), 320 bits, most significant
// word first.
constexpr int kWords = 10;
constexpr std::uint32_t kTwoOverPi[kWords] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
    0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0,
};

// π/2 as the sum of two doubles.
constexpr Pair kHalfPi = {1.5707963267948966, 6.123233995736766e-17};

// An unsigned integer of (kWords + 2) 32-bit words, least significant first.
struct Wide {
  std::uint32_t word[kWords + 2] = {};

  void AddAt(int at, std::uint64_t value) {
    for (int i = at; value != 0 && i < kWords + 2; ++i) {
      value += word[i];
      word[i] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }
  unsigned Bit(int at) const { return (word[at / 32] >> (at % 32)) & 1u; }
  // The 64 bits from bit `at` upward, for 0 ≤ at < 32·kWords.
  std::uint64_t Bits64(int at) const {
    const int i = at / 32;
    const int shift = at % 32;
    const std::uint64_t low = word[i] | (static_cast<std::uint64_t>(word[i + 1]) << 32);
    if (shift == 0) return low;
    return (low >> shift) | (static_cast<std::uint64_t>(word[i + 2]) << (64 - shift));
  }
};

// For finite x with π/4 < |x| < 2^63.
ReducedAngle ReduceByHalfPi(double x) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int scale = exponent - 53;  // |x| = mantissa · 2^scale, scale in [-53, 10]

  // |x| · 2/π = mantissa · T · 2^(scale - 320), T the words of 2/π.
  Wide product;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t t = kTwoOverPi[kWords - 1 - i];
    product.AddAt(i, (mantissa & 0xFFFFFFFFu) * t);
    product.AddAt(i + 1, (mantissa >> 32) * t);
  }
  // Bits below `point` are the fraction; its first 192 are kept, so that a
  // fraction that starts with as many as 80 zero bits (an argument very near
  // a multiple of π/2) still has more than 106 significant ones.
  const int point = 32 * kWords - scale;
  unsigned quadrant = product.Bit(point) | (product.Bit(point + 1) << 1);
  std::uint64_t bits[3] = {product.Bits64(point - 64), product.Bits64(point - 128),
                           product.Bits64(point - 192)};

  // The nearest multiple: a fraction of one half or more belongs to the next
  // quadrant, leaving 1 - fraction to go back.
  const bool backwards = (bits[0] >> 63) != 0;
  if (backwards) {
    ++quadrant;
    bool carry = true;
    for (int i = 2; i >= 0; --i) {
      bits[i] = ~bits[i] + (carry ? 1 : 0);
      carry = carry && bits[i] == 0;
    }
  }

  // The fraction (at most one half) as a + b with two exact doubles: its
  // first 53 significant bits and the 53 after them.
  int shift = 0;
  while (bits[0] == 0 && shift < 192) {
    bits[0] = bits[1];
    bits[1] = bits[2];
    bits[2] = 0;
    shift += 64;
  }
  ReducedAngle out{quadrant & 3u, {0.0, 0.0}};
  if (shift == 192) return out;
  const int zeros = std::countl_zero(bits[0]);
  if (zeros > 0) {
    bits[0] = (bits[0] << zeros) | (bits[1] >> (64 - zeros));
    bits[1] = (bits[1] << zeros) | (bits[2] >> (64 - zeros));
    shift += zeros;
  }
  const double a = std::ldexp(static_cast<double>(bits[0] >> 11), -53 - shift);
  const double b = std::ldexp(static_cast<double>(((bits[0] & 0x7FFu) << 42) | (bits[1] >> 22)), -106 - shift);

  // (a + b) · π/2, dropping only b times the low half of π/2 (2^-107 of it).
  const Pair head = TwoProduct(a, kHalfPi.hi);
  const double rest = head.lo + (a * kHalfPi.lo + b * kHalfPi.hi);
  out.r = QuickTwoSum(head.hi, rest);
  if (backwards) out.r = Negate(out.r);
  if (x < 0) {
    out.r = Negate(out.r);
    out.quadrant = (4u - out.quadrant) & 3u;
  }
  return out;
}

ReducedAngle Reduce(double x) {
  if (!(std::fabs(x) > kQuarterPi)) return {0u, {x, 0.0}};
  return ReduceByHalfPi(x);
}

}  // namespace

// The x87 instructions leave an argument of 2^63 or more unreduced: sine and
// cosine hand it back, the tangent is an invalid operation. A NaN comes back
// as it is; the sine and tangent of ±0 are that zero.
double Sine(double x) {
  if (std::isnan(x) || std::fabs(x) >= kTwo63 || x == 0) return x;
  const ReducedAngle a = Reduce(x);
  switch (a.quadrant) {
    case 0: return ShownDouble(SineNearZero(a.r));
    case 1: return ShownDouble(CosineNearZero(a.r));
    case 2: return ShownDouble(Negate(SineNearZero(a.r)));
    default: return ShownDouble(Negate(CosineNearZero(a.r)));
  }
}

double Cosine(double x) {
  if (std::isnan(x) || std::fabs(x) >= kTwo63) return x;
  const ReducedAngle a = Reduce(x);
  switch (a.quadrant) {
    case 0: return ShownDouble(CosineNearZero(a.r));
    case 1: return ShownDouble(Negate(SineNearZero(a.r)));
    case 2: return ShownDouble(Negate(CosineNearZero(a.r)));
    default: return ShownDouble(SineNearZero(a.r));
  }
}

double Tangent(double x) {
  if (std::isnan(x) || x == 0) return x;
  if (std::fabs(x) >= kTwo63) return IndefiniteNaN();
  const ReducedAngle a = Reduce(x);
  const Pair sine = SineNearZero(a.r);
  const Pair cosine = CosineNearZero(a.r);
  return ShownDouble(a.quadrant % 2 == 0 ? Divide(sine, cosine) : Negate(Divide(cosine, sine)));
}
