// The calculator's keyboard: the key table from key code and modifiers to the
// operations, and the displays whole key sequences give.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "calc/calc_keys.h"

namespace {

using namespace calctest;

struct KeyRow {
  int key;
  int modifiers;
  // An empty token makes RunKeys add nothing, so the key must leave "12 ÷ 5" exactly as it was.
  const char* does;  // the key token it must act as; "" for nothing
};

// Each row is checked against the token it names, not a fixed display: the key code is applied
// after "12 ÷ 5", and the display, mode and both operands must equal those that RunKeys gives for
// "12 ÷ 5" followed by that token. Since every operation leaves "12 ÷ 5" in a different display, a
// key acting as the wrong token cannot pass.
TEST(CalcKeyboard, KeyTableMapsCodeAndModifiersToOperations) {
  // From "12 ÷ 5" every operation leaves a different display.
  const KeyRow rows[] = {
      {27, 0, "AC"},    {27, 3, "AC"},    {8, 0, "←"},     {8, 1, "←"},     {13, 0, "﹦"},
      {13, 1, "≈"},     {13, 2, "﹦"},    {13, 3, "﹦"},    {13, 4, "﹦"},    {13, 5, "﹦"},
      {187, 0, "﹦"},   {187, 1, "≈"},    {187, 2, "﹦"},   {187, 3, "﹦"},   {54, 2, "∧"},
      {54, 0, "6"},     {54, 1, "6"},     {54, 3, "6"},    {54, 6, "6"},    {55, 2, "√"},
      {55, 0, "7"},     {55, 3, "7"},     {107, 0, "﹢"},  {107, 2, "﹢"},  {107, 7, "﹢"},
      {189, 0, "—"},    {189, 2, "—"},    {106, 0, "×"},   {106, 1, "×"},   {191, 0, "÷"},
      {191, 2, "÷"},    {80, 0, "π"},     {80, 2, "π"},    {80, 1, "π"},    {48, 0, "0"},
      {49, 0, "1"},     {50, 0, "2"},     {51, 0, "3"},    {52, 0, "4"},    {53, 0, "5"},
      {56, 0, "8"},     {56, 2, "8"},     {57, 0, "9"},    {53, 4, "5"},    {57, 7, "9"},
      {190, 0, "."},    {190, 2, "."},    {83, 0, "sin"},  {83, 1, "sin"},  {83, 2, "sin"},
      {67, 0, "cos"},   {67, 1, "cos"},   {84, 0, "tan"},  {65, 0, "atn"},  {76, 0, "log"},
      {69, 0, "exp"},   {69, 4, "exp"},   {220, 0, "…"},   {220, 2, "…"},   {186, 0, "1/X"},
      {186, 2, "1/X"},  {0, 0, ""},       {9, 0, ""},      {9, 2, ""},      {16, 2, ""},
      {17, 1, ""},      {18, 4, ""},      {32, 0, ""},     {66, 0, ""},     {96, 0, ""},
      {105, 0, ""},     {109, 0, ""},     {110, 0, ""},    {111, 0, ""},    {188, 0, ""},
      {222, 0, ""},     {112, 0, ""},     {46, 0, ""},     {255, 0, ""},    {-1, 0, ""},
      {100000, 0, ""},  {INT_MIN, 0, ""}, {INT_MAX, 7, ""},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE("key " + std::to_string(row.key) + " modifiers " +
                 std::to_string(row.modifiers) + " should act as \"" + row.does + "\"");
    // Both sides start from a fresh "12 ÷ 5", so no row depends on the rows before it.
    Calc got = RunKeys("12 ÷ 5");
    HandleCalculatorKey(got.state, got.display, row.key, row.modifiers, 2, 11);
    const Calc want = RunKeys(std::string("12 ÷ 5 ") + row.does);
    EXPECT_TRUE(SameDisplay(got.display, want.display));
    EXPECT_EQ(Mode(got.state), Mode(want.state));
    EXPECT_EQ(got.state.firstOperand, want.state.firstOperand);
    EXPECT_EQ(got.state.secondOperand, want.state.secondOperand);
  }
}

TEST(CalcKeyboard, KeysGiveTheExactDisplays) {
  struct {
    int key, modifiers;
    const char* display;
  } rows[] = {
      {13, 0, "12\r\n ÷(5)\r\n﹦2.4"},
      {13, 1, "12\r\n ÷(5)\r\n≈2.40"},
      {13, 3, "12\r\n ÷(5)\r\n﹦2.4"},
      {187, 2, "12\r\n ÷(5)\r\n﹦2.4"},
      {187, 1, "12\r\n ÷(5)\r\n≈2.40"},
      {54, 2, "2.4\r\n ∧(0)"},
      {54, 3, "12\r\n ÷(56)"},
      {55, 2, "2.4\r\n √(0)"},
      {107, 0, "2.4\r\n ﹢(0)"},
      {189, 0, "2.4\r\n —(0)"},
      {106, 0, "2.4\r\n ×(0)"},
      {191, 0, "2.4\r\n ÷(0)"},
      {56, 2, "12\r\n ÷(58)"},
      {80, 0, "12\r\n ÷(3.14159265359)"},
      {190, 0, "12\r\n ÷(5.)"},
      {83, 1, "12\r\nsin(12)\r\n﹦0.2079116908119"},
      {67, 0, "12\r\ncos(12)\r\n﹦0.9781476007351"},
      {84, 0, "12\r\ntan(12)\r\n﹦0.2125565616638"},
      {65, 0, "12\r\natn(12)\r\n﹦1.487655094906"},
      {76, 0, "12\r\nlog(12)\r\n﹦2.484906649788"},
      {69, 0, "12\r\nexp(12)\r\n﹦162754.791419"},
      {220, 0, "12\r\n ÷(5)\r\n﹦2……2"},
      {186, 0, "12\r\n 1/(12)\r\n﹦0.08333333333333"},
      {8, 0, "12\r\n ÷(0)"},
      {27, 0, "0"},
      {32, 0, "12\r\n ÷(5)"},
  };
  // Each row again starts from a fresh "12 ÷ 5", and the calls pass roundDigits 2 and piDigits 11.
  for (const auto& row : rows) {
    Calc c = RunKeys("12 ÷ 5");
    HandleCalculatorKey(c.state, c.display, row.key, row.modifiers, 2, 11);
    EXPECT_TRUE(SameDisplay(c.display, Gbk(row.display)))
        << "key " << row.key << " modifiers " << row.modifiers;
  }
}

// The two settings reach the operations, and the state carries over from one call to the next.
TEST(CalcKeyboard, SettingsArePassedThrough) {
  Calc c = RunKeys("12 ÷ 5");
  HandleCalculatorKey(c.state, c.display, 80, 0, 2, 4);
  EXPECT_TRUE(SameDisplay(c.display, Gbk("12\r\n ÷(3.1415)")));
  // Key 13 with modifiers 1 acts as ≈ with roundDigits 0, so 12 ÷ 3.1415 ≈ 3.8198 shows as 4.
  HandleCalculatorKey(c.state, c.display, 13, 1, 0, 4);
  EXPECT_TRUE(SameDisplay(c.display, Gbk("12\r\n ÷(3.1415)\r\n≈4")));
  HandleCalculatorKey(c.state, c.display, 187, 1, 5, 4);
  EXPECT_TRUE(SameDisplay(c.display, Gbk("12\r\n ÷(3.1415)\r\n≈3.81983")));
}

TEST(CalcKeyboard, AWholeCalculationByKeys) {
  // 7, Shift+6, 2, Ctrl+Enter, keypad *, keypad 3 (folded to 51), Enter.
  Calc c;
  ClearAll(c.state, c.display);
  const int keys[][2] = {{55, 0}, {54, 2}, {50, 0}, {13, 1}, {106, 0}, {51, 0}, {13, 0}};
  for (const auto& k : keys) HandleCalculatorKey(c.state, c.display, k[0], k[1], 2, 11);
  EXPECT_TRUE(SameDisplay(c.display, Gbk("49.00\r\n ×(3)\r\n﹦147")));
  EXPECT_EQ(Mode(c.state), "R");
  // The stored double is compared, not its text; 147 is exact.
  EXPECT_EQ(c.state.result, 147);
}

}  // namespace
