/*
 * Tests how ParseUnitCatalogue reads type headers, unit lines and end markers from a GBK
 * config.ini text. Config builds the text from UTF-8 lines. Describe flattens the parsed catalogue
 * into one escaped string, so each case is a single string comparison. A table of rows pins down
 * the edge cases: blocks closed only by an end marker, overlapping blocks, and malformed unit
 * lines. Further tests check that markers match only where a GBK character starts, and that large
 * or repetitive files are read whole.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/hex_bytes.h"
#include "core/gbk.h"
#include "units/catalogue.h"
#include "common/example_config.h"
#include "../common/unit_tables.h"

namespace {

// A config.ini text from UTF-8 lines, each ended by CR LF except the last.
std::string Config(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    // Checking text alone would drop the break after an empty first line. Comparing the pointer
    // with the first line keeps it, so {"", "x"} gives "\r\nx".
    if (!text.empty() || line != *lines.begin()) text += "\r\n";
    text += Gbk(line);
  }
  return text;
}

// CR and LF become \r and \n, so a description stays on one line and expectations can spell line
// breaks. All other bytes, GBK pairs included, pass unchanged.
std::string Escaped(const std::string& gbk) {
  std::string out;
  for (char c : gbk) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

// "type{unit|unit}{factor|factor}; type{}{}" in GBK, line breaks escaped.
std::string Describe(const UnitCatalogue& catalogue) {
  std::string out;
  // A size mismatch is reported, but the loop still describes up to the shorter of the two lists.
  EXPECT_EQ(catalogue.typeNames.size(), catalogue.tables.size());
  const std::vector<UnitTable> tables = AllUnitTables(catalogue);
  for (std::size_t k = 0; k < catalogue.typeNames.size() && k < tables.size(); ++k) {
    if (k > 0) out += "; ";
    out += Escaped(catalogue.typeNames[k]);
    // Each type gets two brace groups, names then factors. 长度 with unit 米 at factor 1 gives
    // 长度{米}{1}.
    for (const TextList* list : {&tables[k].unitNames, &tables[k].factors}) {
      out += "{";
      for (std::size_t j = 0; j < list->size(); ++j) {
        if (j > 0) out += "|";
        out += Escaped((*list)[j]);
      }
      out += "}";
    }
  }
  return out;
}

void ExpectCatalogue(const std::string& config, const char* expectedUtf8, const char* label) {
  const std::string got = Describe(ParseUnitCatalogue(config));
  const std::string want = Gbk(expectedUtf8);
  // Hex bytes are printed beside the UTF-8 views, because a wrong GBK byte may not show in
  // converted text.
  EXPECT_EQ(got, want) << label << "\n  got:  " << Utf8FromGbk(got) << "\n  want: " << Utf8FromGbk(want)
                       << "\n  got bytes:  " << HexBytes(got) << "\n  want bytes: " << HexBytes(want);
}

TEST(UnitCatalogue, TypesUnitsAndFactorsAsTheFileHasThem) {
  const std::string example = ExampleConfig();

  // Each row is a label, a config text and the expected description in UTF-8. Together the rows
  // show that a type's block ends only at an end marker. They also show that a repeated type's
  // block starts at that type's first header, and that a malformed unit line shortens or ends the
  // name or factor list.
  struct Row {
    const char* label;
    std::string config;
    const char* catalogue;
  } rows[] = {
      {"the example file", example, "长度{千米|米|厘米}{1000|1|0.01}; 时间{小时|分钟|秒}{3600|60|1}"},
      {"no type header", Config({";//配置开始___", "【单位配置】", "        名称=米‖倍率=1", ";//配置结束___"}), ""},
      {"empty text", "", ""},
      {"a header with more leading spaces starts a type",
       Config({"【单位配置】", "        类型=质量", "        名称=千克‖倍率=1000", "        名称=克‖倍率=1",
               ";//配置结束___"}),
       "质量{千克|克}{1000|1}"},
      {"a header before the unit section",
       Config({";//配置开始___", "    类型=面积", "        名称=公顷‖倍率=10000", "【高级配置】", "【单位配置】",
               "    类型=长度", "        名称=米‖倍率=1", ";//配置结束___"}),
       // The block of 面积 runs up to the next header and takes in the markers between.
       "面积{公顷}{10000}; 长度{米}{1}"},
      {"trailing spaces stay in the type name",
       Config({"    类型=长度  ", "        名称=米‖倍率=1", ";//配置结束___"}), "长度  {米}{1}"},
      {"a header directly followed by the next",
       Config({"    类型=空", "    类型=时间", "        名称=秒‖倍率=1", ";//配置结束___"}), "空{}{}; 时间{秒}{1}"},
      {"A, B, A: the second A's block runs from the first A to the end marker",
       Config({"    类型=A", "        名称=a1‖倍率=1", "    类型=B", "        名称=b1‖倍率=2", "    类型=A",
               "        名称=a2‖倍率=3", ";//配置结束___"}),
       "A{a1}{1}; B{b1}{2}; A{a1|b1|a2}{1|2|3}"},
      {"the last type without an end marker after it has no units",
       Config({"    类型=长度", "        名称=米‖倍率=1", ""}), "长度{}{}"},
      {"an empty type name", Config({"    类型=", "        名称=米‖倍率=1", ";//配置结束___"}), "{米}{1}"},
      {"a unit line without ‖ runs on to the next line's ‖",
       Config({"    类型=长度", "        名称=米 倍率=1", "        名称=厘米‖倍率=0.01", ";//配置结束___"}),
       "长度{米 倍率=1\\r\\n        名称=厘米}{0.01}"},
      {"a factor written directly before the end marker is not listed",
       Config({"    类型=时间", "        名称=分钟‖倍率=60", "        名称=秒‖倍率=1;//配置结束___"}),
       "时间{分钟|秒}{60}"},
      {"a unit line without its factor marker shortens the factor list",
       Config({"    类型=长度", "        名称=千米‖1000", "        名称=米‖倍率=1", ";//配置结束___"}),
       "长度{千米|米}{1}"},
      {"a name marker without ‖ after it ends the name list",
       Config({"    类型=长度", "        名称=米‖倍率=1", "        名称=尺", ";//配置结束___"}), "长度{米}{1}"},
      {"a name marker whose only ‖ stands before it ends the name list, keeping the names before",
       Config({"    类型=长度", "        名称=米‖倍率=1", "‖", "        名称=尺", "        名称=寸", ";//配置结束___"}),
       "长度{米}{1}"},
      {"the same in the first unit line: the type has no names, the next type its own",
       Config({"    类型=长度", "‖        名称=米", "    类型=时间", "        名称=秒‖倍率=1", ";//配置结束___"}),
       "长度{}{}; 时间{秒}{1}"},
      {"a header line holding a second header is also that type's first header",
       Config({"    类型=X    类型=A", "        名称=x1‖倍率=1", "    类型=A", "        名称=a1‖倍率=2",
               ";//配置结束___"}),
       "X    类型=A{x1}{1}; A{x1|a1}{1|2}"},
      {"a header without a line break after it is not a type; the one before has no end marker",
       std::string(Gbk("    类型=长度\r\n        名称=米‖倍率=1\r\n    类型=时间")), "长度{}{}"},
      {"a unit line outside any block belongs to no type",
       Config({"        名称=码‖倍率=0.9144", "    类型=长度", "        名称=米‖倍率=1", ";//配置结束___"}),
       "长度{米}{1}"},
      {"units after an end marker in the middle are cut off",
       Config({"    类型=长度", "        名称=米‖倍率=1", ";//配置结束___", "        名称=尺‖倍率=0.3",
               ";//配置结束___"}),
       "长度{米}{1}"},
  };
  // The label goes into the failure message to name the failing row.
  for (const auto& row : rows) ExpectCatalogue(row.config, row.catalogue, row.label);
}

TEST(UnitCatalogue, MarkersOnlyMatchWhereACharacterStarts) {
  // "\xB0 " is one two-byte character, so the four spaces after \xB0 are not
  // the start of a header: the first type is the one on the next line.
  const std::string config = std::string("x\xB0") + Gbk("    类型=假\r\n    类型=真\r\n        名称=米‖倍率=1\r\n;//配置结束___");
  ExpectCatalogue(config, "真{米}{1}", "header behind a lead byte");
  // A lead byte right before the line break swallows the CR: the name runs on.
  const std::string swallowed = Gbk("    类型=A") + "\xB0\r\nB\r\n" + Gbk("        名称=米‖倍率=1\r\n;//配置结束___");
  const UnitCatalogue catalogue = ParseUnitCatalogue(swallowed);
  // The lead byte swallowed the CR, so no second header starts. The name runs to the next CR LF
  // that begins on a character boundary.
  ASSERT_EQ(catalogue.typeNames.size(), 1u);
  EXPECT_EQ(HexBytes(catalogue.typeNames[0]), HexBytes("A\xB0\r\nB"));
}

// 10000 types of 10 units each, several megabytes, read whole (how the time
// grows with the size is bench/config_scaling_bench's to measure).
TEST(UnitCatalogue, ALargeFileIsParsedWhole) {
  // Each type gets 10 units with factors u + 1, so unit 7 has factor "8", as checked below.
  std::string config = Gbk(";//配置开始___\r\n【高级配置】\r\n【单位配置】\r\n");
  const std::string typeMarker = Gbk("    类型=类"), nameMarker = Gbk("        名称=单位"),
                    factorMarker = Gbk("‖倍率=");
  for (int t = 0; t < 10000; ++t) {
    config += typeMarker + std::to_string(t) + "\r\n";
    for (int u = 0; u < 10; ++u)
      config += nameMarker + std::to_string(t) + "_" + std::to_string(u) + factorMarker + std::to_string(u + 1) + "\r\n";
  }
  config += Gbk(";//配置结束___");

  const UnitCatalogue catalogue = ParseUnitCatalogue(config);
  ASSERT_EQ(catalogue.typeNames.size(), 10000u);
  ASSERT_EQ(catalogue.tables.size(), 10000u);
  EXPECT_EQ(catalogue.typeNames[9999], Gbk("类9999"));
  // The first, a middle and the last type are checked in full.
  for (std::size_t t : {0u, 4321u, 9999u}) {
    const UnitTable table = UnitTableAt(catalogue.tables, t);
    ASSERT_EQ(table.unitNames.size(), 10u);
    ASSERT_EQ(table.factors.size(), 10u);
    EXPECT_EQ(table.unitNames[7], Gbk("单位") + std::to_string(t) + "_7");
    EXPECT_EQ(table.factors[7], "8");
  }
}

// Files that defeat a search from each block start: a type name repeated
// after many other types, and one header line holding thousands of headers.
TEST(UnitCatalogue, RepeatedAndNestedHeadersAreRead) {
  // Each pass adds an A and a new X, making 10000 types. Index 9998 is the last A, and the file
  // holds no unit lines, so its block has no units.
  std::string repeated;
  for (int t = 0; t < 5000; ++t) {
    repeated += "    " + Gbk("类型=") + "A\r\n";
    repeated += "    " + Gbk("类型=") + "X" + std::to_string(t) + "\r\n;" + std::string(200, '-') + "\r\n";
  }
  repeated += Gbk(";//配置结束___");
  std::string nested;
  // 50000 headers run together on one line ahead of A. The first type's name is all the text after
  // the first header, which gives only two types.
  for (int t = 0; t < 50000; ++t) nested += Gbk("    类型=");
  nested += "A\r\n" + Gbk("    类型=A\r\n        名称=米‖倍率=1\r\n;//配置结束___");

  const UnitCatalogue many = ParseUnitCatalogue(repeated);
  const UnitCatalogue deep = ParseUnitCatalogue(nested);
  ASSERT_EQ(many.typeNames.size(), 10000u);
  EXPECT_EQ(many.typeNames[9998], "A");
  EXPECT_TRUE(UnitTableAt(many.tables, 9998).unitNames.empty());
  ASSERT_EQ(deep.typeNames.size(), 2u);
  // The second type's header occurs first at the end of the long line.
  ASSERT_EQ(UnitTableAt(deep.tables, 1).unitNames.size(), 1u);
  EXPECT_EQ(UnitTableAt(deep.tables, 1).factors, TextList{"1"});
}

}  // namespace
