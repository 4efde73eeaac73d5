// The help window's hot-key list against the calculator's real key table:
// each row's key, pressed on the calculator, does what a click on the button
// the row names does, from the same state.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/main_window.h"
#include "calc/calculator.h"
#include "calc/keypad_names.h"
#include "core/gbk.h"
#include "toolkit/layout.h"
#include "dialogs/dialogs.h"

namespace {

// The keys of the list's 按键 column: Windows virtual-key code and the
// modifier sum (Ctrl 1, Shift 2).
struct Press {
  int key, modifiers;
};
const std::map<std::string, Press> kKeyOfText = {
    {"退出键（Ecs）", {27, 0}},      {"退格键（BackSpace）", {8, 0}}, {"回车键（Enter）", {13, 0}},
    {"Ctrl键 + 回车键", {13, 1}},    {"斜杠键（\\）", {220, 0}},     {"分号键（;）", {186, 0}},
    {"S键", {83, 0}},                {"C键", {67, 0}},               {"T键", {84, 0}},
    {"A键", {65, 0}},                {"L键", {76, 0}},               {"E键", {69, 0}},
    {"Shift键 + 6键", {54, 2}},      {"Shift键 + 7键", {55, 2}},     {"加号键（+）", {107, 0}},
    {"减号键（-）", {189, 0}},       {"乘号键（*）", {106, 0}},      {"除号键（/）", {191, 0}},
    {"圆点键（.）", {190, 0}},       {"P键", {80, 0}},               {"0键", {48, 0}},
    {"1键", {49, 0}},                {"2键", {50, 0}},               {"3键", {51, 0}},
    {"4键", {52, 0}},                {"5键", {53, 0}},               {"6键", {54, 0}},
    {"7键", {55, 0}},                {"8键", {56, 0}},               {"9键", {57, 0}},
};

// The 对象 column: the keypad button it names.
const std::map<std::string, const char*> kButtonOfText = {
    {"清除数据（AC）", kClearButton},      {"删格（←）", kBackspaceButton},
    {"等于（﹦）", kEqualsButton},         {"约等于（≈）", kApproximateButton},
    {"求余数（…）", kRemainderButton},      {"求倒数（1/X）", kReciprocalButton},
    {"求正弦（sin）", kSineButton},         {"求余弦（cos）", kCosineButton},
    {"求正切（tan）", kTangentButton},      {"求反正切（atn）", kArctangentButton},
    {"求自然对数（log）", kLogButton},      {"求反对数（exp）", kExpButton},
    {"求n次乘方（X^n）", kPowerButton},     {"求n次开方（n√X）", kRootButton},
    {"加号（﹢）", kAddButton},             {"减号（—）", kSubtractButton},
    {"乘号（×）", kMultiplyButton},         {"除号（÷）", kDivideButton},
    {"小数点", kPointButton},               {"π", kPiButton},
    {"0", kButton0}, {"1", kButton1}, {"2", kButton2}, {"3", kButton3}, {"4", kButton4},
    {"5", kButton5}, {"6", kButton6}, {"7", kButton7}, {"8", kButton8}, {"9", kButton9},
};

const tk::ControlSpec* Control(const tk::WindowSpec& window, const char* name) {
  for (const tk::ControlSpec& c : window.controls) {
    if (std::strcmp(c.name, name) == 0) return &c;
  }
  return nullptr;
}

constexpr int kRound = 2, kPi = 11;

// What a click on `button` does: the routine of its group with its tag, as
// the keypad's click handlers run it.
void Click(const char* button, CalcState& state, Text& display) {
  if (std::strcmp(button, kClearButton) == 0) return ClearAll(state, display);
  if (std::strcmp(button, kBackspaceButton) == 0) return Backspace(state, display);
  const tk::ControlSpec* key = Control(MainWindowSpec(), button);
  ASSERT_NE(key, nullptr) << button;
  ASSERT_NE(key->tag, nullptr) << button;
  const Text tag = Gbk(key->tag);
  for (const char* entry : {kButton0, kButton1, kButton2, kButton3, kButton4, kButton5, kButton6, kButton7,
                            kButton8, kButton9, kPointButton, kPiButton}) {
    if (std::strcmp(button, entry) == 0) return EnterOperand(state, display, tag, kPi);
  }
  for (const char* op : {kAddButton, kSubtractButton, kMultiplyButton, kDivideButton, kPowerButton, kRootButton}) {
    if (std::strcmp(button, op) == 0) return ApplyBinaryOperator(state, display, tag);
  }
  ApplyFunctionKey(state, display, tag, kRound);
}

TEST(HelpKeys, EveryListedKeyDoesWhatItsButtonDoes) {
  const tk::ControlSpec* list = Control(HelpWindowLayout(), "热键列表框");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows.size(), kButtonOfText.size());
  // From a fresh calculator, a number typed, a sum and a division part-way
  // through, and a result.
  const char* const starts[] = {"", "7", "12+3", "7/2", "2*3="};
  for (const std::vector<const char*>& row : list->rows) {
    ASSERT_EQ(row.size(), 2u);
    SCOPED_TRACE(std::string(row[0]) + " / " + row[1]);
    ASSERT_EQ(kButtonOfText.count(row[0]), 1u) << "no button for the object";
    ASSERT_EQ(kKeyOfText.count(row[1]), 1u) << "no key for the key text";
    const char* button = kButtonOfText.at(row[0]);
    const Press press = kKeyOfText.at(row[1]);
    bool acted = false;  // the key changed the display from some start
    for (const char* start : starts) {
      CalcState byKey{}, byClick{};
      Text keyDisplay, clickDisplay;
      for (const char* c = start; *c; ++c) {
        const char* b = *c == '+'   ? kAddButton
                        : *c == '*' ? kMultiplyButton
                        : *c == '/' ? kDivideButton
                        : *c == '=' ? kEqualsButton
                                    : nullptr;
        const std::string digit(1, *c);
        if (b == nullptr) b = kButtonOfText.at(digit);
        Click(b, byKey, keyDisplay);
        Click(b, byClick, clickDisplay);
      }
      const Text before = keyDisplay;
      HandleCalculatorKey(byKey, keyDisplay, press.key, press.modifiers, kRound, kPi);
      Click(button, byClick, clickDisplay);
      EXPECT_EQ(Utf8FromGbk(keyDisplay), Utf8FromGbk(clickDisplay)) << "from \"" << start << "\"";
      acted = acted || keyDisplay != before;
    }
    EXPECT_TRUE(acted) << "the key changed nothing from any start";
  }
}

}  // namespace
