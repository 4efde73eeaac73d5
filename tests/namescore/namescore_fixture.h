#pragma once
// The name score page on the real MainWindow: names typed with real keys,
// the test started with a real click, the count-up watched at every step.
//
// The count-up pumps events between its steps. The tests post one queued call
// each time the bar moves; it is delivered by the pump of that very step, so
// the page can be looked at (and used) exactly where the user would see it.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QObject>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "common/main_window_fixture.h"
#include "app/main_window.h"
#include "calc/keypad_page.h"
#include "core/gbk.h"
#include "namescore/namescore_page.h"
#include "support/toolkit_qt.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "common/program_state.h"

namespace namescoretest {

inline constexpr const char* kWin = "MainWindow";
inline constexpr const char* kPlaceholder = "\r\n    评 价";

// Everything the page shows, texts in GBK.
struct Page {
  int position = 0;
  std::string name, score, grade, verdict;
  bool nameEnabled = true, buttonEnabled = true;
  bool operator==(const Page&) const = default;
};

inline Page ReadPage() {
  Page p;
  p.position = tk::GetPosition(kWin, "测试进度条");
  p.name = tk::GetText(kWin, "姓名编辑框");
  p.score = tk::GetText(kWin, "得分标签");
  p.grade = tk::GetText(kWin, "等级标签");
  p.verdict = tk::GetText(kWin, "评价标签");
  p.nameEnabled = tk::IsEnabled(kWin, "姓名编辑框");
  p.buttonEnabled = tk::IsEnabled(kWin, "测试按钮");
  return p;
}

inline std::string Show(const std::string& gbk) { return "\"" + Utf8FromGbk(gbk) + "\" [" + HexBytes(gbk) + "]"; }

inline std::string Describe(const Page& p) {
  return "position " + std::to_string(p.position) + ", name " + Show(p.name) + ", score " + Show(p.score) +
         ", grade " + Show(p.grade) + ", verdict " + Show(p.verdict) + ", name box " +
         (p.nameEnabled ? "enabled" : "disabled") + ", button " + (p.buttonEnabled ? "enabled" : "disabled");
}

inline std::string Diff(const std::string& what, const Page& got, const Page& want) {
  return what + "\n  got  " + Describe(got) + "\n  want " + Describe(want);
}

// The grade beside a count, written from the design's table.
inline const char* GradeOf(int j) {
  if (j <= 20) return "←底级→";
  if (j <= 40) return "←低级→";
  if (j <= 60) return "←中级→";
  if (j <= 80) return "←高级→";
  if (j <= 98) return "←超级→";
  return "←神级→";
}

inline const char* VerdictOf(int score) {
  if (score == 0) return "像您这样的人还真是罕见啊！";
  if (score <= 20) return "您是人么？总觉得狗都比你强！";
  if (score <= 40) return "幸好你还知道1+1等于多少！";
  if (score <= 60) return "您的人品还不够好哟，要多做善事啊！";
  if (score <= 80) return "不错，继续发扬，相信您能更好！";
  if (score <= 98) return "努力啊，差一点就可以升仙了！";
  return "你到底是人是鬼？还是神？";
}

// The page at the pump of count j, with `name` in the box.
inline Page CountingPage(const std::string& name, int j) {
  return Page{j, name, std::to_string(j), Gbk(GradeOf(j)), Gbk(kPlaceholder), false, false};
}

#define CHECK_COUNT(name, score, beeps)                 \
  do {                                                  \
    const std::string fault = CountFault(name, score, beeps); \
    QVERIFY2(fault.empty(), fault.c_str());             \
  } while (false)

#define CHECK_PAGE(what, want)                           \
  do {                                                   \
    const Page got = ReadPage();                         \
    QVERIFY2(got == (want), Diff(what, got, want).c_str()); \
  } while (false)

// The page once a test of `name` has ended with `score`.
inline Page FinalPage(const std::string& name, int score) {
  return Page{score, name, std::to_string(score), Gbk(score == 0 ? "←残级→" : GradeOf(score)),
              Gbk(VerdictOf(score)), true, true};
}

inline Page DesignPage(const std::string& name) {
  return Page{0, name, Gbk("分数"), Gbk("←等级→"), Gbk(kPlaceholder), true, true};
}

// The page on MainWindow with the keypad's and the name score's handlers, the
// count-up watched at every pump. A QObject, so that the watching can post
// its calls to itself.
class NameScoreFixture : public QObject {
 protected:
  QWidget* window_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  QPushButton* button_ = nullptr;
  QProgressBar* bar_ = nullptr;

  // What the page looked like at each pump of the count-up, in order.
  std::vector<Page> pumps_;
  // What it looked like each time the bar moved forward, before the step's
  // labels were written.
  std::vector<Page> beforeSteps_;
  std::vector<tk::MessageBoxRecord> boxes_;
  std::vector<Page> atBeeps_;
  // Run at the pump of count j, after the page has been recorded.
  std::function<void(int j)> atPump_;
  // Set while the test's own click runs: the bar moves only for the count.
  bool watching_ = false;

