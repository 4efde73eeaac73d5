// The converter page on the real MainWindow: the lists at start and after a
// choice, recomputing at once, the character filter when typing and not when
// pasting, and output boxes that cannot be edited (converter_fixture.h).
#include "converter_fixture.h"

using namespace convertertest;

class ConverterWindowTest : public QObject, ConverterFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { Start("units_window_tests"); }
  void init() { OpenWith(ExampleConfig()); }
  void cleanup() { Close(); }

  void typesListedAndNothingChosenAtStart() {
    QCOMPARE(Items("单位类型组合框"), (std::vector<std::string>{"长度", "时间"}));
    QCOMPARE(Combo("单位类型组合框")->currentIndex(), -1);
    QCOMPARE(Combo("输入单位组合框")->count(), 0);
    QCOMPARE(Combo("输出单位组合框")->count(), 0);
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "", ""}));
  }

  void choosingATypeFillsBothListsAndShowsRateOne() {
    QVERIFY(ClickItem("单位类型组合框", 0));
    const std::vector<std::string> lengths{"千米", "米", "厘米"};
    QCOMPARE(Items("输入单位组合框"), lengths);
    QCOMPARE(Items("输出单位组合框"), lengths);
    QCOMPARE(Combo("输入单位组合框")->currentText(), QString::fromUtf8("千米"));
    QCOMPARE(Combo("输出单位组合框")->currentText(), QString::fromUtf8("千米"));
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "1", ""}));

    // With a conversion on show, another type replaces the lists and empties
    // every box but the rate.
    QVERIFY(ClickItem("输出单位组合框", 1));
    QVERIFY(FocusValueBox());
    QTest::keyClicks(ValueBox(), "2.5");
    QCOMPARE_BOXES(Shown(), (Boxes{"2.5", "2500", "1000", "2千米500米"}));
    QVERIFY(ClickItem("单位类型组合框", 1));
    const std::vector<std::string> times{"小时", "分钟", "秒"};
    QCOMPARE(Items("输入单位组合框"), times);
    QCOMPARE(Items("输出单位组合框"), times);
    QCOMPARE(Combo("输入单位组合框")->currentIndex(), 0);
    QCOMPARE(Combo("输出单位组合框")->currentIndex(), 0);
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "1", ""}));

    // Choosing the type on show again starts over as well, and so does each
    // step through the type list with the arrow keys.
    QVERIFY(ClickItem("输出单位组合框", 2));
    QVERIFY(FocusValueBox());
    QTest::keyClicks(ValueBox(), "2");
    QCOMPARE_BOXES(Shown(), (Boxes{"2", "7200", "3600", "2小时0秒"}));
    QVERIFY(ClickItem("单位类型组合框", 1));
    QCOMPARE(Items("输入单位组合框"), times);
    QCOMPARE(Combo("输出单位组合框")->currentIndex(), 0);
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "1", ""}));
    QVERIFY(StepToItem("单位类型组合框", 0));
    QCOMPARE(Items("输出单位组合框"), lengths);
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "1", ""}));
  }

  void choosingUnitsAndTypingRecomputeAtOnce() {
    QVERIFY(ClickItem("单位类型组合框", 0));
    QVERIFY(ClickItem("输出单位组合框", 1));  // 千米 -> 米
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "1000", ""}));
    QVERIFY(FocusValueBox());
    const struct {
      Qt::Key key;
      Boxes after;
    } keys[] = {
        {Qt::Key_2, {"2", "2000", "1000", "2千米0米"}},
        {Qt::Key_Period, {"2.", "2000", "1000", "2千米0米"}},
        {Qt::Key_5, {"2.5", "2500", "1000", "2千米500米"}},
        {Qt::Key_Backspace, {"2.", "2000", "1000", "2千米0米"}},
        {Qt::Key_7, {"2.7", "2700", "1000", "2千米700米"}},
    };
    for (const auto& k : keys) {
      QTest::keyClick(ValueBox(), k.key);
      QCOMPARE_BOXES(Shown(), k.after);
    }
    QVERIFY(ClickItem("输入单位组合框", 1));  // 米 -> 米
    QCOMPARE_BOXES(Shown(), (Boxes{"2.7", "2.7", "1", "2.7米"}));
    QVERIFY(StepToItem("输出单位组合框", 2));  // 米 -> 厘米, passing 米 -> 米
    QCOMPARE_BOXES(Shown(), (Boxes{"2.7", "270", "100", "2米70厘米"}));
    QVERIFY(StepToItem("输入单位组合框", 0));  // 千米 -> 厘米
    QCOMPARE_BOXES(Shown(), (Boxes{"2.7", "270000", "100000", "2千米70000厘米"}));
    // Clearing the value empties the output and the full output, not the rate.
    QVERIFY(FocusValueBox());
    ClearValueBox();
    QCOMPARE_BOXES(Shown(), (Boxes{"", "", "100000", ""}));
  }

  void typedCharactersAreFiltered() {
    QVERIFY(ClickItem("单位类型组合框", 0));
    QVERIFY(ClickItem("输出单位组合框", 1));  // 千米 -> 米
    QVERIFY(FocusValueBox());
    QLineEdit* box = ValueBox();

    // A second "." is refused wherever the caret stands.
    QTest::keyClicks(box, "1..5");
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Period);
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    // A "-" into a box that holds text is refused, also with the caret at the start.
    QTest::keyClick(box, Qt::Key_Minus);
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Minus);
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    // Letters and other signs are dropped.
    QTest::keyClicks(box, "a+e,");
    QTest::keyClick(box, Qt::Key_E, Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    QCOMPARE_BOXES(Shown(), (Boxes{"1.5", "1500", "1000", "1千米500米"}));

    // A "-" into the empty box is taken; alone it counts as 0.
    ClearValueBox();
    QTest::keyClick(box, Qt::Key_Minus);
    QCOMPARE_BOXES(Shown(), (Boxes{"-", "0", "1000", "0千米0米"}));
    QTest::keyClick(box, Qt::Key_Minus);
    QTest::keyClicks(box, "2x.5");
    QCOMPARE_BOXES(Shown(), (Boxes{"-2.5", "-2500", "1000", "-2千米-500米"}));
    // Once the text is replaced by a selection, the test still looks at the
    // whole text before the key: "-" over a selected "-2.5" is refused.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Minus);
    QCOMPARE(box->text(), QStringLiteral("-2.5"));
    // A lone "." counts as 0 too.
    ClearValueBox();
    QTest::keyClick(box, Qt::Key_Period);
    QCOMPARE_BOXES(Shown(), (Boxes{".", "0", "1000", "0千米0米"}));
  }

  void pastedTextSkipsTheCharacterFilter() {
    QVERIFY(ClickItem("单位类型组合框", 0));
    QVERIFY(ClickItem("输出单位组合框", 1));  // 千米 -> 米
    QVERIFY(FocusValueBox());
    QLineEdit* box = ValueBox();
    QTest::keyClicks(box, "2.5");

    // Ctrl+V puts a "-" before the text, which typing would refuse.
    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE_BOXES(Shown(), (Boxes{"-2.5", "-2500", "1000", "-2千米-500米"}));

    // A second "." arrives by paste and the value is read up to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5.5"));
    box->selectAll();
    box->paste();
    QCOMPARE_BOXES(Shown(), (Boxes{"1.5.5", "1500", "1000", "1千米500米"}));

    // The box's decimal mode still drops what is not a digit, "-" or ".".
    QGuiApplication::clipboard()->setText(QStringLiteral("3千米x2"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE_BOXES(Shown(), (Boxes{"32", "32000", "1000", "32千米0米"}));
  }

  void outputBoxesCannotBeEdited() {
    QVERIFY(ClickItem("单位类型组合框", 1));
    QVERIFY(ClickItem("输入单位组合框", 2));  // 秒 -> 分钟
    QVERIFY(ClickItem("输出单位组合框", 1));
    QVERIFY(FocusValueBox());
    QTest::keyClicks(ValueBox(), "100");
    const Boxes before = Shown();
    QCOMPARE_BOXES(before, (Boxes{"100", "1.666666666667", "60", "1分钟40秒"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    for (const char* name : {"输出数据编辑框", "进率编辑框"}) {
      QLineEdit* box = LineEdit(name);
      QVERIFY2(box && box->isReadOnly(), name);
      box->setFocus();
      QTRY_VERIFY(box->hasFocus());
      QTest::keyClick(box, Qt::Key_End);
      QTest::keyClicks(box, "12");
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    }
    auto* full = qobject_cast<QPlainTextEdit*>(tk::ControlWidget(kWindow, "完整输出编辑框"));
    QVERIFY(full && full->isReadOnly());
    full->setFocus();
    QTRY_VERIFY(full->hasFocus());
    QTest::keyClicks(full, "12");
    QTest::keyClick(full, Qt::Key_Return);
    QTest::keyClick(full, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(full, Qt::Key_Delete);
    QTest::keyClick(full, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE_BOXES(Shown(), before);
  }

  // The conversions of the example file, each set up from a fresh type choice.
};

QTEST_MAIN(ConverterWindowTest)
#include "converter_window_test.moc"
