// The toolkit's windows and services on its test window, the same on both
// systems: combo boxes filled and chosen from, enabled state and progress
// positions, unknown names, the test hooks of message box, beep and sleep,
// a link handed to the desktop,
// the auxiliary windows' kinds, and modal windows that block the others and
// are gone once closed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/test_window.h"
#include "core/gbk.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

namespace ui {
namespace {

using testwindow::kAux;
using testwindow::kWin;

// Each test starts with the test window shown and ends by resetting the message box hook, the
// sleep override and the beep hook before closing the window. These three take no window name, so
// a hook left set by one test would reach the next.
class ToolkitWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override {
    tk::SetMessageBoxHook(nullptr);
    tk::SetSleepOverride(std::nullopt);
    tk::SetBeepHook(nullptr);
    CloseAndWait(kWin);
  }
  // Open is static so that a test which closes the window itself can reopen it before TearDown.
  // The ASSERT_TRUE leaves only Open, not the calling test.
  static void Open() {
    tk::CreateWindow(testwindow::TestWindowSpec());
    ASSERT_TRUE(WaitShown(kWin));
  }
};

TEST_F(ToolkitWindowsTest, ComboBoxesAreFilledAndChosenFrom) {
  std::vector<std::string> selected;
  // The handler records the event source and the box's text. The text is converted from GBK to
  // UTF-8, so the expectations below can be written as plain UTF-8 literals.
  tk::OnListSelected(kWin, "列表框", [&] { selected.push_back(tk::EventSource() + ":" + Utf8FromGbk(tk::GetText(kWin, "列表框"))); });
  // ComboInsert returns the index at which the item landed. Inserting at 0 into an empty list
  // gives 0.
  EXPECT_EQ(tk::ComboInsert(kWin, "列表框", 0, Gbk("长度")), 0);
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), -1);  // no selection after filling
  EXPECT_EQ(tk::GetText(kWin, "列表框"), "");
  EXPECT_EQ(tk::ComboInsert(kWin, "列表框", 1, Gbk("时间")), 1);
  EXPECT_EQ(tk::ComboInsert(kWin, "列表框", 0, Gbk("面积")), 0);
  // After the three inserts the list is 面积, 长度, 时间. Index -1 and index 9 (past the count of 3) are
  // both refused with -1, and the count below shows that neither changed the list.
  EXPECT_EQ(tk::ComboInsert(kWin, "列表框", -1, "x"), -1);
  EXPECT_EQ(tk::ComboInsert(kWin, "列表框", 9, "x"), -1);
  EXPECT_EQ(tk::ComboCount(kWin, "列表框"), 3);
  // ShownItem reads what the native control displays, not the toolkit's copy.
  EXPECT_EQ(ShownItem(kWin, "列表框", 0), "面积");
  // Filling the list never fires the selection handler.
  EXPECT_TRUE(selected.empty());

  // Index 2 is 时间, because 面积 inserted at 0 pushed 长度 to 1 and 时间 to 2.
  tk::SetSelection(kWin, "列表框", 2);
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), 2);
  EXPECT_EQ(tk::GetText(kWin, "列表框"), Gbk("时间"));
  EXPECT_EQ(Shown(kWin, "列表框"), "时间");
  // An out-of-range index clears the selection rather than being ignored.
  tk::SetSelection(kWin, "列表框", 7);
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), -1);
  // The call with 2 fired the handler once. The clearing call with 7 added nothing.
  EXPECT_EQ(selected, (std::vector<std::string>{"列表框:时间"}));

  // The user's choice from the keyboard.
  tk::SetSelection(kWin, "列表框", 0);
  // Moving down from index 0 (面积) lands on 1 (长度) and fires the handler like a user choice.
  Key(kWin, "列表框", 40);  // Down
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), 1);
  EXPECT_EQ(Shown(kWin, "列表框"), "长度");
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected.back(), "列表框:长度");

  // Clearing drops the items, the selection and the text together.
  tk::ComboClear(kWin, "列表框");
  EXPECT_EQ(tk::ComboCount(kWin, "列表框"), 0);
  EXPECT_EQ(tk::GetSelection(kWin, "列表框"), -1);
  EXPECT_EQ(tk::GetText(kWin, "列表框"), "");
}