  QWidget* W(const char* control) { return tk::ControlWidget(kWin, control); }

  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->hasFocus());
  }

  void ClickTab(int index) {
    QTabBar* bar = tabs_->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(tabs_->currentIndex(), index);
  }

  // Types ASCII with real key presses into the empty name box.
  void TypeName(const char* ascii) {
    Focus(nameBox_);
    QTest::keyClicks(nameBox_, QString::fromLatin1(ascii));
  }

  // Chinese arrives from an input method as a committed string.
  void CommitName(const char* utf8) {
    Focus(nameBox_);
    QInputMethodEvent e;
    e.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(nameBox_, &e);
  }

  // Clicks 开始测试; the click returns once the test has ended.
  void StartTest() {
    pumps_.clear();
    beforeSteps_.clear();
    watching_ = true;
    QTest::mouseClick(button_, Qt::LeftButton);
    watching_ = false;
  }

  // Every step of a count-up from 1 to `score` of `name`, each seen at its
  // pump inside the click, and the page at the last of `beeps` beeps (at
  // least one). "" when all is well.
  std::string CountFault(const std::string& name, int score, int beeps) {
    if (static_cast<int>(beforeSteps_.size()) != score || static_cast<int>(pumps_.size()) != score) {
      return "the bar moved " + std::to_string(beforeSteps_.size()) + " times and " +
             std::to_string(pumps_.size()) + " pumps were seen, expected " + std::to_string(score);
    }
    for (int j = 1; j <= score; ++j) {
      Page before = j == 1 ? Page{0, name, "0", Gbk("←残级→"), Gbk(kPlaceholder), false, false}
                           : CountingPage(name, j - 1);
      before.position = j;  // the bar has just moved
      if (!(beforeSteps_[j - 1] == before)) {
        return Diff("as step " + std::to_string(j) + " begins", beforeSteps_[j - 1], before);
      }
      if (!(pumps_[j - 1] == CountingPage(name, j))) {
        return Diff("at pump " + std::to_string(j), pumps_[j - 1], CountingPage(name, j));
      }
    }
    if (static_cast<int>(atBeeps_.size()) != beeps || atBeeps_.empty()) {
      return std::to_string(atBeeps_.size()) + " beeps, expected " + std::to_string(beeps);
    }
    Page atBeep = FinalPage(name, score);
    atBeep.nameEnabled = atBeep.buttonEnabled = false;
    if (!(atBeeps_.back() == atBeep)) return Diff("at the beep", atBeeps_.back(), atBeep);
    return std::string();
  }

  void Start(const char* program) {
    qhtest::InitialiseToolkit(program);
    tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& r) { boxes_.push_back(r); });
    tk::SetBeepHook([this] {
      // The verdict stands and both controls are still disabled when it beeps.
      Page gone;
      gone.position = -1;
      atBeeps_.push_back(tk::WindowExists(kWin) ? ReadPage() : gone);
    });
  }

  void Open() {
    tk::SetSleepOverride(1);
    qhtest::TestProgram().keypad.KeypadState = CalcState{};
    tk::BuildWindow(MainWindowSpec());
    BindKeypadDesignHandlers(qhtest::TestProgram().keypad);
    BindNameScorePage();
    WireKeypad();
    tk::ShowWindow(kWin);
    window_ = tk::WindowWidget(kWin);
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    tabs_ = tk::TabWidget(kWin);
    nameBox_ = qobject_cast<QLineEdit*>(W("姓名编辑框"));
    button_ = qobject_cast<QPushButton*>(W("测试按钮"));
    bar_ = qobject_cast<QProgressBar*>(W("测试进度条"));
    QVERIFY(tabs_ && nameBox_ && button_ && bar_);
    ClickTab(2);
    QVERIFY(nameBox_->isVisible());
    pumps_.clear();
    beforeSteps_.clear();
    boxes_.clear();
    atBeeps_.clear();
    atPump_ = nullptr;
    connect(bar_, &QProgressBar::valueChanged, this, [this](int j) {
      if (!watching_ || j <= 0) return;
      beforeSteps_.push_back(ReadPage());
      QMetaObject::invokeMethod(
          this,
          [this, j] {
            // Delivered by the pump of step j, unless the count never pumps.
            if (!tk::WindowExists(kWin)) return;
            pumps_.push_back(ReadPage());
            if (atPump_) atPump_(j);
          },
          Qt::QueuedConnection);
    });
  }

  void Close() {
    atPump_ = nullptr;
    if (tk::WindowExists(kWin)) tk::CloseWindow(kWin);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(tk::WindowWidget(kWin) == nullptr);
  }
};

}  // namespace namescoretest
