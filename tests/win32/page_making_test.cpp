// A page other than the first gets its native controls when it first
// shows. Until then everything the program does to them reads back as it
// would from the native controls, and once the page shows they hold it: a
// twin of each control on the shown page gets the same treatment and must
// end up the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "win32_handles.h"

#include <commctrl.h>

using namespace win32test;
using namespace ui;

namespace {

constexpr const char* kProbe = "PageProbeWindow";

// Texts written to one-line edit boxes and what reading them back gives.
struct TextRow {
  const char* label;
  std::string written;  // GBK
  std::string read;     // GBK
};

const std::vector<TextRow>& TextRows() {
  static const std::vector<TextRow> rows = {
      {"Chinese and digits", Gbk("王五12"), Gbk("王五12")},
      {"a double-byte character cut after its lead byte", "\xCD\xF5\xCD", "\xCD\xF5\xCD"},
      {"a NUL, where a window text ends", std::string("ab\0cd", 5), "ab"},
      {"a line break", Gbk("一\r\n二"), Gbk("一\r\n二")},
      {"nothing", "", ""},
  };
  return rows;
}

std::string Name(const char* stem, int page, size_t i) {
  return std::string(stem) + std::to_string(page) + "_" + std::to_string(i);
}

// Page 1 and page 2 hold the same controls. On page 2 the rows of the
// layout table are not in reading order: the edit box, the combo box and
// the button are read left to right, then top to bottom.
tk::WindowSpec ProbeSpec(std::vector<std::string>& names) {
  tk::WindowSpec layout{.name = kProbe, .caption = "Probe", .clientWidth = 320, .clientHeight = 260,
                      .tabName = "页", .pageTitles = {"一", "二"}};
  names.reserve(64);
  auto keep = [&](std::string name) { return names.emplace_back(std::move(name)).c_str(); };
  for (int page : {1, 2}) {
    layout.controls.push_back({.name = keep(Name("button", page, 0)), .kind = tk::Kind::Button, .page = page,
                             .left = 10, .top = 80, .width = 80, .height = 24, .text = "按钮"});
    layout.controls.push_back({.name = keep(Name("combo", page, 0)), .kind = tk::Kind::Combo, .page = page,
                             .left = 160, .top = 40, .width = 100, .height = 24});
    const char* caption = keep(Name("caption", page, 0));
    layout.controls.push_back({.name = caption, .kind = tk::Kind::Label, .page = page, .left = 10, .top = 24,
                             .width = 60, .height = 14, .text = "数值："});
    layout.controls.push_back({.name = keep(Name("edit", page, 0)), .kind = tk::Kind::Edit, .page = page,
                             .left = 10, .top = 40, .width = 140, .height = 24, .tooltip = "输入一个数",
                             .label = caption});
    layout.controls.push_back({.name = keep(Name("progress", page, 0)), .kind = tk::Kind::ProgressBar,
                             .page = page, .left = 10, .top = 120, .width = 140, .height = 16});
    for (size_t i = 0; i < TextRows().size(); ++i) {
      layout.controls.push_back({.name = keep(Name("box", page, i)), .kind = tk::Kind::Edit, .page = page,
                               .left = 10 + 70 * static_cast<int>(i), .top = 150, .width = 64, .height = 24});
    }
  }
  return layout;
}

class PageMakingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::BuildWindow(ProbeSpec(names));
    tk::ShowWindow(kProbe);
    Pump();
  }
  void TearDown() override {
    tk::CloseWindow(kProbe);
    Pump();
  }
  static std::string On(const char* stem, int page, size_t i = 0) { return Name(stem, page, i); }
  static HWND Native(const char* stem, int page, size_t i = 0) { return tk::ControlHandle(kProbe, On(stem, page, i).c_str()); }
  static void ShowSecondPage() {
    TabCtrl_SetCurFocus(tk::TabHandle(kProbe), 1);
    Pump();
  }
  std::vector<std::string> names;
};