TEST_F(ToolkitWindowsTest, EnabledStateAndProgressPositions) {
  int clicks = 0;
  tk::OnClick(kWin, "普通按钮", [&] { ++clicks; });
  // While disabled, the button takes the click without running the handler, so clicks stays 0.
  tk::SetEnabled(kWin, "普通按钮", false);
  EXPECT_FALSE(tk::IsEnabled(kWin, "普通按钮"));
  // Enabled asks the native control, so both the toolkit's state and the real window are checked.
  EXPECT_FALSE(Enabled(kWin, "普通按钮"));
  Click(kWin, "普通按钮");
  EXPECT_EQ(clicks, 0);
  tk::SetEnabled(kWin, "普通按钮", true);
  EXPECT_TRUE(tk::IsEnabled(kWin, "普通按钮"));
  EXPECT_TRUE(Enabled(kWin, "普通按钮"));
  Click(kWin, "普通按钮");
  EXPECT_EQ(clicks, 1);

  const struct {
    int set, held;
  } positions[] = {{40, 40}, {100, 100}, {150, 100}, {-5, 0}};
  for (const auto& p : positions) {
    tk::SetPosition(kWin, "进度条", p.set);
    // The set value is streamed so that a failure names its iteration.
    EXPECT_EQ(tk::GetPosition(kWin, "进度条"), p.held) << p.set;
    EXPECT_EQ(ShownPosition(kWin, "进度条"), p.held) << p.set;
  }
}

// An unknown window or control makes setters do nothing and getters return "" or -1.
TEST_F(ToolkitWindowsTest, UnknownNamesAreHarmless) {
  tk::SetText("NoSuchWindow", "标签", "x");
  EXPECT_EQ(tk::GetText("NoSuchWindow", "标签"), "");
  EXPECT_EQ(tk::GetText(kWin, "不存在"), "");
  // 标签 exists but is no combo box, so selection and insert both answer -1.
  EXPECT_EQ(tk::GetSelection(kWin, "标签"), -1);
  EXPECT_EQ(tk::ComboInsert(kWin, "标签", 0, "x"), -1);
  EXPECT_FALSE(tk::WindowExists("NoSuchWindow"));
  // The write to the unknown window did not land on this window's 标签, which still shows its own
  // caption.
  EXPECT_EQ(Shown(kWin, "标签"), "标签");
}

