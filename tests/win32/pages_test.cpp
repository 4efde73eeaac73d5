// The converter and name score pages, and the window itself, on the Win32
// backend: what each control shows is its window text, edit boxes keep to
// their input modes and byte limits for typed, pasted and input-method text.
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "main_fixture.h"
#include "win32_harness.h"

#include <commctrl.h>

using namespace win32test;

namespace {

TEST_F(MainWindowTest, TheWindowOpensCentredWithItsFixedFrameAndFirstPage) {
  HWND main = tk::WindowHandle(kMain);
  wchar_t caption[64] = {};
  GetWindowTextW(main, caption, 64);
  EXPECT_EQ(std::wstring(caption), L"青禾计算器");
  const LONG style = GetWindowLongW(main, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 248);
  EXPECT_EQ(client.bottom, 272);
  RECT outer, work;
  GetWindowRect(main, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_LE(std::abs((outer.left + outer.right) - (work.left + work.right)), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) - (work.top + work.bottom)), 1);

  HWND tabs = tk::TabHandle(kMain);
  ASSERT_EQ(TabCtrl_GetItemCount(tabs), 4);
  const wchar_t* titles[] = {L"普通计算", L"单位换算", L"人品测试", L"配置帮助"};
  for (int i = 0; i < 4; ++i) {
    wchar_t text[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    TabCtrl_GetItem(tabs, i, &item);
    EXPECT_EQ(std::wstring(text), titles[i]);
  }
  EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
  EXPECT_EQ(ShownText(kMain, "数据显示框"), L"0");
  EXPECT_EQ(ShownText(kMain, "求n次开方按钮"), L"n√X");
  EXPECT_TRUE(IsWindowVisible(Handle(kMain, "按钮7")));
  EXPECT_FALSE(IsWindowVisible(Handle(kMain, "测试按钮")));
  RECT key;
  GetWindowRect(Handle(kMain, "求余数按钮"), &key);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&key), 2);
  EXPECT_EQ(key.left, 200);
  EXPECT_EQ(key.top, 208);
  EXPECT_EQ(key.right - key.left, 40);
  EXPECT_EQ(key.bottom - key.top, 24);

  ShowPage(2);
  EXPECT_TRUE(IsWindowVisible(Handle(kMain, "测试按钮")));
  EXPECT_EQ(ShownText(kMain, "评价标签"), L"\r\n    评 价");
  EXPECT_FALSE(IsWindowVisible(Handle(kMain, "按钮7")));
  EXPECT_EQ(SendMessageW(Handle(kMain, "测试进度条"), PBM_GETPOS, 0, 0), 0);
  // Coming back to the calculator gives the keyboard back to its button.
  ShowPage(0);
  EXPECT_EQ(GetFocus(), Handle(kMain, "等于按钮"));
}

TEST_F(MainWindowTest, ConverterConvertsTypedNumbersAndKeepsToDecimalInput) {
  ShowPage(1);
  win32test::Choose(kMain, "单位类型组合框", 0);
  ASSERT_EQ(tk::GetText(kMain, "单位类型组合框"), Gbk("长度"));
  EXPECT_EQ(ShownText(kMain, "单位类型组合框"), L"长度");
  ASSERT_EQ(tk::ComboCount(kMain, "输入单位组合框"), 3);
  win32test::Choose(kMain, "输入单位组合框", 0);
  win32test::Choose(kMain, "输出单位组合框", 1);
  wchar_t item[32] = {};
  SendMessageW(Handle(kMain, "输出单位组合框"), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::wstring(item), L"米");

  Type(kMain, "输入数据编辑框", L"1x.5");
  EXPECT_EQ(ShownText(kMain, "输入数据编辑框"), L"1.5");
  EXPECT_EQ(tk::GetText(kMain, "输出数据编辑框"), "1500");
  EXPECT_EQ(tk::GetText(kMain, "进率编辑框"), "1000");
  win32test::Paste(kMain, "输入数据编辑框", L"2千a3");
  EXPECT_EQ(ShownText(kMain, "输入数据编辑框"), L"1.523");
  EXPECT_EQ(tk::GetText(kMain, "输出数据编辑框"), "1523");
  Type(kMain, "输入数据编辑框", L"\b\b");
  EXPECT_EQ(ShownText(kMain, "输入数据编辑框"), L"1.5");

  // The output boxes take no typing.
  Type(kMain, "输出数据编辑框", L"9");
  EXPECT_EQ(tk::GetText(kMain, "输出数据编辑框"), "1500");
  EXPECT_TRUE(GetWindowLongW(Handle(kMain, "完整输出编辑框"), GWL_STYLE) & ES_READONLY);
  EXPECT_NE(ShownText(kMain, "完整输出编辑框"), L"");
}

