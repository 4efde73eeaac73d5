/*
 * Builds MainWindow's layout as one tk::WindowSpec: a tab control with four pages and a
 * ControlSpec for every control on them. The keypad is generated from the kKeys table. Each key's
 * row and column pick its position from kKeyTop and kKeyLeft, its group picks its colours through
 * ColoursOf, and its tag, not its caption, goes into the spec. The converter and settings pages
 * use small factory functions that fix the geometry their controls share. MainWindowSpec builds
 * the spec on its first call and returns that same object after that.
 */
#include "app/main_window.h"

#include "calc/keypad_names.h"
#include "config/settings_names.h"
#include "namescore/namescore_names.h"
#include "units/converter_names.h"
#include "dialogs/dialog_names.h"
#include "toolkit/palette.h"

using tk::Align;
using tk::ControlSpec;
using tk::GradientFrame;
using tk::Input;
using tk::Kind;
using tk::Rgb;

namespace {

using namespace tk::palette;

// Pages of 模式选择夹.
constexpr int kCalculatorPage = 1;
constexpr int kConverterPage = 2;
constexpr int kNameScorePage = 3;
// The numbers count pageTitles in BuildSpec from 1, so 2 is 单位换算 and 4 is 配置帮助; a page's controls
// appear only if these stay in step with that list.
constexpr int kSettingsPage = 4;

// The keypad: five columns, six rows of 40 x 24 colour buttons.
constexpr int kKeyLeft[5] = {8, 56, 104, 152, 200};
// Columns are 48 apart for 40-wide keys, and rows are 32 apart for 24-high keys, so 8 pixels
// separate neighbours. The last column ends at 200 + 40 = 240 and the last row at 240 + 24 = 264,
// leaving 8 pixels to the 248 x 272 client edge.
constexpr int kKeyTop[6] = {80, 112, 144, 176, 208, 240};

// Only the colours depend on the group. Clear holds both ← and AC, which carry no tag.
enum class KeyGroup { Entry, Operator, Function, Clear };

// Each field is copied unchanged into the key's ControlSpec. A null tag (the two clear keys) or a
// null tooltip (the digits and the four basic operators) is passed through as null.
struct Key {
  const char* name;
  const char* caption;
  const char* tag;
  const char* tooltip;
  KeyGroup group;
};

// Row by row, left to right. The tag, not the caption, is what the shared
// handlers pass on: "·" passes ".", the operators pass a space and their
// symbol.
constexpr Key kKeys[6][5] = {
    {{kButton7, "7", "7", nullptr, KeyGroup::Entry},
     {kButton8, "8", "8", nullptr, KeyGroup::Entry},
     {kButton9, "9", "9", nullptr, KeyGroup::Entry},
     {kBackspaceButton, "←", nullptr, "删格", KeyGroup::Clear},
     {kClearButton, "AC", nullptr, "清除", KeyGroup::Clear}},
    {{kButton4, "4", "4", nullptr, KeyGroup::Entry},
     {kButton5, "5", "5", nullptr, KeyGroup::Entry},
     {kButton6, "6", "6", nullptr, KeyGroup::Entry},
     {kPowerButton, "X^n", " ∧", "求n次乘方", KeyGroup::Operator},
     {kRootButton, "n√X", " √", "求n次开方", KeyGroup::Operator}},
    {{kButton1, "1", "1", nullptr, KeyGroup::Entry},
     {kButton2, "2", "2", nullptr, KeyGroup::Entry},
     {kButton3, "3", "3", nullptr, KeyGroup::Entry},
     {kMultiplyButton, "×", " ×", nullptr, KeyGroup::Operator},
     {kDivideButton, "÷", " ÷", nullptr, KeyGroup::Operator}},
    {{kButton0, "0", "0", nullptr, KeyGroup::Entry},
     {kPointButton, "·", ".", nullptr, KeyGroup::Entry},
     {kPiButton, "π", "π", nullptr, KeyGroup::Entry},
     {kAddButton, "﹢", " ﹢", nullptr, KeyGroup::Operator},
     {kSubtractButton, "—", " —", nullptr, KeyGroup::Operator}},
    {{kSineButton, "sin", "sin", "求正弦", KeyGroup::Function},
     {kTangentButton, "tan", "tan", "求正切", KeyGroup::Function},
     {kLogButton, "log", "log", "求自然对数", KeyGroup::Function},
     {kReciprocalButton, "1/X", "1/X", "求倒数", KeyGroup::Function},
     {kRemainderButton, "…", " …", "求余数", KeyGroup::Function}},
    {{kCosineButton, "cos", "cos", "求余弦", KeyGroup::Function},
     {kArctangentButton, "atn", "atn", "求反正切", KeyGroup::Function},
     {kExpButton, "exp", "exp", "求反对数", KeyGroup::Function},
     {kApproximateButton, "≈", " ≈", "约等于", KeyGroup::Function},
     {kEqualsButton, "﹦", " ﹦", "等于", KeyGroup::Function}},
};

struct GroupColours {
  // hovered is the background while the pointer is over the key; in every group it is the darker
  // shade of normal.
  Rgb normal, hovered;
};

GroupColours ColoursOf(KeyGroup group) {
  switch (group) {
    case KeyGroup::Entry: return {{230, 230, 255}, {208, 208, 255}};
    case KeyGroup::Operator: return {{232, 244, 244}, {209, 233, 233}};
    case KeyGroup::Function: return {{255, 236, 217}, {255, 225, 196}};
    case KeyGroup::Clear: return {{255, 232, 232}, {255, 200, 200}};
  }
  // Reached only for a value outside the four enumerators; the key then gets default-constructed
  // colours.
  return {};
}

// The three score labels of the name score page share one frame.
constexpr GradientFrame kScoreFrame{5, {155, 207, 255}, {255, 255, 255}, {155, 207, 255}};

// Page 2's captions: black on white, one line, vertically centred.
ControlSpec ConverterLabel(const char* name, int top, const char* text) {
  // At left 8 and width 56, the caption ends at 64, exactly where the combos and edits begin.
  // Those are 176 wide and end at 240, the display's right edge (8 + 232).
  return ControlSpec{.name = name, .kind = Kind::Label, .page = kConverterPage, .left = 8, .top = top,
                     .width = 56, .height = 20, .text = text, .textColour = kBlack, .background = kWhite,
                     .vcenter = true};
}

ControlSpec ConverterCombo(const char* name, int top, const char* label) {
  return ControlSpec{.name = name, .kind = Kind::Combo, .page = kConverterPage, .left = 64, .top = top,
                     .width = 176, .height = 20, .label = label};
}

// multiline defaults to false; only the full-output box passes true, together with its 52-pixel
// height.
ControlSpec ConverterEdit(const char* name, int top, int height, Input input, const char* label,
                          bool multiline = false) {
  return ControlSpec{.name = name, .kind = Kind::Edit, .page = kConverterPage, .left = 64, .top = top,
                     .width = 176, .height = height, .multiline = multiline, .input = input, .label = label};
}

// Only the settings page's buttons use this; their sizes differ, so all four geometry values are
// passed in.
ControlSpec SettingsButton(const char* name, int left, int top, int width, int height, const char* text) {
  return ControlSpec{.name = name, .kind = Kind::Button, .page = kSettingsPage, .left = left, .top = top,
                     .width = width, .height = height, .text = text};
}

tk::WindowSpec BuildSpec() {
  tk::WindowSpec w;
  w.name = kMainWindow;
  w.caption = "青禾计算器";
  w.clientWidth = 248;
  w.clientHeight = 272;
  w.minimizeBox = true;
  w.escCloses = false;  // Esc is the calculator's clear key
  w.inTaskbar = true;
  w.tabName = "模式选择夹";
  w.pageTitles = {"普通计算", "单位换算", "人品测试", "配置帮助"};
  w.tabFont = tk::Font{"宋体", 12, 400};

  auto& c = w.controls;

  // Page 1, 普通计算: the display, then the keypad row by row.
  c.push_back(ControlSpec{.name = kDisplay, .kind = Kind::Label, .page = kCalculatorPage, .left = 8,
                          .top = 28, .width = 232, .height = 46, .text = "0", .textColour = kBlue,
                          .background = Rgb{224, 233, 224}, .align = Align::Right, .wordWrap = true,
                          .description = "计算结果",
                          .frame = GradientFrame{5, {255, 255, 210}, {255, 255, 255}, {255, 221, 187}}});
  // For example, kKeys[3][1] is the point key: left kKeyLeft[1] = 56, top kKeyTop[3] = 176, tag
  // ".".
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 5; ++col) {
      const Key& k = kKeys[row][col];
      const GroupColours colours = ColoursOf(k.group);
      c.push_back(ControlSpec{.name = k.name, .kind = Kind::ColourButton, .page = kCalculatorPage,
                              .left = kKeyLeft[col], .top = kKeyTop[row], .width = 40, .height = 24,
                              .text = k.caption, .textColour = kBlack, .background = colours.normal,
                              .hoverBackground = colours.hovered, .tag = k.tag, .tooltip = k.tooltip});
    }
  }

  // Page 2, 单位换算.
  c.push_back(ConverterLabel("标签7", 40, "单位类型："));
  // Each combo and edit names, in its label field, the caption label at the same top to its left;
  // 标签7 and kTypeList both sit at 40.
  c.push_back(ConverterCombo(kTypeList, 40, "标签7"));
  c.push_back(ConverterLabel("标签1", 72, "输入单位："));
  c.push_back(ConverterCombo(kInputUnitList, 72, "标签1"));
  c.push_back(ConverterLabel("标签2", 100, "输入数据："));
  // Only the value box takes typed input (Decimal); the output, rate and full-output boxes below
  // are ReadOnly.
  c.push_back(ConverterEdit(kValueBox, 100, 20, Input::Decimal, "标签2"));
  c.push_back(ConverterLabel("标签3", 128, "输出单位："));
  c.push_back(ConverterCombo(kOutputUnitList, 128, "标签3"));
  c.push_back(ConverterLabel("标签4", 156, "输出数据："));
  c.push_back(ConverterEdit(kOutputBox, 156, 20, Input::ReadOnly, "标签4"));
  c.push_back(ConverterLabel("标签5", 184, "进    率："));
  c.push_back(ConverterEdit(kRateBox, 184, 20, Input::ReadOnly, "标签5"));
  c.push_back(ConverterLabel("标签6", 212, "完整输出："));
  // Top 212 plus height 52 ends at 264, the same 8-pixel bottom margin the keypad keeps.
  c.push_back(ConverterEdit(kFullOutputBox, 212, 52, Input::ReadOnly, "标签6", true));

  // Page 3, 人品测试.
  c.push_back(ControlSpec{.name = "标签9", .kind = Kind::Label, .page = kNameScorePage, .left = 16, .top = 40,
                          .width = 192, .height = 16, .text = "声明：此功能仅供娱乐，不必当真！",
                          .textColour = kBlue, .background = kWhite});
  c.push_back(ControlSpec{.name = "标签8", .kind = Kind::Label, .page = kNameScorePage, .left = 16, .top = 80,
                          .width = 96, .height = 24, .text = "请输入您的姓名：", .textColour = kBlack,
                          .background = kWhite});
  // maxBytes caps the name at 10 bytes, which is not a count of characters.
  c.push_back(ControlSpec{.name = kNameBox, .kind = Kind::Edit, .page = kNameScorePage, .left = 16,
                          .top = 104, .width = 160, .height = 32, .textColour = kGreen, .maxBytes = 10,
                          .label = "标签8", .font = tk::Font{"新宋体", 16, 700}});
  c.push_back(ControlSpec{.name = kTestButton, .kind = Kind::Button, .page = kNameScorePage, .left = 176,
                          .top = 104, .width = 64, .height = 32, .text = "开始测试"});
  c.push_back(ControlSpec{.name = kProgressBar, .kind = Kind::ProgressBar, .page = kNameScorePage, .left = 16,
                          .top = 152, .width = 224, .height = 24, .accessibleName = "测试进度"});
  // The score, grade and verdict labels share kScoreFrame, so all three are drawn with the same
  // gradient border.
  c.push_back(ControlSpec{.name = kScoreLabel, .kind = Kind::Label, .page = kNameScorePage, .left = 16,
                          .top = 192, .width = 88, .height = 48, .text = "分数", .textColour = kRed,
                          .background = kWhite, .align = Align::Center, .vcenter = true,
                          .font = tk::Font{"Cooper Std Black", 40, 900}, .frame = kScoreFrame});
  c.push_back(ControlSpec{.name = kGradeLabel, .kind = Kind::Label, .page = kNameScorePage, .left = 16,
                          .top = 232, .width = 88, .height = 32, .text = "←等级→", .textColour = kBlue,
                          .background = kWhite, .align = Align::Center, .vcenter = true,
                          .font = tk::Font{"宋体", 16, 700}, .frame = kScoreFrame});
  c.push_back(ControlSpec{.name = kVerdictLabel, .kind = Kind::Label, .page = kNameScorePage, .left = 99,
                          .top = 192, .width = 141, .height = 72, .text = "\r\n    评 价", .textColour = kGreen,
                          .background = kWhite, .wordWrap = true, .font = tk::Font{"宋体", 19, 400},
                          .frame = kScoreFrame});

  // Page 4, 配置帮助.
  c.push_back(ControlSpec{.name = "标签10", .kind = Kind::Label, .page = kSettingsPage, .left = 12, .top = 48,
                          .width = 220, .height = 32,
                          .text = "数值四舍五入保留的小数位数：\r\n（〉0约到小数部分，≤0约到整数部分）",
                          .textColour = kBlack, .background = kWhite, .wordWrap = true});
  // Both settings boxes take Integer input; the range each one expects is stated only in the label
  // text above it.
  c.push_back(ControlSpec{.name = kRoundDigitsBox, .kind = Kind::Edit, .page = kSettingsPage, .left = 16,
                          .top = 88, .width = 104, .height = 24, .input = Input::Integer, .label = "标签10"});
  c.push_back(SettingsButton(kDefaultsButton, 152, 104, 80, 24, "恢复默认"));
  c.push_back(ControlSpec{.name = "标签11", .kind = Kind::Label, .page = kSettingsPage, .left = 12, .top = 128,
                          .width = 132, .height = 24, .text = "π取到小数部分的位数：\r\n（0～11）",
                          .textColour = kBlack, .background = kWhite, .wordWrap = true});
  c.push_back(ControlSpec{.name = kPiDigitsBox, .kind = Kind::Edit, .page = kSettingsPage, .left = 16,
                          .top = 160, .width = 104, .height = 24, .input = Input::Integer, .label = "标签11"});
  c.push_back(SettingsButton(kApplyButton, 152, 144, 80, 24, "应用配置"));
  // A 2-pixel-high label with only a background colour, drawn as a line across 246 of the 248
  // pixels. It separates the two settings from the three buttons below.
  c.push_back(ControlSpec{.name = "分隔标签", .kind = Kind::Label, .page = kSettingsPage, .left = 1, .top = 194,
                          .width = 246, .height = 2, .background = Rgb{123, 171, 206}});
  c.push_back(SettingsButton(kAboutButton, 16, 216, 64, 32, "关于"));
  c.push_back(SettingsButton(kHelpButton, 92, 216, 64, 32, "帮助"));
  c.push_back(SettingsButton(kFeedbackButton, 168, 216, 64, 32, "建议"));
  return w;
}

}  // namespace

// Built once, on the first call, as a function-local static, whose initialisation C++ guarantees
// happens once even if calls race. The returned reference stays valid until the program ends.
const tk::WindowSpec& MainWindowSpec() {
  static const tk::WindowSpec layout = BuildSpec();
  return layout;
}