TEST_F(ToolkitWindowsTest, TheHooksRecordMessageBoxesAndBeepsAndShortenSleeps) {
  std::vector<tk::MessageBoxRecord> boxes;
  // With the hook set, MessageBox hands its record to the hook instead of showing a box.
  tk::SetMessageBoxHook([&](const tk::MessageBoxRecord& r) { boxes.push_back(r); });
  tk::MessageBox(Gbk("错"), tk::kErrorIcon, Gbk("错误提示"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Gbk("错"));
  EXPECT_EQ(boxes[0].title, Gbk("错误提示"));
  // The record carries 16 as the kind for tk::kErrorIcon.
  EXPECT_EQ(boxes[0].kind, 16);

  int beeps = 0;
  tk::SetBeepHook([&] { ++beeps; });
  tk::Beep();
  EXPECT_EQ(beeps, 1);

  // A negative count and the override of 0 return at once (a wait of days
  // would end the suite at its CTest time-out); a real sleep lasts at least
  // as long as asked.
  tk::Sleep(-1000);
  tk::SetSleepOverride(0);
  tk::Sleep(60000);
  tk::SetSleepOverride(std::nullopt);
  const auto start = std::chrono::steady_clock::now();
  tk::Sleep(30);
  // Checking 29 rather than 30 leaves one millisecond of slack in the measurement.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(29));
}

TEST_F(ToolkitWindowsTest, ALinkGoesToTheDesktop) {
  // While links are caught, NextCaughtLink gives back the URL OpenUrl handed over, unchanged.
  CatchLinks();
  tk::OpenUrl("mailto:someone@example.com");
  EXPECT_EQ(NextCaughtLink(), "mailto:someone@example.com");
  StopCatchingLinks();
}

// The kinds the auxiliary windows use: a hyperlink, a picture box, a list
// view and a link-style colour button.
tk::WindowSpec AuxiliaryKindsSpec() {
  using tk::ControlSpec;
  using tk::Kind;
  // The auxiliary layout is kept, with its close button, and widened to 420 by 160. The controls
  // added below reach x 400 (list view at 200, 200 wide) and y 150 (top 90, 60 high).
  tk::WindowSpec layout = testwindow::AuxWindowSpec();
  layout.clientWidth = 420;
  layout.clientHeight = 160;
  auto& c = layout.controls;
  c.push_back(ControlSpec{.name = "邮箱链接框", .kind = Kind::Hyperlink, .left = 200, .top = 0, .width = 96,
                          .height = 32, .text = "someone@example.com"});
  c.push_back(ControlSpec{.name = "图标图片框", .kind = Kind::Picture, .left = 320, .top = 0, .width = 48,
                          .height = 48});
  // linkStyle together with the two colours makes this a link-style button; the test below expects
  // it to show a hand pointer.
  c.push_back(ControlSpec{.name = "联系按钮", .kind = Kind::ColourButton, .left = 200, .top = 50, .width = 90,
                          .height = 30, .text = "QQ", .textColour = tk::Rgb{0, 96, 192},
                          .hoverTextColour = tk::Rgb{0, 136, 255}, .linkStyle = true});
  c.push_back(ControlSpec{.name = "热键列表框", .kind = Kind::ListView, .left = 200, .top = 90, .width = 200,
                          .height = 60, .columns = {{"对象", 120}, {"按键", 130}},
                          .rows = {{"清除数据（AC）", "退出键（Ecs）"}, {"π", "P键"}}});
  return layout;
}

// The handlers for kAux are registered in the callback given to OpenModal, because the auxiliary
// window exists only once the modal is open.
TEST_F(ToolkitWindowsTest, TheAuxiliaryKindsTakeClicksAndShowTheirContent) {
  std::vector<std::string> clicked;
  tk::OnClick(kWin, "普通按钮", [&] {
    tk::OpenModal(AuxiliaryKindsSpec(), [&] {
      tk::OnClick(kAux, "邮箱链接框", [&] { clicked.push_back(tk::EventSource()); });
      tk::OnClick(kAux, "联系按钮", [&] { clicked.push_back(tk::EventSource()); });
    });
  });
  // OpenModal returns only after its window is destroyed, so the click that opens it cannot simply
  // be awaited. ClickIntoModal runs the body while kAux is open.
  ClickIntoModal(kWin, "普通按钮", kAux, [&] {
    Click(kAux, "邮箱链接框");
    Click(kAux, "联系按钮");
    EXPECT_EQ(tk::GetText(kAux, "邮箱链接框"), "someone@example.com");
    EXPECT_EQ(Shown(kAux, "邮箱链接框"), "someone@example.com");
    EXPECT_EQ(Shown(kAux, "联系按钮"), "QQ");
    EXPECT_TRUE(ShowsHandPointer(kAux, "邮箱链接框"));
    EXPECT_TRUE(ShowsHandPointer(kAux, "联系按钮"));
    // 关闭按钮 from the plain auxiliary layout keeps the ordinary pointer.
    EXPECT_FALSE(ShowsHandPointer(kAux, "关闭按钮"));
    const Box picture = PictureSize(kAux, "图标图片框");
    EXPECT_EQ(picture.width, 48);
    EXPECT_EQ(picture.height, 48);
    EXPECT_EQ(ListColumns(kAux, "热键列表框"), (std::vector<Column>{{"对象", 120}, {"按键", 130}}));
    EXPECT_EQ(ListRows(kAux, "热键列表框"),
              (std::vector<std::vector<std::string>>{{"清除数据（AC）", "退出键（Ecs）"}, {"π", "P键"}}));
  });
  // EventSource names the control whose handler is running, and the order matches the click order.
  EXPECT_EQ(clicked, (std::vector<std::string>{"邮箱链接框", "联系按钮"}));
}

TEST_F(ToolkitWindowsTest, AModalWindowBlocksTheOthersAndIsGoneWhenClosed) {
  int mainClicks = 0;
  tk::OnClick(kWin, "普通按钮", [&] { ++mainClicks; });
  // existsAfterClose starts as true, so the check below also fails if the close handler never ran.
  bool existedWhileOpen = false, existsAfterClose = true;
  tk::OnClick(kWin, "键A", [&] {
    tk::OpenModal(testwindow::AuxWindowSpec(), [&] {
      tk::OnClick(kAux, "关闭按钮", [&] {
        tk::CloseWindow(kAux);
        // Asked inside the same handler, right after CloseWindow, WindowExists already reports
        // false.
        existsAfterClose = tk::WindowExists(kAux);
      });
    });
  });
  ClickIntoModal(kWin, "键A", kAux, [&] {
    existedWhileOpen = tk::WindowExists(kAux);
    const Frame frame = FrameOf(kAux);
    EXPECT_FALSE(frame.minimizeBox);
    EXPECT_FALSE(frame.maximizeBox);
    EXPECT_TRUE(frame.closeBox);
    EXPECT_TRUE(frame.takesInput);
    EXPECT_TRUE(OwnedBy(kAux, kWin));
    // While the modal is open, the main window takes no input. That is why the click on 普通按钮 below
    // leaves mainClicks at 0.
    EXPECT_FALSE(FrameOf(kWin).takesInput);
    // AuxWindowSpec is used unchanged here, so its client area is 200 by 100.
    const Box client = ClientSize(kAux);
    EXPECT_EQ(client.width, 200);
    EXPECT_EQ(client.height, 100);
    Click(kWin, "普通按钮");
    Click(kAux, "关闭按钮");
  });
  // OpenModal returns once the window has been destroyed.
  EXPECT_TRUE(existedWhileOpen);
  EXPECT_FALSE(existsAfterClose);
  EXPECT_EQ(mainClicks, 0);
  // The window takes clicks again.
  EXPECT_TRUE(FrameOf(kWin).takesInput);
  // Once the modal has closed, the same click reaches the handler.
  Click(kWin, "普通按钮");
  EXPECT_EQ(mainClicks, 1);
}

TEST_F(ToolkitWindowsTest, EscClosesAnAuxiliaryWindow) {
  bool gone = false;
  // A null callback opens the window with no handlers of its own.
  tk::OnClick(kWin, "普通按钮", [] { tk::OpenModal(testwindow::AuxWindowSpec(), nullptr); });
  ClickIntoModal(kWin, "普通按钮", kAux, [&] {
    // Key code 27 (Esc) sent to the edit box closes the whole auxiliary window, not just the box.
    Key(kAux, "意见编辑框", 27);
    gone = !tk::WindowExists(kAux);
  });
  EXPECT_TRUE(gone);
}

// Closed by its close box from inside one of its handlers, the window is
// gone for the program at once; a late write is dropped quietly.
TEST_F(ToolkitWindowsTest, AWindowClosedInsideItsHandlerIsGoneAtOnce) {
  bool existsAfterClose = true;
  tk::OnClick(kWin, "普通按钮", [&] {
    ClickCloseBox(kWin);
    existsAfterClose = tk::WindowExists(kWin);
    // The window is already gone, so this write is dropped, and reading it back gives "".
    tk::SetText(kWin, "标签", "late");
    EXPECT_EQ(tk::GetText(kWin, "标签"), "");
  });
  Click(kWin, "普通按钮");
  EXPECT_FALSE(existsAfterClose);
  // Closing a window that is already gone must still return.
  CloseAndWait(kWin);
  EXPECT_FALSE(tk::WindowExists(kWin));
  Open();  // for TearDown
}

}  // namespace
}  // namespace ui
