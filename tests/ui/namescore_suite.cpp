// The name score's count-up on the real MainWindow: names typed with real
// keys, the test started with a real click, every step watched: the moment
// the bar moves, the pause that follows each step (the page is then as the
// pump shows it), the beep. Score 0, the full count, the length of each
// pause, an empty name, the controls locked meanwhile, the other pages
// usable meanwhile, closing the window in the middle, editing the name,
// typed names and their scores.
#include <functional>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"

namespace ui {
namespace {

constexpr const char* kPlaceholder = "\r\n    评 价";

// Everything the page shows, texts in GBK.
struct Page {
  int position = 0;
  std::string name, score, grade, verdict;
  bool nameEnabled = true, buttonEnabled = true;
  bool operator==(const Page&) const = default;
};

Page ReadPage() {
  Page p;
  p.position = tk::GetPosition(kMain, "测试进度条");
  p.name = tk::GetText(kMain, "姓名编辑框");
  p.score = tk::GetText(kMain, "得分标签");
  p.grade = tk::GetText(kMain, "等级标签");
  p.verdict = tk::GetText(kMain, "评价标签");
  p.nameEnabled = Enabled(kMain, "姓名编辑框");
  p.buttonEnabled = Enabled(kMain, "测试按钮");
  return p;
}

std::string Show(const std::string& gbk) { return "\"" + Utf8FromGbk(gbk) + "\" [" + HexBytes(gbk) + "]"; }

std::string Describe(const Page& p) {
  return "position " + std::to_string(p.position) + ", name " + Show(p.name) + ", score " + Show(p.score) +
         ", grade " + Show(p.grade) + ", verdict " + Show(p.verdict) + ", name box " +
         (p.nameEnabled ? "enabled" : "disabled") + ", button " + (p.buttonEnabled ? "enabled" : "disabled");
}

std::string Diff(const std::string& what, const Page& got, const Page& want) {
  return what + "\n  got  " + Describe(got) + "\n  want " + Describe(want);
}

// The grade beside a count and the verdict of a score, from the design's
// tables.
const char* GradeOf(int j) {
  if (j <= 20) return "←底级→";
  if (j <= 40) return "←低级→";
  if (j <= 60) return "←中级→";
  if (j <= 80) return "←高级→";
  if (j <= 98) return "←超级→";
  return "←神级→";
}

const char* VerdictOf(int score) {
  if (score == 0) return "像您这样的人还真是罕见啊！";
  if (score <= 20) return "您是人么？总觉得狗都比你强！";
  if (score <= 40) return "幸好你还知道1+1等于多少！";
  if (score <= 60) return "您的人品还不够好哟，要多做善事啊！";
  if (score <= 80) return "不错，继续发扬，相信您能更好！";
  if (score <= 98) return "努力啊，差一点就可以升仙了！";
  return "你到底是人是鬼？还是神？";
}

// The page in the pause of count j, with `name` (GBK) in the box.
Page CountingPage(const std::string& name, int j) {
  return Page{j, name, std::to_string(j), Gbk(GradeOf(j)), Gbk(kPlaceholder), false, false};
}

// The page once a test of `name` has ended with `score`.
Page FinalPage(const std::string& name, int score) {
  return Page{score, name, std::to_string(score), Gbk(score == 0 ? "←残级→" : GradeOf(score)), Gbk(VerdictOf(score)),
              true, true};
}

Page DesignPage(const std::string& name) {
  return Page{0, name, Gbk("分数"), Gbk("←等级→"), Gbk(kPlaceholder), true, true};
}

#define EXPECT_PAGE(what, want)                              \
  do {                                                       \
    const Page got_ = ReadPage();                            \
    EXPECT_TRUE(got_ == (want)) << Diff(what, got_, want);   \
  } while (false)

class NameScoreTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClickTab(kMain, 2);
    ASSERT_TRUE(Visible(kMain, "姓名编辑框"));
    // The page at each pause, the milliseconds each asked for, the page at
    // each beep; the bar's moves only while the test's own click runs.
    tk::SetSleepHook([this](int asked) {
      if (!watching_) return;
      pauses_.push_back(asked);
      atPauses_.push_back(ReadPage());
      if (atPause_) atPause_(static_cast<int>(atPauses_.size()));
    });
    tk::SetBeepHook([this] {
      ++beeps;
      Page gone;
      gone.position = -1;
      atBeeps_.push_back(tk::WindowExists(kMain) ? ReadPage() : gone);
    });
    WatchPosition(kMain, "测试进度条", [this](int j) {
      if (watching_ && j > 0) beforeSteps_.push_back(ReadPage());
    });
  }

