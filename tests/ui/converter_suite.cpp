// The converter page on the real MainWindow: the lists at start and after a
// choice with the mouse or the arrow keys, recomputing at once, the
// character filter when typing and not when pasting, and output boxes that
// cannot be edited; whole catalogues converted through the page, the
// example file's and the shipped config.ini's. The expected texts are the
// rows of those files' conversions.
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

constexpr const char* kType = "单位类型组合框";
constexpr const char* kFrom = "输入单位组合框";
constexpr const char* kTo = "输出单位组合框";
constexpr const char* kValue = "输入数据编辑框";

// The texts of the value box and the three output boxes, as they show them.
struct Boxes {
  std::string input, output, rate, full;
  bool operator==(const Boxes&) const = default;
};

Boxes ShownBoxes() {
  return {Shown(kMain, kValue), Shown(kMain, "输出数据编辑框"), Shown(kMain, "进率编辑框"),
          Shown(kMain, "完整输出编辑框")};
}

std::string Describe(const Boxes& b) {
  return "input \"" + b.input + "\" output \"" + b.output + "\" rate \"" + b.rate + "\" full \"" + b.full +
         "\" (bytes " + HexBytes(Gbk(b.full)) + ")";
}

#define EXPECT_BOXES(want)                                                                   \
  do {                                                                                       \
    const Boxes got_ = ShownBoxes(), want_ = (want);                                         \
    EXPECT_TRUE(got_ == want_) << "\n  shown: " << Describe(got_) << "\n  want:  " << Describe(want_); \
  } while (false)

std::vector<std::string> Items(const char* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < tk::ComboCount(kMain, combo); ++i) items.push_back(ShownItem(kMain, combo, i));
  return items;
}

// Moves through the closed list with the arrow keys, as the user does with
// the focus on it: every step is a choice of its own.
void StepToItem(const char* combo, int index) {
  for (int guard = 0; guard < 10 && tk::GetSelection(kMain, combo) < index; ++guard) Key(kMain, combo, 40);
  for (int guard = 0; guard < 10 && tk::GetSelection(kMain, combo) > index; ++guard) Key(kMain, combo, 38);
  EXPECT_EQ(tk::GetSelection(kMain, combo), index) << combo;
}

void Pick(const char* combo, int index) {
  PickItem(kMain, combo, index);
  EXPECT_EQ(tk::GetSelection(kMain, combo), index) << combo;
}

// Empties the value box as the user does, with Backspace from the end.
void ClearValueBox() {
  PlaceCaret(kMain, kValue, -1);
  const std::string text = Shown(kMain, kValue);
  Type(kMain, kValue, std::string(text.size(), '\b'));
  EXPECT_EQ(Shown(kMain, kValue), "");
}

const std::vector<std::string> kLengths{"千米", "米", "厘米"};
const std::vector<std::string> kTimes{"小时", "分钟", "秒"};

class ConverterTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClickTab(kMain, 1);
    ASSERT_EQ(ShownPage(kMain), 1);
  }
};

TEST_F(ConverterTest, TheTypesAreListedAndNothingIsChosenAtStart) {
  EXPECT_EQ(Items(kType), (std::vector<std::string>{"长度", "时间"}));
  EXPECT_EQ(tk::GetSelection(kMain, kType), -1);
  EXPECT_EQ(Shown(kMain, kType), "");
  EXPECT_EQ(tk::ComboCount(kMain, kFrom), 0);
  EXPECT_EQ(tk::ComboCount(kMain, kTo), 0);
  EXPECT_BOXES((Boxes{"", "", "", ""}));
}

TEST_F(ConverterTest, ChoosingATypeFillsBothListsAndShowsRateOne) {
  Pick(kType, 0);
  EXPECT_EQ(Items(kFrom), kLengths);
  EXPECT_EQ(Items(kTo), kLengths);
  EXPECT_EQ(Shown(kMain, kFrom), "千米");
  EXPECT_EQ(Shown(kMain, kTo), "千米");
  EXPECT_BOXES((Boxes{"", "", "1", ""}));

  // With a conversion on show, another type replaces the lists and empties
  // every box but the rate.
  Pick(kTo, 1);
  Type(kMain, kValue, "2.5");
  EXPECT_BOXES((Boxes{"2.5", "2500", "1000", "2千米500米"}));
  Pick(kType, 1);
  EXPECT_EQ(Items(kFrom), kTimes);
  EXPECT_EQ(Items(kTo), kTimes);
  EXPECT_EQ(tk::GetSelection(kMain, kFrom), 0);
  EXPECT_EQ(tk::GetSelection(kMain, kTo), 0);
  EXPECT_BOXES((Boxes{"", "", "1", ""}));

  // Choosing the type on show again starts over as well, and so does each
  // step through the type list with the arrow keys.
  Pick(kTo, 2);
  Type(kMain, kValue, "2");
  EXPECT_BOXES((Boxes{"2", "7200", "3600", "2小时0秒"}));
  Pick(kType, 1);
  EXPECT_EQ(Items(kFrom), kTimes);
  EXPECT_EQ(tk::GetSelection(kMain, kTo), 0);
  EXPECT_BOXES((Boxes{"", "", "1", ""}));
  StepToItem(kType, 0);
  EXPECT_EQ(Items(kTo), kLengths);
  EXPECT_BOXES((Boxes{"", "", "1", ""}));
}

