// Sine, cosine and tangent in radians, accurate for every argument below
// 2^63 whatever the C library does with large ones.
//
// Some C libraries (those built on the x87 fsin and fcos instructions, as
// MinGW's are) reduce the argument by a 66-bit π: near a multiple of π the
// result is then wrong from about the 8th digit on (sin 3.14159265359 gives
// -2.068231111547e-013 instead of -2.068231071102e-013), and so is everything
// above 10^15. Here the argument is reduced by the nearest multiple of π/2
// exactly, with enough bits of 2/π for any double below 2^63, and the C
// library is asked only for arguments within π/4 of zero, where every one of
// them is accurate.
#include <cmath>
#include <cstdint>

#include "core/number.h"

namespace {

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kQuarterPi = 0.78539816339744828;

// 2/π = 0.A2F9836E 4E441529 ... (hexadecimal), 320 bits, most significant
// word first.
constexpr int kWords = 10;
constexpr std::uint32_t kTwoOverPi[kWords] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599,
    0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0,
};

// π/2 as the sum of two doubles.
constexpr double kHalfPiHead = 1.5707963267948966;
constexpr double kHalfPiTail = 6.123233995736766e-17;

// x = k·π/2 + (head + tail), |head + tail| ≤ π/4, quadrant = k mod 4.
struct ReducedAngle {
  unsigned quadrant;
  double head;
  double tail;
};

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
  // The 64 bits from bit `at` upward.
  std::uint64_t Bits64(int at) const {
    std::uint64_t out = 0;
    for (int i = 63; i >= 0; --i) out = (out << 1) | Bit(at + i);
    return out;
  }
};

// a · b = product + error exactly (Dekker), without a fused multiply-add.
void ExactProduct(double a, double b, double& product, double& error) {
  const auto split = [](double v, double& high, double& low) {
    const double c = 134217729.0 * v;  // 2^27 + 1
    high = c - (c - v);
    low = v - high;
  };
  double aHigh, aLow, bHigh, bLow;
  split(a, aHigh, aLow);
  split(b, bHigh, bLow);
  product = a * b;
  error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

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
  const int point = 32 * kWords - scale;  // bits below it are the fraction
  unsigned quadrant = product.Bit(point) | (product.Bit(point + 1) << 1);
  std::uint64_t high = product.Bits64(point - 64);
  std::uint64_t low = product.Bits64(point - 128);

  // The nearest multiple: a fraction of one half or more belongs to the next
  // quadrant, leaving 1 - fraction to go back.
  bool backwards = false;
  if (high >> 63) {
    ++quadrant;
    backwards = true;
    low = ~low + 1;
    high = ~high + (low == 0 ? 1 : 0);
  }

  // The fraction (at most one half) as a + b with two exact doubles: its
  // first 53 significant bits and the 53 after them.
  int shift = 0;
  while (shift < 128 && !(high >> 63)) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    ++shift;
  }
  ReducedAngle out{quadrant & 3u, 0.0, 0.0};
  if (shift == 128) return out;
  const double a = std::ldexp(static_cast<double>(high >> 11), -53 - shift);
  const double b = std::ldexp(static_cast<double>(((high & 0x7FFu) << 42) | (low >> 22)), -106 - shift);

  double head, error;
  ExactProduct(a, kHalfPiHead, head, error);
  const double rest = error + (a * kHalfPiTail + b * kHalfPiHead);
  out.head = head + rest;
  out.tail = rest - (out.head - head);
  if (backwards) {
    out.head = -out.head;
    out.tail = -out.tail;
  }
  if (x < 0) {
    out.head = -out.head;
    out.tail = -out.tail;
    out.quadrant = (4u - out.quadrant) & 3u;
  }
  return out;
}

double SineNearZero(const ReducedAngle& r) { return std::sin(r.head) + std::cos(r.head) * r.tail; }
double CosineNearZero(const ReducedAngle& r) { return std::cos(r.head) - std::sin(r.head) * r.tail; }

}  // namespace

// The x87 instructions leave an argument of 2^63 or more unreduced: sine and
// cosine hand it back, the tangent is an invalid operation.
double Sine(double x) {
  if (std::fabs(x) >= kTwo63) return x;
  if (!(std::fabs(x) > kQuarterPi)) return std::sin(x);
  const ReducedAngle r = ReduceByHalfPi(x);
  switch (r.quadrant) {
    case 0: return SineNearZero(r);
    case 1: return CosineNearZero(r);
    case 2: return -SineNearZero(r);
    default: return -CosineNearZero(r);
  }
}

double Cosine(double x) {
  if (std::fabs(x) >= kTwo63) return x;
  if (!(std::fabs(x) > kQuarterPi)) return std::cos(x);
  const ReducedAngle r = ReduceByHalfPi(x);
  switch (r.quadrant) {
    case 0: return CosineNearZero(r);
    case 1: return -SineNearZero(r);
    case 2: return -CosineNearZero(r);
    default: return SineNearZero(r);
  }
}

double Tangent(double x) {
  if (std::fabs(x) >= kTwo63) return IndefiniteNaN();
  if (!(std::fabs(x) > kQuarterPi)) return std::tan(x);
  const ReducedAngle r = ReduceByHalfPi(x);
  const double t = std::tan(r.head);
  const double tangent = t + (1 + t * t) * r.tail;
  return r.quadrant % 2 == 0 ? tangent : -1 / tangent;
}