  void TearDown() override {
    WatchPosition(kMain, "测试进度条", nullptr);
    tk::SetSleepHook(nullptr);
    atPause_ = nullptr;
    ProgramTest::TearDown();
  }

  // Clicks 开始测试; the click returns once the test has ended.
  void StartTest() {
    beforeSteps_.clear();
    atPauses_.clear();
    pauses_.clear();
    watching_ = true;
    Click(kMain, "测试按钮");
    watching_ = false;
  }

  // Every step of a count-up from 1 to `score` of `name` (GBK): the bar
  // moves first, the labels follow, a pause of 100 ms ends the step; at the
  // last of `beepCount` beeps the verdict stands and both controls are still
  // disabled. "" when all is well.
  std::string CountFault(const std::string& name, int score, int beepCount) const {
    if (static_cast<int>(beforeSteps_.size()) != score || static_cast<int>(atPauses_.size()) != score) {
      return "the bar moved " + std::to_string(beforeSteps_.size()) + " times and " +
             std::to_string(atPauses_.size()) + " pauses were seen, expected " + std::to_string(score);
    }
    for (int j = 1; j <= score; ++j) {
      Page before = j == 1 ? Page{0, name, "0", Gbk("←残级→"), Gbk(kPlaceholder), false, false}
                           : CountingPage(name, j - 1);
      before.position = j;  // the bar has just moved
      if (!(beforeSteps_[j - 1] == before)) return Diff("as step " + std::to_string(j) + " begins", beforeSteps_[j - 1], before);
      if (!(atPauses_[j - 1] == CountingPage(name, j)))
        return Diff("in pause " + std::to_string(j), atPauses_[j - 1], CountingPage(name, j));
      if (pauses_[j - 1] != 100) return "pause " + std::to_string(j) + " asked for " + std::to_string(pauses_[j - 1]) + " ms";
    }
    if (static_cast<int>(atBeeps_.size()) != beepCount || atBeeps_.empty())
      return std::to_string(atBeeps_.size()) + " beeps, expected " + std::to_string(beepCount);
    Page atBeep = FinalPage(name, score);
    atBeep.nameEnabled = atBeep.buttonEnabled = false;
    if (!(atBeeps_.back() == atBeep)) return Diff("at the beep", atBeeps_.back(), atBeep);
    return "";
  }

  // What the page looked like each time the bar moved forward, before the
  // step's labels were written; at each pause, with the milliseconds it
  // asked for; at each beep.
  std::vector<Page> beforeSteps_, atPauses_, atBeeps_;
  std::vector<int> pauses_;
  // Run in pause j, after the page has been recorded.
  std::function<void(int j)> atPause_;
  bool watching_ = false;
};

// Score 0: no step, no pause; the reset look of the test, the verdict and
// one beep.
TEST_F(NameScoreTest, ScoreZeroCountsNothing) {
  Type(kMain, "姓名编辑框", "ae");
  // Left over from an earlier test, so that the reset at the start shows.
  tk::SetPosition(kMain, "测试进度条", 55);
  tk::SetText(kMain, "得分标签", "55");
  tk::SetText(kMain, "等级标签", Gbk("←中级→"));
  tk::SetText(kMain, "评价标签", Gbk(VerdictOf(55)));
  StartTest();
  Pump();
  EXPECT_EQ(CountFault("ae", 0, 1), "");
  EXPECT_TRUE(pauses_.empty());
  EXPECT_PAGE("after the test", FinalPage("ae", 0));
  EXPECT_TRUE(boxes.empty());
}