std::wstring ItemText(HWND combo, int i) {
  wchar_t text[64] = {};
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(PageMakingTest, TextsWrittenBeforeThePageShowsReadBackByteExactAndShowAfter) {
  ASSERT_NE(Native("box", 1), nullptr);
  EXPECT_EQ(Native("box", 2), nullptr) << "the second page's controls are made before it shows";
  for (size_t i = 0; i < TextRows().size(); ++i) {
    const TextRow& row = TextRows()[i];
    SCOPED_TRACE(row.label);
    for (int page : {1, 2}) tk::SetText(kProbe, On("box", page, i).c_str(), row.written);
    EXPECT_EQ(tk::GetText(kProbe, On("box", 1, i).c_str()), row.read) << Readable(row.read);
    EXPECT_EQ(tk::GetText(kProbe, On("box", 2, i).c_str()), row.read) << Readable(row.read);
  }
  ShowSecondPage();
  for (size_t i = 0; i < TextRows().size(); ++i) {
    const TextRow& row = TextRows()[i];
    SCOPED_TRACE(row.label);
    ASSERT_NE(Native("box", 2, i), nullptr);
    EXPECT_TRUE(IsWindowVisible(Native("box", 2, i)));
    EXPECT_EQ(tk::GetText(kProbe, On("box", 2, i).c_str()), row.read);
    EXPECT_EQ(ShownText(kProbe, On("box", 2, i).c_str()), ShownText(kProbe, On("box", 1, i).c_str()));
  }
  EXPECT_EQ(ShownText(kProbe, On("box", 2, 0).c_str()), L"王五12");
  EXPECT_EQ(ShownText(kProbe, On("box", 2, 2).c_str()), L"ab");
}

TEST_F(PageMakingTest, ItemsStatesAndHandlersGivenBeforeThePageShowsHold) {
  int changes[3] = {};
  for (int page : {1, 2}) {
    const std::string combo = On("combo", page);
    for (const char* item : {"甲", "乙", "丙"}) {
      tk::ComboInsert(kProbe, combo.c_str(), tk::ComboCount(kProbe, combo.c_str()), Gbk(item));
    }
    tk::SetSelection(kProbe, combo.c_str(), 1);
    // An item put in before the chosen one moves it down.
    tk::ComboInsert(kProbe, combo.c_str(), 0, Gbk("丁"));
    tk::SetEnabled(kProbe, On("button", page).c_str(), false);
    tk::SetPosition(kProbe, On("progress", page).c_str(), 150);
    tk::OnTextChanged(kProbe, On("edit", page).c_str(), [&changes, page] { ++changes[page]; });
    tk::SetText(kProbe, On("edit", page).c_str(), "7");
    tk::SetText(kProbe, On("edit", page).c_str(), "7");
  }
  for (int page : {1, 2}) {
    SCOPED_TRACE(page == 1 ? "shown page" : "hidden page");
    EXPECT_EQ(tk::GetSelection(kProbe, On("combo", page).c_str()), 2);
    EXPECT_EQ(tk::GetText(kProbe, On("combo", page).c_str()), Gbk("乙"));
    EXPECT_FALSE(tk::IsEnabled(kProbe, On("button", page).c_str()));
    EXPECT_EQ(tk::GetPosition(kProbe, On("progress", page).c_str()), 100);
    EXPECT_EQ(changes[page], 1);
  }
  EXPECT_EQ(Native("combo", 2), nullptr);
  // A focus request for a control of the hidden page is kept for the page.
  tk::SetFocus(kProbe, On("edit", 2).c_str());

  ShowSecondPage();
  HWND combo = Native("combo", 2);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(GetFocus(), Native("edit", 2));
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  const wchar_t* items[] = {L"丁", L"甲", L"乙", L"丙"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(combo, i), items[i]);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(IsWindowEnabled(Native("button", 2)));
  EXPECT_EQ(SendMessageW(Native("progress", 2), PBM_GETPOS, 0, 0), 100);
  EXPECT_EQ(ShownText(kProbe, On("edit", 2).c_str()), L"7");
  // The handler bound while hidden runs for the user's typing.
  Type(kProbe, On("edit", 2).c_str(), "8");
  EXPECT_EQ(changes[2], 2);
  tk::SetSelection(kProbe, On("combo", 2).c_str(), 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(PageMakingTest, APageShownLateTakesItsPlaceInTheTabOrderWithItsNameAndTip) {
  ShowSecondPage();
  HWND main = tk::WindowHandle(kProbe);
  HWND edit = Native("edit", 2);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetNextDlgTabItem(main, edit, FALSE), Native("combo", 2));
  EXPECT_EQ(GetNextDlgTabItem(main, Native("combo", 2), FALSE), Native("button", 2));
  EXPECT_EQ(GetNextDlgTabItem(main, Native("combo", 2), TRUE), edit);
  // Screen readers name the box by the static right before it.
  HWND name = GetWindow(edit, GW_HWNDPREV);
  wchar_t text[32] = {};
  GetWindowTextW(name, text, 32);
  EXPECT_EQ(std::wstring(text), L"数值");
  EXPECT_FALSE(IsWindowVisible(name));
  // The box has its tip, and a screen reader its name.
  EXPECT_EQ(Tooltip(kProbe, On("edit", 2).c_str()), "输入一个数");
  EXPECT_EQ(AccessibleName(kProbe, On("edit", 2).c_str()), "数值");
}

// The program's own window: the pages after the first are made as they
// show, each holding what the start-up gave it.
TEST_F(ProgramTest, HiddenPagesAreMadeWhenFirstShownWithWhatStartUpGaveThem) {
  EXPECT_EQ(tk::ControlHandle(kMain, "单位类型组合框"), nullptr);
  EXPECT_EQ(tk::ControlHandle(kMain, "测试按钮"), nullptr);
  EXPECT_EQ(tk::ControlHandle(kMain, "约到位数编辑框"), nullptr);
  EXPECT_EQ(tk::GetText(kMain, "约到位数编辑框"), "2");
  EXPECT_EQ(tk::GetText(kMain, "圆周率编辑框"), "11");
  // The converter page comes by the keyboard: Right on the focused tabs.
  HWND tabs = tk::TabHandle(kMain);
  SetFocus(tabs);
  PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 1);
  PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 0xC0000001);
  Pump();
  ASSERT_EQ(TabCtrl_GetCurSel(tabs), 1);
  HWND types = tk::ControlHandle(kMain, "单位类型组合框");
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), tk::ComboCount(kMain, "单位类型组合框"));
  EXPECT_EQ(ItemText(types, 0), L"长度");
  EXPECT_EQ(tk::ControlHandle(kMain, "测试按钮"), nullptr);
  ui::ClickTab(ui::kMain, 3);
  EXPECT_EQ(ShownText(kMain, "约到位数编辑框"), L"2");
  EXPECT_EQ(ShownText(kMain, "圆周率编辑框"), L"11");
  EXPECT_EQ(tk::ControlHandle(kMain, "测试按钮"), nullptr);
}

}  // namespace
