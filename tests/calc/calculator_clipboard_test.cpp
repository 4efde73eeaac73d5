// Copying out of the display and pasting a number into it: what "复制结果"
// and "复制全部" take from each display, and what a pasted text does to the
// calculator, for every mode.
#include <gtest/gtest.h>

#include <string>

#include "common/hex_bytes.h"
#include "calc/calc_keys.h"
#include "calc/clipboard.h"

namespace {

using namespace calctest;

const char* const kNothing = nullptr;

TEST(CalcClipboard, CopyTakesTheLastLinesNumberAndAllLines) {
  struct Row {
    const char* keys;
    const char* display;  // the display the keys give (checked first)
    const char* result;   // "复制结果"; nullptr: no number to copy
  } rows[] = {
      {"", "0", "0"},
      {"152415765.28", "152415765.28", "152415765.28"},
      {"0.", "0.", "0."},
      {"12 ×", "12\r\n ×(0)", "0"},
      {"12 × 3.5", "12\r\n ×(3.5)", "3.5"},
      {"12 ÷ 5 ﹦", "12\r\n ÷(5)\r\n﹦2.4", "2.4"},
      {"1 ÷ 3 ≈", "1\r\n ÷(3)\r\n≈0.33", "0.33"},
      {"7 ∧ 2 ≈", "7\r\n ∧(2)\r\n≈49.00", "49.00"},
      {"1000000 × 1000000000 ﹦", "1000000\r\n ×(1000000000)\r\n﹦1e+015", "1e+015"},
      {"7 ÷ 2 …", "7\r\n ÷(2)\r\n﹦3……1", "3……1"},
      {"4 1/X", "4\r\n 1/(4)\r\n﹦0.25", "0.25"},
      {"5 × sin 3", "5\r\nsin(53)", "53"},
      {"1 ÷ 0 ﹦", "1\r\n ÷(0)\r\n错误", kNothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("keys \"") + row.keys + "\"");
    const Calc c = RunKeys(row.keys);
    ASSERT_EQ(Utf8FromGbk(c.display), row.display);
    const std::optional<Text> result = ResultToCopy(c.display);
    if (row.result == kNothing) {
      EXPECT_FALSE(result.has_value()) << Utf8FromGbk(*result);
    } else {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(Utf8FromGbk(*result), row.result) << HexBytes(*result);
    }
    // "复制全部" is what the display shows, line for line.
    EXPECT_EQ(DisplayToCopy(c.display), c.display);
  }
}

TEST(CalcClipboard, CopyAllKeepsEmptyLinesAndDropsAFinalBreak) {
  EXPECT_EQ(DisplayToCopy(Gbk("5\r\n\r\n﹦5")), Gbk("5\r\n\r\n﹦5"));
  // π cut to nothing (a negative PiDigits) leaves an empty line 1 before
  // the operator.
  const Calc emptyFirst = RunKeys("12 π √", 2, -2);
  ASSERT_EQ(emptyFirst.display, Gbk("\r\n √(0)"));
  EXPECT_EQ(DisplayToCopy(emptyFirst.display), emptyFirst.display);
  EXPECT_EQ(ResultToCopy(emptyFirst.display), "0");
  EXPECT_EQ(DisplayToCopy("12\r\n"), "12");
  EXPECT_EQ(DisplayToCopy(""), "");
  EXPECT_EQ(ResultToCopy(Gbk("5\r\n\r\n﹦5")), "5");
  EXPECT_EQ(ResultToCopy(""), std::nullopt);
}

TEST(CalcClipboard, PasteEntersANumberAsIfTypedOrChangesNothing) {
  struct Row {
    const char* keys;     // the state before
    const char* pasted;   // the clipboard's text (UTF-8 here, GBK in the program)
    const char* display;  // after; nullptr: refused, nothing changed
  } rows[] = {
      {"", "152415765.28", "152415765.28"},
      {"", "  42 ", "42"},
      {"", "\t3.5\r\n", "3.5"},
      {"", ".5", "0.5"},
      {"", "5.", "5."},
      {"", "007", "7"},
      {"", "0", "0"},
      {"12", "34", "1234"},
      {"1.5", "25", "1.525"},
      {"1.5", "2.5", "1.525"},  // the second point is ignored, as typed
      {"12 ×", "3.5", "12\r\n ×(3.5)"},
      {"12 × 3", "0.5", "12\r\n ×(30.5)"},
      {"12 × 0", "05", "12\r\n ×(5)"},
      {"12 ÷ 5 ﹦", "7", "7"},
      {"12 ÷ 5 ﹦", ".25", "0.25"},
      {"1 ÷ 0 ﹦", "8", "8"},
      {"5 × sin", "3", "5\r\nsin(53)"},
      {"12", "-3", kNothing},
      {"12", "+3", kNothing},
      {"12", "1e5", kNothing},
      {"12", "1,000", kNothing},
      {"12", "1 2", kNothing},
      {"12", "1\r\n2", kNothing},
      {"12", "1.2.3", kNothing},
      {"12", ".", kNothing},
      {"12", "", kNothing},
      {"12", "   ", kNothing},
      {"12", "abc", kNothing},
      {"12", "３", kNothing},  // a full-width digit is no digit
      {"12", "π", kNothing},
      {"12 ÷ 5 ﹦", "x", kNothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("keys \"") + row.keys + "\", pasted \"" + row.pasted + "\"");
    Calc c = RunKeys(row.keys);
    const Calc before = c;
    const bool taken = PasteNumber(c.state, c.display, Gbk(row.pasted), 11);
    if (row.display == kNothing) {
      EXPECT_FALSE(taken);
      EXPECT_EQ(c.display, before.display);
      EXPECT_EQ(Mode(c.state), Mode(before.state));
      EXPECT_EQ(c.state.firstOperand, before.state.firstOperand);
      EXPECT_EQ(c.state.secondOperand, before.state.secondOperand);
      EXPECT_EQ(c.state.result, before.state.result);
      continue;
    }
    EXPECT_TRUE(taken);
    EXPECT_EQ(Utf8FromGbk(c.display), row.display);
    // The same as the characters typed one by one.
    std::string typed = row.keys;
    for (char ch : std::string(*PastedNumber(row.pasted))) typed += std::string(" ") + ch;
    const Calc want = RunKeys(typed);
    EXPECT_EQ(c.display, want.display);
    EXPECT_EQ(Mode(c.state), Mode(want.state));
    EXPECT_EQ(c.state.firstOperand, want.state.firstOperand);
    EXPECT_EQ(c.state.secondOperand, want.state.secondOperand);
    EXPECT_EQ(c.state.result, want.state.result);
  }
}

// Insert and the Menu key have no row in the key table: they do nothing to
// the calculator, whatever the modifiers, and every key the table names does
// nothing to the clipboard.
TEST(CalcClipboard, ClipboardKeysAreOutsideTheKeyTable) {
  for (int modifiers = 0; modifiers < 8; ++modifiers) {
    for (int key : {45, 93}) {
      Calc c = RunKeys("12 ÷ 5");
      HandleCalculatorKey(c.state, c.display, key, modifiers, 2, 11);
      EXPECT_EQ(Utf8FromGbk(c.display), "12\r\n ÷(5)") << key << " " << modifiers;
    }
    const int tableKeys[] = {27, 8, 13, 187, 54, 55, 107, 189, 106, 191, 80, 48, 49, 50, 51, 52,
                             53, 56, 57, 190, 83, 67, 84, 65, 76, 69, 220, 186};
    for (int key : tableKeys) {
      EXPECT_EQ(ClipboardKeyOf(key, modifiers), ClipboardKey::None) << key << " " << modifiers;
    }
    const ClipboardKey insert = modifiers == 1   ? ClipboardKey::CopyResult
                                : modifiers == 2 ? ClipboardKey::Paste
                                                 : ClipboardKey::None;
    EXPECT_EQ(ClipboardKeyOf(45, modifiers), insert) << modifiers;
    EXPECT_EQ(ClipboardKeyOf(93, modifiers), modifiers == 0 ? ClipboardKey::Menu : ClipboardKey::None);
    EXPECT_EQ(ClipboardKeyOf(46, modifiers), ClipboardKey::None);  // Delete
  }
}

}  // namespace