// 99 steps through every grade in order; a second start of the same name
// begins again from the reset look.
TEST_F(NameScoreTest, TheFullCountToNinetyNinePassesEveryGrade) {
  Type(kMain, "姓名编辑框", "cj");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    StartTest();
    EXPECT_EQ(CountFault("cj", 99, run), "");
    EXPECT_PAGE("after the test", FinalPage("cj", 99));
  }
  std::vector<std::string> grades;
  for (const Page& p : atPauses_) {
    if (grades.empty() || grades.back() != Utf8FromGbk(p.grade)) grades.push_back(Utf8FromGbk(p.grade));
  }
  const std::vector<std::string> inOrder = {"←底级→", "←低级→", "←中级→", "←高级→", "←超级→", "←神级→"};
  EXPECT_EQ(grades, inOrder);
  EXPECT_TRUE(boxes.empty());
}

// Each step asks for a pause of 100 ms: the length asked for is what the
// sleep hook sees (the tests' sleep itself waits 0 ms); no clock is read.
TEST_F(NameScoreTest, EachStepTakesATenthOfASecond) {
  Type(kMain, "姓名编辑框", "eB");  // scores 2
  StartTest();
  EXPECT_EQ(pauses_, (std::vector<int>{100, 100}));
  EXPECT_EQ(CountFault("eB", 2, 1), "");
  EXPECT_PAGE("after the test", FinalPage("eB", 2));
}

