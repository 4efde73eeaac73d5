// Number texts -> TextToNumber, TextToInteger and NumberToText; the 8 bytes
// of a double -> NumberToText. A number text read back and written again is
// the same text, and its value is within the 13 digits of the original.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/number.h"
#include "core/text.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckNumberText(double x) {
  const Text shown = NumberToText(x);
  Require(!shown.empty() && shown.size() <= 24);
  if (!std::isfinite(x)) {
    Require(shown.find('#') != Text::npos);
    return;
  }
  Require(shown.find('#') == Text::npos);
  const double back = TextToNumber(shown);
  // Thirteen significant digits: within half a unit of the 13th digit, and
  // half a unit of the 17th from the first rounding to 17 digits.
  Require(std::fabs(back - x) <= std::fabs(x) * 5.1e-13 || std::fabs(x) < DBL_MIN);
  if (std::fabs(x) >= DBL_MIN) Require(NumberToText(back) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text text = BytesToText(std::string_view(reinterpret_cast<const char*>(data), size));
  const double x = TextToNumber(text);
  (void)TextToInteger(text);
  (void)NumberToInteger(x);
  CheckNumberText(x);
  if (size >= 9) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    CheckNumberText(raw);
    const int digits = static_cast<std::int8_t>(data[8]);
    CheckNumberText(RoundNumber(raw, digits));
  }
  return 0;
}
