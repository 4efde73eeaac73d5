// The name score page on the real MainWindow while and after it counts: the
// other pages stay usable, closing the window stops the count, editing the
// name resets the page, and typed names give their scores
// (namescore_fixture.h).
#include "namescore_fixture.h"

using namespace namescoretest;

class NameScoreUseTest : public NameScoreFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start("namescore_use_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  void otherPageUsableDuringTheCount() {
    TypeName("A");  // scores 72
    QString seenDisplay;
    atPump_ = [this, &seenDisplay](int j) {
      if (j != 20) return;
      ClickTab(0);
      QTest::mouseClick(W("按钮7"), Qt::LeftButton);
      QTest::mouseClick(W("乘按钮"), Qt::LeftButton);
      QTest::keyClick(W("乘按钮"), Qt::Key_6);
      QTest::mouseClick(W("等于按钮"), Qt::LeftButton);
      seenDisplay = QString::fromStdString(Utf8FromGbk(tk::GetText(kWin, "数据显示框")));
    };
    StartTest();
    QCOMPARE(seenDisplay, QString::fromUtf8("7\r\n ×(6)\r\n﹦42"));
    QCOMPARE(tabs_->currentIndex(), 0);
    CHECK_COUNT("A", 72, 1);
    CHECK_PAGE("after the test", FinalPage("A", 72));
  }

  // Closing the window mid-count ends the test there: no more steps, no
  // verdict, no beep, and the click returns.
  void closingTheWindowStopsTheCount() {
    TypeName("cj");
    atPump_ = [this](int j) {
      if (j == 40) window_->close();
    };
    StartTest();
    QVERIFY(!tk::WindowExists(kWin));
    QCOMPARE(static_cast<int>(pumps_.size()), 40);
    QCOMPARE(static_cast<int>(beforeSteps_.size()), 40);
    QVERIFY(atBeeps_.empty());
    QVERIFY(boxes_.empty());
  }

  // Every edit of the name brings back the page's design-time look.
  void editingTheNameResets() {
    TypeName("A");
    CHECK_PAGE("after typing", DesignPage("A"));
    StartTest();
    CHECK_PAGE("after the test", FinalPage("A", 72));
    QTest::keyClicks(nameBox_, "b");
    CHECK_PAGE("after typing", DesignPage("Ab"));
    StartTest();
    CHECK_PAGE("after the second test", FinalPage("Ab", 96));
    QTest::keyClick(nameBox_, Qt::Key_Backspace);
    CHECK_PAGE("after Backspace", DesignPage("A"));
    StartTest();
    QTest::keyClick(nameBox_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nameBox_, Qt::Key_Delete);
    CHECK_PAGE("after deleting all", DesignPage(""));
    QCOMPARE(static_cast<int>(atBeeps_.size()), 3);
    QVERIFY(boxes_.empty());
  }

  void typedNames_data() {
    QTest::addColumn<QString>("commit");  // from an input method first
    QTest::addColumn<QString>("typed");   // then with key presses
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<int>("score");
    // The box takes 10 bytes: an 11th typed byte has no effect.
    QTest::newRow("11 letters") << "" << "abcdefghijk" << "abcdefghij" << 41;
    QTest::newRow("spaces count towards the limit") << "" << "a b c d e f" << "a b c d e " << 99;
    QTest::newRow("five Chinese characters") << QString::fromUtf8("王小明李华") << "a"
                                             << QString::fromUtf8("王小明李华") << 80;
    QTest::newRow("inner space") << "" << "Li Lei" << "Li Lei" << 80;
    QTest::newRow("Chinese name") << QString::fromUtf8("王") << "" << QString::fromUtf8("王") << 46;
  }

  void typedNames() {
    QFETCH(QString, commit);
    QFETCH(QString, typed);
    QFETCH(QString, inBox);
    QFETCH(int, score);
    if (!commit.isEmpty()) CommitName(commit.toUtf8().constData());
    TypeName(typed.toLatin1().constData());
    QCOMPARE(nameBox_->text(), inBox);
    const std::string name = Gbk(inBox.toUtf8().toStdString());
    StartTest();
    CHECK_COUNT(name, score, 1);
    CHECK_PAGE("after the test", FinalPage(name, score));
  }
};

QTEST_MAIN(NameScoreUseTest)
#include "namescore_use_test.moc"
