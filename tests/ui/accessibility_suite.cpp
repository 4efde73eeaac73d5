// What a screen reader and a keyboard user find in the program's windows:
// every edit box and the progress bar named by the label beside it, the
// display read as the calculation it shows, the keypad keys by their
// captions, Tab through each page in reading order, and the auxiliary
// windows' boxes named by their labels.
#include <string>
#include <vector>

#include "core/gbk.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

using AccessibilityTest = ProgramTest;

// Written from the window design: the label beside each control, its
// trailing "：" and padding dropped.
TEST_F(AccessibilityTest, InputControlsAreNamedByTheirLabels) {
  const struct {
    int page;
    const char* control;
    const char* name;
  } rows[] = {
      {1, "输入数据编辑框", "输入数据"},
      {1, "输出数据编辑框", "输出数据"},
      {1, "进率编辑框", "进率"},
      {1, "完整输出编辑框", "完整输出"},
      {2, "姓名编辑框", "请输入您的姓名"},
      {2, "测试进度条", "测试进度"},
      {3, "约到位数编辑框", "数值四舍五入保留的小数位数"},
      {3, "圆周率编辑框", "π取到小数部分的位数"},
  };
  for (const auto& row : rows) {
    ClickTab(kMain, row.page);
    EXPECT_EQ(AccessibleName(kMain, row.control), row.name) << row.control;
  }
}

TEST_F(AccessibilityTest, TheDisplayAndTheKeysSpeakTheirTexts) {
  tk::SetText(kMain, kDisplay, Gbk("12\r\n ÷(5)\r\n﹦2.4"));
  EXPECT_EQ(AccessibleName(kMain, kDisplay), "12\n ÷(5)\n﹦2.4");
  const struct {
    const char* key;
    const char* name;
  } keys[] = {{"加按钮", "﹢"}, {"等于按钮", "﹦"}, {"按钮7", "7"}, {"求余数按钮", "…"}, {"求n次开方按钮", "n√X"},
              {"删格按钮", "←"}};
  for (const auto& k : keys) EXPECT_EQ(AccessibleName(kMain, k.key), k.name) << k.key;
}

// Tab goes through each page's controls row by row, left to right.
TEST_F(AccessibilityTest, TabVisitsEachPageInReadingOrder) {
  const struct {
    int page;
    std::vector<std::string> order;
  } pages[] = {
      {0, {"按钮7", "按钮8", "按钮9", "删格按钮", "清除按钮", "按钮4", "按钮5", "按钮6", "求n次乘方按钮",
           "求n次开方按钮", "按钮1", "按钮2", "按钮3", "乘按钮", "除按钮", "按钮0", "小数点按钮", "圆周率按钮",
           "加按钮", "减按钮", "求正弦按钮", "求正切按钮", "求自然对数按钮", "求倒数按钮", "求余数按钮",
           "求余弦按钮", "求反正切按钮", "求反对数按钮", "约等于按钮", "等于按钮"}},
      {1, {"单位类型组合框", "输入单位组合框", "输入数据编辑框", "输出单位组合框", "输出数据编辑框", "进率编辑框",
           "完整输出编辑框"}},
      {2, {"姓名编辑框", "测试按钮"}},
      {3, {"约到位数编辑框", "默认按钮", "圆周率编辑框", "确认按钮", "关于按钮", "帮助按钮", "建议按钮"}},
  };
  for (const auto& p : pages) {
    ClickTab(kMain, p.page);
    tk::SetFocus(kMain, p.order.front().c_str());
    Pump();
    std::vector<std::string> seen{Focused(kMain)};
    for (size_t i = 1; i < p.order.size(); ++i) {
      TabKey(kMain);
      seen.push_back(Focused(kMain));
    }
    EXPECT_EQ(seen, p.order) << "page " << p.page;
  }
}

TEST_F(AccessibilityTest, TheAuxiliaryWindowsNameTheirBoxes) {
  ClickTab(kMain, 3);
  std::string help, feedback;
  ClickIntoModal(kMain, "帮助按钮", "HelpWindow", [&] {
    help = AccessibleName("HelpWindow", "热键列表框");
    tk::CloseWindow("HelpWindow");
  });
  ClickIntoModal(kMain, "建议按钮", "FeedbackWindow", [&] {
    feedback = AccessibleName("FeedbackWindow", "意见编辑框");
    tk::CloseWindow("FeedbackWindow");
  });
  EXPECT_EQ(help, "热键参照表");
  EXPECT_EQ(feedback, "如果本产品有哪些不够好的或者是需要改进的地方，您可以给我提些意见！");
}

}  // namespace
}  // namespace ui
