// The toolkit's keys on its test window, the same on both systems: Tab and
// Shift+Tab belong to the focus chain, Space clicks the focused button,
// Enter clicks none, a modifier key is not its own modifier, a held key
// repeats, and key-downs follow a redirection with their source. And the
// edit boxes' rule that a character without a GBK form never gets in,
// typed, pasted or from an input method.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/storable_characters.h"
#include "common/test_window.h"
#include "core/gbk.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

namespace ui {
namespace {

using testwindow::kWin;

constexpr int kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kSpace = 32;

struct KeyDown {
  std::string source;
  int code, modifiers;
  bool operator==(const KeyDown&) const = default;
};

void PrintTo(const KeyDown& k, std::ostream* out) {
  *out << k.source << " " << k.code << "+" << k.modifiers;
}

class ToolkitKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::CreateWindow(testwindow::TestWindowSpec());
    ASSERT_TRUE(WaitShown(kWin));
  }
  void TearDown() override { CloseAndWait(kWin); }

  // Records the control's key-downs and counts its clicks.
  void Record(const char* control) {
    tk::OnKeyDown(kWin, control, [this](int code, int mods) { keys.push_back({tk::EventSource(), code, mods}); });
    tk::OnClick(kWin, control, [this] { ++clicks; });
  }

  std::vector<KeyDown> keys;
  int clicks = 0;
};

TEST_F(ToolkitKeysTest, TabMovesTheFocusAndNeverReachesTheHandler) {
  Record("键A");
  Record("键B");
  tk::SetFocus(kWin, "键A");
  Pump();
  ASSERT_EQ(Focused(kWin), "键A");
  TabKey(kWin);
  EXPECT_EQ(Focused(kWin), "键B");
  TabKey(kWin, true);
  EXPECT_EQ(Focused(kWin), "键A");
  // The Shift held for Shift+Tab may come as a key-down of its own.
  for (const KeyDown& k : keys) EXPECT_EQ(k.code, kShift) << "key " << k.code << " reached the handler";
  EXPECT_EQ(clicks, 0);
}

TEST_F(ToolkitKeysTest, SpaceClicksTheFocusedButtonAndEnterNone) {
  Record("键A");
  int plainClicks = 0;
  tk::OnClick(kWin, "普通按钮", [&] { ++plainClicks; });
  Key(kWin, "键A", kSpace);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(keys, (std::vector<KeyDown>{{"键A", kSpace, 0}}));

  keys.clear();
  Key(kWin, "键A", kEnter);
  Key(kWin, "普通按钮", kEnter);
  Key(kWin, "普通按钮", kEnter, {.keypad = true});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(plainClicks, 0);
  EXPECT_EQ(keys, (std::vector<KeyDown>{{"键A", kEnter, 0}}));
}

// A modifier key's own key-down does not count its own modifier, only the
// others held with it.
TEST_F(ToolkitKeysTest, TheModifierKeyItselfIsNotCounted) {
  Record("键A");
  const struct {
    int vk;
    Mods held;  // the key's own modifier included, as the system holds it
    int modifiers;
  } rows[] = {
      {kShift, {.shift = true}, 0},
      {kCtrl, {.ctrl = true, .shift = true}, 2},
      {kAlt, {.ctrl = true, .alt = true}, 1},
  };
  for (const auto& row : rows) {
    keys.clear();
    Key(kWin, "键A", row.vk, row.held);
    // The other modifier keys, pressed first, may come as key-downs of
    // their own; the key itself comes last.
    ASSERT_FALSE(keys.empty()) << row.vk;
    EXPECT_EQ(keys.back(), (KeyDown{"键A", row.vk, row.modifiers}));
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      EXPECT_TRUE(keys[i].code == kShift || keys[i].code == kCtrl || keys[i].code == kAlt) << keys[i].code;
    }
  }
}

TEST_F(ToolkitKeysTest, AHeldKeyRaisesAKeyDownAtEveryRepeat) {
  Record("键A");
  HoldKey(kWin, "键A", '5', 2);
  EXPECT_EQ(keys, (std::vector<KeyDown>(3, {"键A", 53, 0})));
  EXPECT_EQ(clicks, 0);
}

// Handlers are looked up when the event comes, so binding after the
// redirection counts.
TEST_F(ToolkitKeysTest, RedirectedKeyDownsAndClicksReportTheirSource) {
  std::vector<std::string> clicked;
  tk::Redirect(kWin, "键B", "键A");
  tk::OnClick(kWin, "键A", [&] { clicked.push_back(tk::EventSource() + "/" + Utf8FromGbk(tk::GetTag(kWin, tk::EventSource().c_str()))); });
  tk::OnKeyDown(kWin, "键A", [&](int code, int mods) { keys.push_back({tk::EventSource(), code, mods}); });
  Click(kWin, "键B");
  Click(kWin, "键A");
  Key(kWin, "键B", '7');
  EXPECT_EQ(clicked, (std::vector<std::string>{"键B/乙", "键A/甲"}));
  EXPECT_EQ(keys, (std::vector<KeyDown>{{"键B", 55, 0}}));
  EXPECT_EQ(tk::EventSource(), "");
}

TEST_F(ToolkitKeysTest, RedirectionNeedsTheSameKind) {
  int a = 0;
  tk::OnClick(kWin, "键A", [&] { ++a; });
  tk::Redirect(kWin, "普通按钮", "键A");  // a push button and a colour button
  Click(kWin, "普通按钮");
  EXPECT_EQ(a, 0);
  tk::Redirect(kWin, "键B", "键A");
  Click(kWin, "键B");
  EXPECT_EQ(a, 1);
}

// ----- characters without a GBK form ------------------------------------------

using testwindow::FilterWindowSpec;
using testwindow::kFilterWin;

class EditFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tk::CreateWindow(FilterWindowSpec());
    ASSERT_TRUE(WaitShown(kFilterWin));
  }
  void TearDown() override { CloseAndWait(kFilterWin); }
};

// What a box shows and, in GBK, what the program reads: a character the
// program cannot store in GBK is dropped however it comes, so the two never
// differ.
TEST_F(EditFilterTest, OnlyCharactersWithAGbkFormStay) {
  for (const char* box : {"姓名框", "普通框", "意见框"}) {
    for (const char* how : {"type", "paste", "input method"}) {
      for (const storable::Row& row : storable::kRows) {
        SCOPED_TRACE(std::string(box) + ", " + how + ": " + row.what);
        tk::SetText(kFilterWin, box, "");
        if (how == std::string("type")) Type(kFilterWin, box, row.input);
        if (how == std::string("paste")) Paste(kFilterWin, box, row.input);
        if (how == std::string("input method")) InputMethod(kFilterWin, box, row.input);
        EXPECT_EQ(Shown(kFilterWin, box), row.held);
        EXPECT_EQ(tk::GetText(kFilterWin, box), Gbk(row.held));
      }
    }
  }
}

}  // namespace
}  // namespace ui
