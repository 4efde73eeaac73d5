// config.ini text -> the format check, the settings, the save's rewrite, the
// unit catalogue (checked against the plain marker-scan reading) and every
// conversion of every unit pair. Nothing may crash, end the program or
// differ from the plain reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_text.h"
#include "config/extract.h"
#include "core/gbk.h"
#include "core/text.h"
#include "units/catalogue.h"
#include "units/conversion.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The catalogue read the plain way: one search of the whole text for each
// type's block, then the two list scans of the block. That costs a search of
// the whole text per type, so in a large text (catalogues of up to 2 MB are
// explored) the type list is compared whole and the blocks of the first and
// the last few types only.
void RequireSameAsPlainReading(std::string_view text, const UnitCatalogue& catalogue) {
  constexpr std::size_t kWholeCheckBytes = 64 * 1024;
  constexpr std::size_t kEndTypes = 4;
  static const std::string typeMarker = Gbk("    类型="), nameMarker = Gbk("        名称="),
                           nameEnd = Gbk("‖"), factorMarker = Gbk("‖倍率="), endMarker = Gbk(";//配置结束___");
  TextList typeNames;
  ExtractAllBetween(text, typeMarker, "\r\n", typeNames);
  Require(typeNames == catalogue.typeNames);
  Require(catalogue.tables.size() == typeNames.size());
  const std::size_t n = typeNames.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (text.size() > kWholeCheckBytes && i == kEndTypes && n > 2 * kEndTypes) i = n - kEndTypes;
    const std::string block = ExtractBetween(text, typeMarker + typeNames[i] + "\r\n",
                                             i + 1 < n ? typeMarker + typeNames[i + 1] + "\r\n" : endMarker);
    TextList names, factors;
    ExtractAllBetween(block, nameMarker, nameEnd, names);
    ExtractAllBetween(block, factorMarker, "\r\n", factors);
    const UnitTable table = UnitTableAt(catalogue.tables, i);
    Require(table.unitNames == names && table.factors == factors);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // As LoadSettings reads the file: the bytes before the first zero byte.
  const Text text = BytesToText(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)ConfigFormatIsValid(text);
  const ConfigSettings settings = ReadConfigSettings(text);
  Require(settings.roundDigits >= -10 && settings.roundDigits <= 10);
  Require(settings.piDigits >= 0 && settings.piDigits <= 11);
  (void)RewriteConfigSettings(text, settings.roundDigits, settings.piDigits);

  const UnitCatalogue catalogue = ParseUnitCatalogue(text);
  RequireSameAsPlainReading(text, catalogue);

  // Every conversion of every unit pair, as the converter page makes them.
  // One typed value an input, chosen by its size, and at most 2000 pairs, so
  // that the fuzzer keeps its pace on large files.
  static const char* const kValues[] = {"-2.5", "1e308", "7", ""};
  const char* const value = kValues[size % 4];
  long budget = 2000;
  for (std::size_t k = 0; k < catalogue.tables.size() && budget > 0; ++k) {
    const UnitTable table = UnitTableAt(catalogue.tables, k);
    const int count = static_cast<int>(table.unitNames.size());
    for (int i = 0; i < count && budget > 0; ++i) {
      for (int o = 0; o < count && budget > 0; ++o, --budget) {
        const ConversionTexts shown = ConvertUnits(&table, i, o, value, table.unitNames[static_cast<std::size_t>(i)],
                                                   table.unitNames[static_cast<std::size_t>(o)]);
        (void)shown;
      }
    }
  }
  return 0;
}
