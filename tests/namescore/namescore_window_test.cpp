// The name score's count-up on the real MainWindow: names typed with real
// keys, the test started with a real click, every step watched: score 0, the
// full count, the pause of each step, an empty name, the controls locked
// meanwhile (namescore_fixture.h).
#include "namescore_fixture.h"

using namespace namescoretest;

class NameScoreWindowTest : public NameScoreFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start("namescore_window_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  // Score 0: no step, no pause; the reset look of the test, the verdict and
  // one beep.
  void scoreZeroCountsNothing() {
    TypeName("ae");
    // Left over from an earlier test, so the reset at the start shows.
    tk::SetPosition(kWin, "测试进度条", 55);
    tk::SetText(kWin, "得分标签", "55");
    tk::SetText(kWin, "等级标签", Gbk("←中级→"));
    tk::SetText(kWin, "评价标签", Gbk(VerdictOf(55)));
    // No step is counted (CHECK_COUNT sees no pump), and a pause only ever
    // follows a step.
    StartTest();
    QCoreApplication::processEvents();
    CHECK_COUNT("ae", 0, 1);
    CHECK_PAGE("after the test", FinalPage("ae", 0));
    QVERIFY(boxes_.empty());
  }

  // 99 steps through every grade in order; a second start of the same name
  // begins again from the reset look.
  void fullCountToNinetyNine() {
    TypeName("cj");
    for (int run = 1; run <= 2; ++run) {
      StartTest();
      CHECK_COUNT("cj", 99, run);
      CHECK_PAGE("after the test", FinalPage("cj", 99));
    }
    std::vector<std::string> grades;
    for (const Page& p : pumps_) {
      if (grades.empty() || grades.back() != Utf8FromGbk(p.grade)) grades.push_back(Utf8FromGbk(p.grade));
    }
    const std::vector<std::string> inOrder = {"←底级→", "←低级→", "←中级→", "←高级→", "←超级→", "←神级→"};
    QVERIFY(grades == inOrder);
    QVERIFY(boxes_.empty());
  }

  // Without the test's short sleep, each step waits 100 ms.
  void eachStepTakesATenthOfASecond() {
    tk::SetSleepOverride(std::nullopt);
    TypeName("eB");  // scores 2
    QElapsedTimer clock;
    clock.start();
    StartTest();
    const qint64 elapsed = clock.elapsed();
    CHECK_COUNT("eB", 2, 1);
    QVERIFY2(elapsed >= 200, qPrintable(QString::number(elapsed)));
    CHECK_PAGE("after the test", FinalPage("eB", 2));
  }

  void emptyName_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::newRow("nothing typed") << "type" << "";
    QTest::newRow("ASCII spaces") << "type" << "   ";
    QTest::newRow("ideographic spaces") << "commit" << QString::fromUtf8("　　");
    QTest::newRow("both kinds") << "commit" << QString::fromUtf8(" 　 ");
  }

  // A name of nothing but spaces: the reminder, and the page as it was.
  void emptyName() {
    QFETCH(QString, how);
    QFETCH(QString, input);
    if (how == "type") TypeName(input.toLatin1().constData());
    if (how == "commit") CommitName(input.toUtf8().constData());
    QCOMPARE(nameBox_->text(), input);
    tk::SetPosition(kWin, "测试进度条", 37);
    tk::SetText(kWin, "得分标签", "37");
    tk::SetText(kWin, "等级标签", Gbk("←低级→"));
    tk::SetText(kWin, "评价标签", Gbk(VerdictOf(37)));
    const Page before = ReadPage();
    StartTest();
    QCoreApplication::processEvents();
    CHECK_PAGE("after the click", before);
    QCOMPARE(static_cast<int>(boxes_.size()), 1);
    QCOMPARE(Utf8FromGbk(boxes_[0].text), std::string("请输入您的姓名！"));
    QCOMPARE(Utf8FromGbk(boxes_[0].title), std::string("温馨提示"));
    QCOMPARE(boxes_[0].kind, 64);
    QVERIFY(atBeeps_.empty());
    QVERIFY(pumps_.empty());
  }

  // While counting, the name box and the button take nothing: a click does
  // not start a second test, typing does not change the name.
  void controlsLockedDuringTheCount() {
    TypeName("Tom");
    atPump_ = [this](int j) {
      if (j != 30) return;
      QTest::mouseClick(button_, Qt::LeftButton);
      QTest::keyClicks(nameBox_, "x");
      QTest::keyClick(nameBox_, Qt::Key_Backspace);
    };
    StartTest();
    CHECK_COUNT("Tom", 98, 1);
    CHECK_PAGE("after the test", FinalPage("Tom", 98));
    // Usable again: typing resets, a click tests.
    Focus(nameBox_);
    QTest::keyClick(nameBox_, Qt::Key_Backspace);
    CHECK_PAGE("after Backspace", DesignPage("To"));
    atPump_ = nullptr;
    StartTest();
    CHECK_COUNT("To", 81, 2);
    CHECK_PAGE("after the second test", FinalPage("To", 81));
  }

  // The count pumps events: the calculator can be used in the middle of it,
  // and the count goes on to its end.
};

QTEST_MAIN(NameScoreWindowTest)
#include "namescore_window_test.moc"
