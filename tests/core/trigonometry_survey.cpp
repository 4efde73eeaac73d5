// A survey of Sine, Cosine and Tangent over millions of arguments, run by
// hand (it is no test): it prints a digest of every result's bits, the same
// on every system that gives the same bits, and with glibc it counts where
// the 13-digit texts differ from glibc's and which of the two is nearer the
// true value (glibc's 80-bit sinl, cosl and tanl, within 2^-63 of it).
//
//   g++ -O2 -std=c++20 -Isrc tests/core/trigonometry_survey.cpp build/src/core/libqh_core.a -o survey
//   ./survey 3000000 > survey.txt
//   x86_64-w64-mingw32-g++ -O2 -std=c++20 -Isrc tests/core/trigonometry_survey.cpp \
//       build-windows/src/core/libqh_core.a -static -o survey.exe
//   WINEPREFIX=$PWD/build-windows/wine-prefix wine survey.exe 3000000
//
// Each text that differs is listed ("text" lines: function, argument, ours,
// glibc's) for a check with an arbitrary-precision reference.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/number.h"

namespace {

// Raw generator bits only, so that every system draws the same arguments.
double Argument(std::mt19937_64& random, long i, long count) {
  switch (i % 4) {
    case 0: {  // radians of every magnitude from 2^-40 to 2^62
      const double significand = 1.0 + std::ldexp(static_cast<double>(random() >> 12), -52);
      const double x = std::ldexp(significand, static_cast<int>(random() % 103) - 40);
      return (random() & 1) != 0 ? -x : x;
    }
    case 1: {  // integer degrees up to 10^7, as the keypad converts them
      const double degrees = static_cast<double>(static_cast<std::int64_t>(random() % 20000001) - 10000000);
      return (degrees * 3.1415926535) / 180.0;
    }
    case 2: {  // every integer degree from -count/8 upward
      const double degrees = static_cast<double>(i / 4 - count / 8);
      return (degrees * 3.1415926535) / 180.0;
    }
    default: {  // the doubles around k·π/2, k below 2^40
      const auto k = static_cast<double>(random() % (std::uint64_t{1} << 40));
      // k·π/2 to within an ulp or two: π/2 as two doubles, k exact.
      double x = k * 1.5707963267948966 + k * 6.123233995736766e-17;
      const int steps = static_cast<int>(random() % 7) - 3;
      for (int s = 0; s < std::abs(steps); ++s) x = std::nextafter(x, steps > 0 ? 1e300 : -1e300);
      return x;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 3000000;
  const char* names[3] = {"sin", "cos", "tan"};
  double (*ours[3])(double) = {Sine, Cosine, Tangent};
  std::uint64_t digest = 1469598103934665603u;  // FNV-1a
  long bitsDiffer[3] = {}, textsDiffer[3] = {}, oursNearer[3] = {}, glibcNearer[3] = {}, tooClose[3] = {};
  std::mt19937_64 random(20261213);
  for (long i = 0; i < count; ++i) {
    const double x = Argument(random, i, count);
    for (int f = 0; f < 3; ++f) {
      const double value = ours[f](x);
      std::uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      for (int b = 0; b < 8; ++b) digest = (digest ^ ((bits >> (8 * b)) & 0xFF)) * 1099511628211u;
#if defined(__GLIBC__)
      const double glibc = f == 0 ? std::sin(x) : f == 1 ? std::cos(x) : std::tan(x);
      if (glibc == value) continue;
      ++bitsDiffer[f];
      const std::string oursText = NumberToText(value);
      const std::string glibcText = NumberToText(glibc);
      if (oursText == glibcText) continue;
      ++textsDiffer[f];
      const long double truth = f == 0 ? sinl(x) : f == 1 ? cosl(x) : tanl(x);
      const long double oursOff = std::fabs(std::strtold(oursText.c_str(), nullptr) - truth);
      const long double glibcOff = std::fabs(std::strtold(glibcText.c_str(), nullptr) - truth);
      const long double margin = std::ldexp(std::fabs(truth), -60);
      if (oursOff + margin < glibcOff) ++oursNearer[f];
      else if (glibcOff + margin < oursOff) ++glibcNearer[f];
      else ++tooClose[f];
      std::printf("text %s %a %s %s\n", names[f], x, oursText.c_str(), glibcText.c_str());
#endif
    }
  }
  std::printf("arguments %ld, digest of the results %016llx\n", count, static_cast<unsigned long long>(digest));
#if defined(__GLIBC__)
  for (int f = 0; f < 3; ++f) {
    std::printf("%s: bits differ from glibc %ld, texts differ %ld: ours nearer %ld, glibc nearer %ld, too close to tell %ld\n",
                names[f], bitsDiffer[f], textsDiffer[f], oursNearer[f], glibcNearer[f], tooClose[f]);
  }
#endif
  (void)bitsDiffer, (void)textsDiffer, (void)oursNearer, (void)glibcNearer, (void)tooClose, (void)names;
  return 0;
}