TEST_F(ConverterTest, ChoosingUnitsAndTypingRecomputeAtOnce) {
  Pick(kType, 0);
  Pick(kTo, 1);  // 千米 -> 米
  EXPECT_BOXES((Boxes{"", "", "1000", ""}));
  const struct {
    const char* typed;
    Boxes after;
  } keys[] = {
      {"2", {"2", "2000", "1000", "2千米0米"}},
      {".", {"2.", "2000", "1000", "2千米0米"}},
      {"5", {"2.5", "2500", "1000", "2千米500米"}},
      {"\b", {"2.", "2000", "1000", "2千米0米"}},
      {"7", {"2.7", "2700", "1000", "2千米700米"}},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(std::string("typed \"") + (k.typed[0] == '\b' ? "Backspace" : k.typed) + "\"");
    Type(kMain, kValue, k.typed);
    EXPECT_BOXES(k.after);
  }
  Pick(kFrom, 1);  // 米 -> 米
  EXPECT_BOXES((Boxes{"2.7", "2.7", "1", "2.7米"}));
  StepToItem(kTo, 2);  // 米 -> 厘米, passing 米 -> 米
  EXPECT_BOXES((Boxes{"2.7", "270", "100", "2米70厘米"}));
  StepToItem(kFrom, 0);  // 千米 -> 厘米
  EXPECT_BOXES((Boxes{"2.7", "270000", "100000", "2千米70000厘米"}));
  // Clearing the value empties the output and the full output, not the rate.
  ClearValueBox();
  EXPECT_BOXES((Boxes{"", "", "100000", ""}));
}

TEST_F(ConverterTest, TypedCharactersAreFiltered) {
  Pick(kType, 0);
  Pick(kTo, 1);  // 千米 -> 米

  // A second "." is refused wherever the caret stands.
  Type(kMain, kValue, "1..5");
  EXPECT_EQ(Shown(kMain, kValue), "1.5");
  PlaceCaret(kMain, kValue, 0);
  Type(kMain, kValue, ".");
  EXPECT_EQ(Shown(kMain, kValue), "1.5");
  // A "-" into a box that holds text is refused, also with the caret at the
  // start.
  Type(kMain, kValue, "-");
  EXPECT_EQ(Shown(kMain, kValue), "1.5");
  PlaceCaret(kMain, kValue, -1);
  Type(kMain, kValue, "-");
  EXPECT_EQ(Shown(kMain, kValue), "1.5");
  // Letters and other signs are dropped.
  Type(kMain, kValue, "a+e,E");
  EXPECT_BOXES((Boxes{"1.5", "1500", "1000", "1千米500米"}));

  // A "-" into the empty box is taken; alone it counts as 0.
  ClearValueBox();
  Type(kMain, kValue, "-");
  EXPECT_BOXES((Boxes{"-", "0", "1000", "0千米0米"}));
  Type(kMain, kValue, "-2x.5");
  EXPECT_BOXES((Boxes{"-2.5", "-2500", "1000", "-2千米-500米"}));
  // With the text selected, the test still looks at the whole text before
  // the key: "-" over a selected "-2.5" is refused.
  Key(kMain, kValue, 'A', {.ctrl = true});
  Type(kMain, kValue, "-");
  EXPECT_EQ(Shown(kMain, kValue), "-2.5");
  // A lone "." counts as 0 too.
  ClearValueBox();
  Type(kMain, kValue, ".");
  EXPECT_BOXES((Boxes{".", "0", "1000", "0千米0米"}));
}

TEST_F(ConverterTest, PastedTextSkipsTheCharacterFilter) {
  Pick(kType, 0);
  Pick(kTo, 1);  // 千米 -> 米
  Type(kMain, kValue, "2.5");

  // A "-" pasted before the text, which typing would refuse.
  PlaceCaret(kMain, kValue, 0);
  Paste(kMain, kValue, "-");
  EXPECT_BOXES((Boxes{"-2.5", "-2500", "1000", "-2千米-500米"}));

  // A second "." arrives by paste over the whole text, and the value is
  // read up to it.
  Key(kMain, kValue, 'A', {.ctrl = true});
  Paste(kMain, kValue, "1.5.5");
  EXPECT_BOXES((Boxes{"1.5.5", "1500", "1000", "1千米500米"}));

  // The box's decimal mode still drops what is not a digit, "-" or ".".
  Key(kMain, kValue, 'A', {.ctrl = true});
  Paste(kMain, kValue, "3千米x2");
  EXPECT_BOXES((Boxes{"32", "32000", "1000", "32千米0米"}));
}