TEST_F(MainWindowTest, NameBoxTakesTenGbkBytesFromTypingPastingAndInputMethods) {
  ShowPage(2);
  const char* box = "姓名编辑框";
  Type(kMain, box, L"王王王王");
  win32test::ImeChar(kMain, box, L'李');
  EXPECT_EQ(tk::GetText(kMain, box), Gbk("王王王王李"));
  Type(kMain, box, L"A");
  win32test::ImeChar(kMain, box, L'张');
  win32test::Paste(kMain, box, L"B");
  EXPECT_EQ(tk::GetText(kMain, box), Gbk("王王王王李"));

  // A cut paste fills the room that is left; characters without a GBK form
  // (Thai, emoji) are dropped wherever they come from.
  Type(kMain, box, L"\b\b");
  win32test::Paste(kMain, box, L"\u0E01Ab\U0001F600cde");
  EXPECT_EQ(tk::GetText(kMain, box), Gbk("王王王Abcd")) << win32test::Readable(tk::GetText(kMain, box));
  Type(kMain, box, L"\b\b\b\b\u0E01");
  win32test::ImeChar(kMain, box, L'\u0E01');
  EXPECT_EQ(tk::GetText(kMain, box), Gbk("王王王"));
}

// Only characters whose GBK form is one ASCII byte or two bytes with a lead
// byte of 0x81 or more get into an edit box, typed, pasted or from an input
// method: the rule of the Linux build.
TEST_F(MainWindowTest, EditBoxesDropCharactersWithoutATwoByteGbkForm) {
  ShowPage(2);
  const char* box = "姓名编辑框";
  const struct {
    const char* label;
    std::wstring input;
    const char* held;  // UTF-8
  } rows[] = {
      {"the euro sign (0x80 in code page 936)", L"李\u20AC四", "李四"},
      {"the euro sign alone", L"\u20AC", ""},
      {"an emoji between letters", L"a\U0001F600b", "ab"},
      {"a no-break space and a Korean syllable", L"x\u00A0\uD55Cy", "xy"},
      {"GBK symbols and Chinese stay", L"\u00B7\u2460\u0251\u738B", "·①ɑ王"},
  };
  for (const auto& row : rows) {
    for (const char* how : {"type", "paste", "input method"}) {
      SCOPED_TRACE(std::string(row.label) + ", " + how);
      tk::SetText(kMain, box, "");
      if (std::string(how) == "type") Type(kMain, box, row.input);
      if (std::string(how) == "paste") win32test::Paste(kMain, box, row.input);
      if (std::string(how) == "input method") {
        for (wchar_t ch : row.input) win32test::ImeChar(kMain, box, ch);
      }
      EXPECT_EQ(tk::GetText(kMain, box), Gbk(row.held)) << win32test::Readable(tk::GetText(kMain, box));
    }
  }
}

TEST_F(MainWindowTest, NameScoreCountsUpOnTheBarAndEndsWithTheVerdict) {
  ShowPage(2);
  Type(kMain, "姓名编辑框", L"Tom");
  Click(kMain, "测试按钮");
  EXPECT_EQ(ShownText(kMain, "得分标签"), L"98");
  EXPECT_EQ(SendMessageW(Handle(kMain, "测试进度条"), PBM_GETPOS, 0, 0), 98);
  EXPECT_EQ(tk::GetPosition(kMain, "测试进度条"), 98);
  EXPECT_EQ(ShownText(kMain, "等级标签"), L"←超级→");
  EXPECT_EQ(ShownText(kMain, "评价标签"), L"努力啊，差一点就可以升仙了！");
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(IsWindowEnabled(Handle(kMain, "测试按钮")));
  EXPECT_TRUE(IsWindowEnabled(Handle(kMain, "姓名编辑框")));

  // Editing the name restores the page's design-time look.
  Type(kMain, "姓名编辑框", L"\b");
  EXPECT_EQ(ShownText(kMain, "得分标签"), L"分数");
  EXPECT_EQ(ShownText(kMain, "等级标签"), L"←等级→");
  EXPECT_EQ(tk::GetPosition(kMain, "测试进度条"), 0);

  // A name of spaces only asks for a name and changes nothing.
  SetWindowTextW(Handle(kMain, "姓名编辑框"), L" \u3000 ");
  Click(kMain, "测试按钮");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Gbk("请输入您的姓名！"));
  EXPECT_EQ(boxes[0].title, Gbk("温馨提示"));
  EXPECT_EQ(boxes[0].kind, tk::kInformationIcon);
  EXPECT_EQ(beeps, 1);
}

TEST_F(MainWindowTest, ClosingTheWindowDuringTheCountUpEndsItAtOnce) {
  tk::SetSleepOverride(20);
  ShowPage(2);
  Type(kMain, "姓名编辑框", L"cj");  // 99 steps
  HWND main = tk::WindowHandle(kMain);
  HWND button = Handle(kMain, "测试按钮");
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  PostMessageW(main, WM_CLOSE, 0, 0);
  win32test::Pump();
  EXPECT_FALSE(tk::WindowExists(kMain));
  EXPECT_FALSE(IsWindow(main));  // destroyed once the handler returned
  // A count-up that went on after the window closed would end with its beep.
  EXPECT_EQ(beeps, 0) << "the count-up went on after the window closed";
}

}  // namespace
