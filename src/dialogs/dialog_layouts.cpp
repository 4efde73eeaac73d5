// The layouts of AboutWindow, HelpWindow and FeedbackWindow. Client sizes are
// the outer sizes of the window design less the frame (6 × 28 pixels).
#include "dialogs/feedback_mail.h"
#include "dialogs/dialog_names.h"
#include "dialogs/dialogs.h"
#include "toolkit/palette.h"

using tk::Align;
using tk::ControlSpec;
using tk::Kind;
using tk::Rgb;
using tk::WindowSpec;

namespace {

using namespace tk::palette;

// A one-line caption of AboutWindow: left-aligned, vertically centred.
ControlSpec AboutLabel(const char* name, int left, int top, int width, const char* text, Rgb colour) {
  // A height of 32 with vcenter centres each caption in a 32-pixel row. MakeAboutWindow stacks
  // these rows at tops 8, 40, 72, 104 and 136, and starts each value at 72, right after a 64-wide
  // caption that begins at 8.
  return {.name = name,
          .kind = Kind::Label,
          .left = left,
          .top = top,
          .width = width,
          .height = 32,
          .text = text,
          .textColour = colour,
          .vcenter = true,
          .transparent = true};
}

// A caption over a window's white: transparent, from the top left.
ControlSpec Caption(const char* name, int left, int top, int width, int height, const char* text, Rgb colour) {
  // Unlike AboutLabel, this sets no vcenter, so text starts at the top left; the caller chooses
  // the height, which is 24 for the section titles of the help window.
  return {.name = name,
          .kind = Kind::Label,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = text,
          .textColour = colour,
          .transparent = true};
}

// A push button 32 pixels high with its caption centred.
ControlSpec Button(const char* name, int left, int top, int width, const char* text) {
  // No colour, transparency or font is given, so those fields keep ControlSpec's default values.
  return {.name = name,
          .kind = Kind::Button,
          .left = left,
          .top = top,
          .width = width,
          .height = 32,
          .text = text,
          .align = Align::Center};
}

// Client size: 309 × 224 outer gives 303 × 196. The close button's bottom edge is 152 + 32 = 184,
// which leaves 12 pixels below it. The hyperlink's text is kAuthorMailbox from feedback_mail.h, so
// the shown address lives with the feedback code. The 48-pixel picture at 240..288 lines up with
// the close button's right edge, 208 + 80 = 288.
WindowSpec MakeAboutWindow() {
  return {
      .name = kAboutWindow,
      .caption = "关于",
      .clientWidth = 309 - 6,
      .clientHeight = 224 - 28,
      .minimizeBox = false,
      .escCloses = true,
      .inTaskbar = false,
      .controls =
          {
              AboutLabel("标签1", 8, 8, 64, "产品名称：", kBlack),
              AboutLabel("产品名称标签", 72, 8, 64, "青禾计算器", kBlue),
              AboutLabel("标签2", 8, 40, 64, "产品版本：", kBlack),
              AboutLabel("产品版本标签", 72, 40, 24, "1.0", kBlue),
              AboutLabel("标签4", 8, 72, 64, "制作时间：", kBlack),
              AboutLabel("制作时间标签", 72, 72, 80, "2012年2月18日", kBlue),
              AboutLabel("标签3", 8, 104, 64, "作    者：", kBlack),
              AboutLabel("作者标签", 72, 104, 224, "青禾计算器开发组  青禾软件学社", kBlue),
              AboutLabel("标签9", 8, 136, 64, "邮    箱：", kBlack),
              {.name = kMailLink,
               .kind = Kind::Hyperlink,
               .left = 72,
               .top = 136,
               .width = 96,
               .height = 32,
               .text = kAuthorMailbox,
               .textColour = kBlue,
               .vcenter = true,
               .transparent = true},
              {.name = "图标图片框", .kind = Kind::Picture, .left = 240, .top = 8, .width = 48, .height = 48},
              Button(kCloseButton, 208, 152, 80, "关闭"),
          },
  };
}

// Client size is 479 × 321. The list (8..280) and the description column (288..472) leave an
// 8-pixel gap between them. The list's two columns take 120 + 130 = 250 of its 272 pixels. Its
// bottom, 32 + 280 = 312, matches the close button's bottom, 280 + 32 = 312, and that button's
// right edge, 384 + 88 = 472, matches the description's. The description text breaks lines with CR
// LF and also wraps by word.
WindowSpec MakeHelpWindow() {
  return {
      .name = kHelpWindow,
      .caption = "使用帮助",
      .clientWidth = 485 - 6,
      .clientHeight = 349 - 28,
      .minimizeBox = false,
      .escCloses = true,
      .inTaskbar = false,
      .controls =
          {
              Caption("标签1", 8, 8, 88, 24, "热键参照表：", kDarkBlue),
              {.name = "热键列表框",
               .kind = Kind::ListView,
               .left = 8,
               .top = 32,
               .width = 272,
               .height = 280,
               .label = "标签1",
               .columns = {{"对象", 120}, {"按键", 130}},
               .rows =
                   {
                       {"清除数据（AC）", "退出键（Ecs）"},
                       {"删格（←）", "退格键（BackSpace）"},
                       {"等于（﹦）", "回车键（Enter）"},
                       {"约等于（≈）", "Ctrl键 + 回车键"},
                       {"求余数（…）", "斜杠键（\\）"},
                       {"求倒数（1/X）", "分号键（;）"},
                       {"求正弦（sin）", "S键"},
                       {"求余弦（cos）", "C键"},
                       {"求正切（tan）", "T键"},
                       {"求反正切（atn）", "A键"},
                       {"求自然对数（log）", "L键"},
                       {"求反对数（exp）", "E键"},
                       {"求n次乘方（X^n）", "Shift键 + 6键"},
                       {"求n次开方（n√X）", "Shift键 + 7键"},
                       {"加号（﹢）", "加号键（+）"},
                       {"减号（—）", "减号键（-）"},
                       {"乘号（×）", "乘号键（*）"},
                       {"除号（÷）", "除号键（/）"},
                       {"小数点", "圆点键（.）"},
                       {"π", "P键"},
                       {"0", "0键"},
                       {"1", "1键"},
                       {"2", "2键"},
                       {"3", "3键"},
                       {"4", "4键"},
                       {"5", "5键"},
                       {"6", "6键"},
                       {"7", "7键"},
                       {"8", "8键"},
                       {"9", "9键"},
                   }},
              Caption("标签2", 288, 8, 56, 24, "功能介绍：", kDarkBlue),
              {.name = "介绍标签",
               .kind = Kind::Label,
               .left = 288,
               .top = 40,
               .width = 184,
               .height = 232,
               .text = "本产品提供以下服务：\r\n"
                       "  一、简单表达式计算\r\n"
                       "      由于本人知识有限，未学到更深的数学知识，因此不能编出更多的函数计算式，"
                       "仅能满足基本计算。\r\n"
                       "      用鼠标或键盘输入欲计算的数值和运算就可求出对应的答案。\r\n"
                       "  二、单位换算\r\n"
                       "      在本目录下的config.ini文件可配置单位的信息。\r\n"
                       "      选择单位类型和输入、输出的单位，键入欲转换的数值。\r\n"
                       "  三、人品计算\r\n"
                       "      此功能仅供娱乐，所测分数纯属虚构。\r\n"
                       "      输入欲测试的姓名，点击“测试”按钮就可测出该姓名的“人品”值。",
               .textColour = kBlack,
               .align = Align::Left,
               .wordWrap = true,
               .transparent = true},
              Button(kCloseButton, 384, 280, 88, "关闭"),
          },
  };
}

// Client size is 286 × 222. Only the title label sets its own font (16 pixels, weight 700), and it
// is also raised. The opinion box fills 72..176 between the note above it (40..72) and the button
// row at 184, and it is multiline with a vertical scroll bar. In the button row, 提交 spans
// 224..280, 关闭 spans 160..216, and the link-styled contact button spans 8..136; that button
// changes its text colour on hover.
WindowSpec MakeFeedbackWindow() {
  return {
      .name = kFeedbackWindow,
      .caption = "发表意见",
      .clientWidth = 292 - 6,
      .clientHeight = 250 - 28,
      .minimizeBox = false,
      .escCloses = true,
      .inTaskbar = false,
      .controls =
          {
              {.name = "标签1",
               .kind = Kind::Label,
               .left = 8,
               .top = 8,
               .width = 160,
               .height = 24,
               .text = "欢迎您来发表意见！",
               .textColour = Rgb{0, 136, 255},
               .align = Align::Center,
               .transparent = true,
               .raised = true,
               .font = {.family = "宋体", .pixelSize = 16, .weight = 700}},
              {.name = "标签2",
               .kind = Kind::Label,
               .left = 8,
               .top = 40,
               .width = 280,
               .height = 32,
               .text = "如果本产品有哪些不够好的或者是需要改进的地方，您可以给我提些意见！",
               .textColour = kBlack,
               .wordWrap = true,
               .transparent = true},
              {.name = kOpinionBox,
               .kind = Kind::Edit,
               .left = 8,
               .top = 72,
               .width = 272,
               .height = 104,
               .multiline = true,
               .vscroll = true,
               .label = "标签2"},
              {.name = kContactButton,
               .kind = Kind::ColourButton,
               .left = 8,
               .top = 184,
               .width = 128,
               .height = 32,
               .text = "QQ联系（580216739）",
               .textColour = Rgb{0, 96, 192},
               .hoverTextColour = Rgb{0, 136, 255},
               .align = Align::Center,
               .linkStyle = true,
               .font = {.family = "宋体", .pixelSize = 12}},
              Button(kSubmitButton, 224, 184, 56, "提交"),
              Button(kCloseButton, 160, 184, 56, "关闭"),
          },
  };
}

}  // namespace

// The layout is built on the first call and kept for the rest of the run. The language runs the
// static's initialisation once, even when several threads make the first call together, and every
// call returns a reference to that same spec.
const tk::WindowSpec& AboutWindowLayout() {
  static const WindowSpec layout = MakeAboutWindow();
  return layout;
}

// The same build-once pattern as AboutWindowLayout, holding the layout from MakeHelpWindow.
const tk::WindowSpec& HelpWindowLayout() {
  static const WindowSpec layout = MakeHelpWindow();
  return layout;
}

// The same build-once pattern, holding the layout from MakeFeedbackWindow.
const tk::WindowSpec& FeedbackWindowLayout() {
  static const WindowSpec layout = MakeFeedbackWindow();
  return layout;
}