// A name of nothing but spaces: the reminder, and the page as it was.
TEST_F(NameScoreTest, ANameOfSpacesOnlyAsksForANameAndChangesNothing) {
  const struct {
    const char* label;
    bool inputMethod;
    const char* input;
  } rows[] = {
      {"nothing typed", false, ""},
      {"ASCII spaces", false, "   "},
      {"ideographic spaces", true, "　　"},
      {"both kinds", true, " 　 "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    tk::SetText(kMain, "姓名编辑框", "");
    boxes.clear();
    atBeeps_.clear();
    if (row.inputMethod) InputMethod(kMain, "姓名编辑框", row.input);
    else Type(kMain, "姓名编辑框", row.input);
    EXPECT_EQ(Shown(kMain, "姓名编辑框"), row.input);
    tk::SetPosition(kMain, "测试进度条", 37);
    tk::SetText(kMain, "得分标签", "37");
    tk::SetText(kMain, "等级标签", Gbk("←低级→"));
    tk::SetText(kMain, "评价标签", Gbk(VerdictOf(37)));
    const Page before = ReadPage();
    StartTest();
    Pump();
    EXPECT_PAGE("after the click", before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8FromGbk(boxes[0].text), "请输入您的姓名！");
    EXPECT_EQ(Utf8FromGbk(boxes[0].title), "温馨提示");
    EXPECT_EQ(boxes[0].kind, 64);
    EXPECT_TRUE(atBeeps_.empty());
    EXPECT_TRUE(atPauses_.empty());
    EXPECT_TRUE(beforeSteps_.empty());
  }
}

// While counting, the name box and the button take nothing: a click does
// not start a second test, typing does not change the name.
TEST_F(NameScoreTest, TheControlsAreLockedDuringTheCount) {
  Type(kMain, "姓名编辑框", "Tom");
  atPause_ = [](int j) {
    if (j != 30) return;
    Click(kMain, "测试按钮");
    Click(kMain, "姓名编辑框");
    Type(kMain, "姓名编辑框", "x\b");
  };
  StartTest();
  EXPECT_EQ(CountFault("Tom", 98, 1), "");
  EXPECT_PAGE("after the test", FinalPage("Tom", 98));
  // Usable again: typing resets, a click tests.
  atPause_ = nullptr;
  Type(kMain, "姓名编辑框", "\b");
  EXPECT_PAGE("after Backspace", DesignPage("To"));
  StartTest();
  EXPECT_EQ(CountFault("To", 81, 2), "");
  EXPECT_PAGE("after the second test", FinalPage("To", 81));
}

// The other pages stay usable while the count runs: in pause 20 the user
// goes to the calculator and works out 7 × 6.
TEST_F(NameScoreTest, TheOtherPagesStayUsableDuringTheCount) {
  Type(kMain, "姓名编辑框", "A");  // scores 72
  std::string seen;
  atPause_ = [&seen](int j) {
    if (j != 20) return;
    ClickTab(kMain, 0);
    Click(kMain, "按钮7");
    Click(kMain, "乘按钮");
    Key(kMain, "乘按钮", '6');
    Click(kMain, "等于按钮");
    seen = ShownDisplay();
  };
  StartTest();
  EXPECT_EQ(seen, "7\r\n ×(6)\r\n﹦42");
  EXPECT_EQ(ShownPage(kMain), 0);
  EXPECT_EQ(CountFault("A", 72, 1), "");
  EXPECT_PAGE("after the test", FinalPage("A", 72));
}

// Closing the window in the middle of the count ends the test there: no
// more steps, no verdict, no beep, and the click returns.
TEST_F(NameScoreTest, ClosingTheWindowStopsTheCount) {
  Type(kMain, "姓名编辑框", "cj");  // scores 99
  atPause_ = [](int j) {
    if (j == 40) ClickCloseBox(kMain);
  };
  StartTest();
  EXPECT_FALSE(tk::WindowExists(kMain));
  EXPECT_EQ(atPauses_.size(), 40u);
  EXPECT_EQ(beforeSteps_.size(), 40u);
  EXPECT_TRUE(atBeeps_.empty());
  EXPECT_TRUE(boxes.empty());
}

// Every edit of the name brings back the page's first look.
TEST_F(NameScoreTest, EditingTheNameBringsBackTheFirstLook) {
  Type(kMain, "姓名编辑框", "A");
  EXPECT_PAGE("after typing", DesignPage("A"));
  StartTest();
  EXPECT_PAGE("after the test", FinalPage("A", 72));
  Type(kMain, "姓名编辑框", "b");
  EXPECT_PAGE("after typing", DesignPage("Ab"));
  StartTest();
  EXPECT_PAGE("after the second test", FinalPage("Ab", 96));
  Type(kMain, "姓名编辑框", "\b");
  EXPECT_PAGE("after Backspace", DesignPage("A"));
  StartTest();
  Key(kMain, "姓名编辑框", 'A', {.ctrl = true});
  Key(kMain, "姓名编辑框", 46);  // Delete
  EXPECT_PAGE("after deleting all", DesignPage(""));
  EXPECT_EQ(atBeeps_.size(), 3u);
  EXPECT_TRUE(boxes.empty());
}

// Names typed and from an input method, and their scores; the box takes 10
// bytes, so an 11th typed byte has no effect.
TEST_F(NameScoreTest, TypedNamesGiveTheirScores) {
  const struct {
    const char* label;
    const char* inputMethod;  // first
    const char* typed;        // then
    const char* inBox;
    int score;
  } rows[] = {
      {"11 letters", "", "abcdefghijk", "abcdefghij", 41},
      {"spaces count towards the limit", "", "a b c d e f", "a b c d e ", 99},
      {"five Chinese characters", "王小明李华", "a", "王小明李华", 80},
      {"an inner space", "", "Li Lei", "Li Lei", 80},
      {"a Chinese name", "王", "", "王", 46},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Key(kMain, "姓名编辑框", 'A', {.ctrl = true});
    Key(kMain, "姓名编辑框", 46);
    atBeeps_.clear();
    InputMethod(kMain, "姓名编辑框", row.inputMethod);
    Type(kMain, "姓名编辑框", row.typed);
    EXPECT_EQ(Shown(kMain, "姓名编辑框"), row.inBox);
    StartTest();
    EXPECT_EQ(CountFault(Gbk(row.inBox), row.score, 1), "");
    EXPECT_PAGE("after the test", FinalPage(Gbk(row.inBox), row.score));
  }
}

}  // namespace
}  // namespace ui