TEST_F(ConverterTest, TheOutputBoxesCannotBeEdited) {
  Pick(kType, 1);
  Pick(kFrom, 2);  // 秒 -> 分钟
  Pick(kTo, 1);
  Type(kMain, kValue, "100");
  const Boxes before{"100", "1.666666666667", "60", "1分钟40秒"};
  EXPECT_BOXES(before);

  for (const char* box : {"输出数据编辑框", "进率编辑框", "完整输出编辑框"}) {
    SCOPED_TRACE(box);
    Key(kMain, box, 35);  // End
    Type(kMain, box, "12\r");
    Key(kMain, box, 8);   // Backspace
    Key(kMain, box, 'A', {.ctrl = true});
    Key(kMain, box, 46);  // Delete
    Paste(kMain, box, "9");
    Key(kMain, box, 'X', {.ctrl = true});
    EXPECT_BOXES(before);
  }
}

// ----- whole catalogues ---------------------------------------------------------

// Conversions through the page, each from the lists picked with the mouse
// and a value typed into the emptied box.
struct Conversion {
  int type, in, out;
  const char* input;
  Boxes want;
};

void Convert(const Conversion& row) {
  Pick(kType, row.type);
  Pick(kFrom, row.in);
  Pick(kTo, row.out);
  if (!Shown(kMain, kValue).empty()) ClearValueBox();
  Type(kMain, kValue, row.input);
  EXPECT_BOXES(row.want);
}

// The example file's conversions, with the program started on it as it
// starts beside a config.ini.
TEST_F(ConverterTest, TheExampleFilesConversions) {
  const Conversion rows[] = {
      {0, 0, 1, "2.5", {"2.5", "2500", "1000", "2千米500米"}},
      {0, 1, 0, "2500", {"2500", "2.5", "1000", "2千米500米"}},
      {0, 1, 2, "1.5", {"1.5", "150", "100", "1米50厘米"}},
      {0, 0, 1, "-2.5", {"-2.5", "-2500", "1000", "-2千米-500米"}},
      {0, 1, 1, "7", {"7", "7", "1", "7米"}},
      {0, 0, 1, "2.99999999999999", {"2.99999999999999", "3000", "1000", "3千米0米"}},
      {0, 2, 0, "123456", {"123456", "1.23456", "100000", "1千米23456厘米"}},
      {1, 0, 1, "1.5", {"1.5", "90", "60", "1小时30分钟"}},
      {1, 2, 1, "100", {"100", "1.666666666667", "60", "1分钟40秒"}},
      {1, 0, 2, "0.25", {"0.25", "900", "3600", "0小时900秒"}},
      {1, 0, 1, "", {"", "", "60", ""}},
  };
  for (const Conversion& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " " + std::to_string(row.in) + " -> " + std::to_string(row.out) +
                 " \"" + row.input + "\"");
    Convert(row);
  }
}

// The config.ini the program ships: everyday conversions through the page.
class ShippedCatalogueTest : public ConverterTest {
 protected:
  std::string StartingConfig() const override { return ShippedConfig(); }
};

int IndexOf(const char* combo, const char* item) {
  const std::vector<std::string> items = Items(combo);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(ShippedCatalogueTest, EverydayConversions) {
  ASSERT_FALSE(ShippedConfig().empty()) << "no config.ini beside the test program";
  const struct {
    const char *type, *in, *out, *input;
    Boxes want;
  } rows[] = {
      {"质量", "斤", "千克", "3", {"3", "1.5", "2", "1千克1斤"}},
      {"长度", "英里", "米", "2", {"2", "3218.688", "1609.344", "2英里0米"}},
      {"时间", "天", "小时", "1.5", {"1.5", "36", "24", "1天12小时"}},
      {"数据存储", "字节(B)", "千字节(KB)", "2500", {"2500", "2.44140625", "1024", "2千字节(KB)452字节(B)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const int type = IndexOf(kType, row.type);
    ASSERT_GE(type, 0);
    Pick(kType, type);
    const int in = IndexOf(kFrom, row.in), out = IndexOf(kTo, row.out);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    Convert({type, in, out, row.input, row.want});
  }
}

}  // namespace
}  // namespace ui
