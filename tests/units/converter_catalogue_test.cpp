// The converter page on the real MainWindow over whole catalogues: the
// example file's and the shipped config.ini's conversions, and the start-up
// reading config.ini beside the program (converter_fixture.h).
#include "converter_fixture.h"
#include "common/program_state.h"
#include "support/platform_hooks.h"

using namespace convertertest;

// Drives the converter page of the real MainWindow through whole catalogues: each case picks a
// type, an input unit and an output unit from the drop-down lists, types a value and compares all
// four boxes. init opens a window on the example config before every test and cleanup closes it.
// The shipped-catalogue and start-up tests close that window first and open their own.
// initTestCase must run Start before any window is built.
class ConverterCatalogueTest : public QObject, ConverterFixture {
  Q_OBJECT

 private slots:
  // Start also checks that the temporary program directory exists, which the start-up test writes
  // into.
  void initTestCase() { Start("units_catalogue_window_tests"); }
  void init() { OpenWith(ExampleConfig()); }
  void cleanup() { Close(); }

  void exampleFileConversions() {
    const struct {
      int type, in, out;
      const char* input;
      Boxes want;
    } rows[] = {
        {0, 0, 1, "2.5", {"2.5", "2500", "1000", "2千米500米"}},
        {0, 1, 0, "2500", {"2500", "2.5", "1000", "2千米500米"}},
        {0, 1, 2, "1.5", {"1.5", "150", "100", "1米50厘米"}},
        {0, 0, 1, "-2.5", {"-2.5", "-2500", "1000", "-2千米-500米"}},
        {0, 1, 1, "7", {"7", "7", "1", "7米"}},
        {0, 0, 1, "2.99999999999999", {"2.99999999999999", "3000", "1000", "3千米0米"}},
        {1, 0, 1, "1.5", {"1.5", "90", "60", "1小时30分钟"}},
        {1, 2, 1, "100", {"100", "1.666666666667", "60", "1分钟40秒"}},
        {1, 0, 1, "", {"", "", "60", ""}},
    };
    // Clicking the type comes first in every row because choosing a type empties the value box, so
    // the typed input starts from an empty box.
    for (const auto& row : rows) {
      QVERIFY(ClickItem("单位类型组合框", row.type));
      QVERIFY(ClickItem("输入单位组合框", row.in));
      QVERIFY(ClickItem("输出单位组合框", row.out));
      QVERIFY(FocusValueBox());
      QTest::keyClicks(ValueBox(), row.input);
      QCOMPARE_BOXES(Shown(), row.want);
    }
  }

  // The config.ini the program ships stands beside this test program as it
  // stands beside the calculator: everyday conversions through the page.
  void shippedCatalogueConversions() {
    // Closes the window init opened and waits until the toolkit no longer knows it, so the window
    // OpenWith builds is a fresh one.
    tk::CloseWindow(kWindow);
    QTRY_VERIFY(tk::WindowWidget(kWindow) == nullptr);
    // The test fails here if no config.ini stands beside the test program.
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    OpenWith(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));

    // Gives the item's position in the combo's current list, or -1 when it is absent; shipped
    // units are found by their text, not by a fixed index.
    auto indexOf = [](const char* combo, const char* item) {
      const std::vector<std::string> items = Items(combo);
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item) return static_cast<int>(i);
      }
      return -1;
    };
    const struct {
      const char *type, *in, *out, *input;
      Boxes want;
    } rows[] = {
        {"质量", "斤", "千克", "3", {"3", "1.5", "2", "1千克1斤"}},
        {"长度", "英里", "米", "2", {"2", "3218.688", "1609.344", "2英里0米"}},
        {"时间", "天", "小时", "1.5", {"1.5", "36", "24", "1天12小时"}},
        {"数据存储", "字节(B)", "千字节(KB)", "2500", {"2500", "2.44140625", "1024", "2千字节(KB)452字节(B)"}},
    };
    for (const auto& row : rows) {
      const int type = indexOf("单位类型组合框", row.type);
      QVERIFY2(type >= 0, row.type);
      QVERIFY(ClickItem("单位类型组合框", type));
      // Looked up only after the type click, since the unit lists are filled by choosing a type.
      const int in = indexOf("输入单位组合框", row.in), out = indexOf("输出单位组合框", row.out);
      QVERIFY2(in >= 0 && out >= 0, row.type);
      QVERIFY(ClickItem("输入单位组合框", in));
      QVERIFY(ClickItem("输出单位组合框", out));
      QVERIFY(FocusValueBox());
      QTest::keyClicks(ValueBox(), row.input);
      QCOMPARE_BOXES(Shown(), row.want);
    }
  }

  // The start-up steps in their order on a config.ini written to the
  // program's directory, then conversions through the page.
  void startUpReadsConfigIniBesideTheProgram() {
    tk::CloseWindow(kWindow);
    QTRY_VERIFY(tk::WindowWidget(kWindow) == nullptr);
    QFile file(programDir_.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::string bytes = ExampleConfig();
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    file.close();
    // Points the program directory at the temporary one so LoadSettings reads the file just
    // written; Close clears the override again.
    SetProgramDirectoryOverride(programDir_.path().toStdString());

    // Repeats the start-up in its order: fresh program state, window, handlers, settings, then the
    // catalogue built from the loaded text.
    qhtest::ResetTestProgram();
    ProgramState& program = qhtest::TestProgram();
    tk::BuildWindow(MainWindowSpec());
    BindConverterPage(program.converter);
    LoadSettings(program.settings);
    // LoadSettings must have read exactly the bytes written.
    QCOMPARE(program.settings.ConfigText.size(), bytes.size());
    BuildUnitCatalogue(program.converter, program.settings.ConfigText);
    tk::ShowWindow(kWindow);
    window_ = tk::WindowWidget(kWindow);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    tk::TabWidget(kWindow)->setCurrentIndex(1);

    QCOMPARE(Items("单位类型组合框"), (std::vector<std::string>{"长度", "时间"}));
    QVERIFY(ClickItem("单位类型组合框", 1));
    // Input stays at 小时, the first item, so 0.25 × 3600 gives 900.
    QVERIFY(ClickItem("输出单位组合框", 2));  // 小时 -> 秒
    QVERIFY(FocusValueBox());
    QTest::keyClicks(ValueBox(), "0.25");
    QCOMPARE_BOXES(Shown(), (Boxes{"0.25", "900", "3600", "0小时900秒"}));
    QVERIFY(ClickItem("单位类型组合框", 0));
    // Output stays at 千米; 123456 / 100000 gives 1.23456.
    QVERIFY(ClickItem("输入单位组合框", 2));  // 厘米 -> 千米
    QVERIFY(FocusValueBox());
    QTest::keyClicks(ValueBox(), "123456");
    QCOMPARE_BOXES(Shown(), (Boxes{"123456", "1.23456", "100000", "1千米23456厘米"}));
  }
};

QTEST_MAIN(ConverterCatalogueTest)
#include "converter_catalogue_test.moc"
