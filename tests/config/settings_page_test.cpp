// The settings page in the real MainWindow (QtTest, offscreen): start-up
// fills its boxes from config.ini, its two buttons store the typed values
// and rewrite the file byte for byte, and a file that cannot be written
// keeps its bytes and says so.
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "common/example_config.h"
#include "common/main_window_fixture.h"
#include "app/app.h"
#include "platform/file_system.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/toolkit_qt.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "support/platform_hooks.h"

namespace fs = std::filesystem;

namespace {

// Object names by which the toolkit finds the window and its two edit boxes.
constexpr const char* kWindow = "MainWindow";
constexpr const char* kRoundBox = "约到位数编辑框";
constexpr const char* kPiBox = "圆周率编辑框";

// The example config.ini with a comment line and the given settings values
// (UTF-8 in, GBK out).
std::string Example(const char* round, const char* pi) {
  // The comment line goes in at index 1, ahead of the settings lines; since the expected file
  // after a save is built here too, a save must keep it.
  std::vector<std::string> lines = ExampleConfigLines();
  lines.insert(lines.begin() + 1, "; 注释");
  for (std::string& line : lines) {
    // Only the exact default lines are replaced, so the example must still hold them.
    if (line == "约等到的位置为2") line = std::string("约等到的位置为") + round;
    if (line == "π取值11位小数") line = std::string("π取值") + pi + "位小数";
  }
  return ConfigFromLines(lines);
}

QString Describe(const std::string& got, const std::string& want) {
  return QStringLiteral("\n  got:  %1\n        %2\n  want: %3\n        %4")
      .arg(QString::fromStdString(HexBytes(got)), QString::fromStdString(Utf8FromGbk(got)),
           QString::fromStdString(HexBytes(want)), QString::fromStdString(Utf8FromGbk(want)));
}

// Each argument is evaluated once into a local, and the do-while lets the macro stand as one
// statement.
#define COMPARE_BYTES(got, want)                                              \
  do {                                                                        \
    const std::string got_ = (got), want_ = (want);                           \
    QVERIFY2(got_ == want_, qPrintable(#got + Describe(got_, want_)));        \
  } while (false)

}  // namespace

class SettingsPageTest : public QObject {
  Q_OBJECT

 private:
  // Made new in init and deleted in cleanup, so each test function gets an empty directory.
  QTemporaryDir* dir_ = nullptr;
  std::vector<tk::MessageBoxRecord> boxes_;
  // Filled by the box hook, to show which values were already in effect when a box appeared.
  std::vector<std::pair<int, int>> settingsAtBox_;  // RoundDigits, PiDigits while a box shows

  std::string ConfigFile() const { return (fs::path(dir_->path().toStdString()) / "config.ini").string(); }

  std::string FileBytes() const {
    std::ifstream in(ConfigFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Starts the program's window the way the program does, over `config`.
  bool Start(const std::string& config) {
    // An empty config keeps whatever file the directory holds, which lets a second start read what
    // an earlier save wrote.
    if (!config.empty()) std::ofstream(ConfigFile(), std::ios::binary) << config;
    qhtest::OpenFreshMainWindow();
    QWidget* window = tk::WindowWidget(kWindow);
    if (!window || !QTest::qWaitForWindowExposed(window)) return false;
    // Index 3 is the tab holding the settings page.
    tk::TabWidget(kWindow)->setCurrentIndex(3);
    return true;
  }

  void Stop() { qhtest::CloseMainWindow(); }

  // Types into a box as the user does, after emptying it.
  static void Type(const char* box, const char* text) {
    // keyClicks appends to existing text, so the box is emptied first.
    tk::SetText(kWindow, box, "");
    QWidget* edit = tk::ControlWidget(kWindow, box);
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }

  static void Click(const char* control) { QTest::mouseClick(tk::ControlWidget(kWindow, control), Qt::LeftButton); }

 private slots:
  void initTestCase() {
    qhtest::InitialiseToolkit("config_page_tests");
  }

  void init() {
    dir_ = new QTemporaryDir();
    QVERIFY(dir_->isValid());
    SetProgramDirectoryOverride(dir_->path().toStdString());
    boxes_.clear();
    settingsAtBox_.clear();
    // Records every box instead of showing it, so no test blocks on a modal dialog.
    tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& box) {
      boxes_.push_back(box);
      settingsAtBox_.emplace_back(qhtest::TestProgram().settings.RoundDigits, qhtest::TestProgram().settings.PiDigits);
    });
  }

  void cleanup() {
    if (tk::WindowWidget(kWindow)) Stop();
    tk::SetMessageBoxHook(nullptr);
    SetProgramDirectoryOverride(std::nullopt);
    std::error_code ignored;
    // Gives write access back after the read-only case so the directory can be deleted; the error
    // is ignored because the file may be missing or be a directory.
    fs::permissions(ConfigFile(), fs::perms::owner_all, fs::perm_options::add, ignored);
    delete dir_;
    dir_ = nullptr;
  }

  void startUpShowsTheSettings_data() {
    QTest::addColumn<QString>("round");
    QTest::addColumn<QString>("pi");
    QTest::addColumn<QString>("roundBox");
    QTest::addColumn<QString>("piBox");
    QTest::newRow("the example") << "2" << "11" << "2" << "11";
    QTest::newRow("the ends of the ranges") << "-10" << "0" << "-10" << "0";
    // Full-width digits and a leading space are read as 7 and 10, and the boxes show the plain
    // numbers.
    QTest::newRow("full-width digits and a space") << " ７" << "１０" << "7" << "10";
    // Out-of-range values are replaced by the defaults 2 and 11 both in the boxes and in the
    // settings.
    QTest::newRow("out of range") << "11" << "12" << "2" << "11";
    QTest::newRow("empty") << "" << "" << "2" << "11";
  }
  void startUpShowsTheSettings() {
    QFETCH(QString, round);
    QFETCH(QString, pi);
    QFETCH(QString, roundBox);
    QFETCH(QString, piBox);
    QVERIFY(Start(Example(round.toUtf8().constData(), pi.toUtf8().constData())));
    QCOMPARE(QString::fromStdString(tk::GetText(kWindow, kRoundBox)), roundBox);
    QCOMPARE(QString::fromStdString(tk::GetText(kWindow, kPiBox)), piBox);
    // The stored settings must match what the boxes show.
    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, roundBox.toInt());
    QCOMPARE(qhtest::TestProgram().settings.PiDigits, piBox.toInt());
    QVERIFY(boxes_.empty());
  }

  void applyStoresWhatWasTypedAndRewritesTheFile_data() {
    QTest::addColumn<QString>("roundTyped");
    QTest::addColumn<QString>("piTyped");
    QTest::addColumn<int>("round");
    QTest::addColumn<int>("pi");
    QTest::newRow("3 and 8") << "3" << "8" << 3 << 8;
    // Leading digits are read and the rest ignored: "007" is 7 and "1-2" is 1, while "" and "-"
    // give 0.
    QTest::newRow("007 is 7") << "007" << "11" << 7 << 11;
    QTest::newRow("1-2 is 1") << "1-2" << "5" << 1 << 5;
    QTest::newRow("99 is stored and written") << "99" << "11" << 99 << 11;
    QTest::newRow("negative") << "-10" << "-3" << -10 << -3;
    QTest::newRow("empty and a lone minus are 0") << "" << "-" << 0 << 0;
  }
  void applyStoresWhatWasTypedAndRewritesTheFile() {
    QFETCH(QString, roundTyped);
    QFETCH(QString, piTyped);
    QFETCH(int, round);
    QFETCH(int, pi);
    QVERIFY(Start(Example("2", "11")));
    Type(kRoundBox, roundTyped.toUtf8().constData());
    Type(kPiBox, piTyped.toUtf8().constData());
    Click("确认按钮");

    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, round);
    QCOMPARE(qhtest::TestProgram().settings.PiDigits, pi);
    // The boxes keep the typed text even where the stored number differs from it.
    QCOMPARE(QString::fromStdString(tk::GetText(kWindow, kRoundBox)), roundTyped);
    QCOMPARE(QString::fromStdString(tk::GetText(kWindow, kPiBox)), piTyped);
    // Built from the stored numbers, so "007" must reach the file as 7.
    const std::string want = Example(std::to_string(round).c_str(), std::to_string(pi).c_str());
    COMPARE_BYTES(FileBytes(), want);
    COMPARE_BYTES(qhtest::TestProgram().settings.ConfigText, want);
    // A second click with nothing changed must leave the file byte for byte as it was.
    Click("确认按钮");
    COMPARE_BYTES(FileBytes(), want);
    QVERIFY(boxes_.empty());
  }

  void restoreDefaults() {
    QVERIFY(Start(Example("5", "3")));
    QCOMPARE(tk::GetText(kWindow, kRoundBox), std::string("5"));
    QCOMPARE(tk::GetText(kWindow, kPiBox), std::string("3"));
    // Sets both boxes and settings to 2 and 11 and saves them, as the file check below requires.
    Click("默认按钮");
    QCOMPARE(tk::GetText(kWindow, kRoundBox), std::string("2"));
    QCOMPARE(tk::GetText(kWindow, kPiBox), std::string("11"));
    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, 2);
    QCOMPARE(qhtest::TestProgram().settings.PiDigits, 11);
    COMPARE_BYTES(FileBytes(), Example("2", "11"));
  }

  // 99 serves for the rest of the run; the next start replaces it by 2
  // while the file keeps 99 until the next save.
  void outOfRangeValueLastsUntilTheNextStart() {
    QVERIFY(Start(Example("2", "11")));
    Type(kRoundBox, "99");
    Click("确认按钮");
    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, 99);
    Stop();
    // An empty config keeps the file that holds 99, so this start reads it and falls back to 2.
    QVERIFY(Start(""));
    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, 2);
    QCOMPARE(tk::GetText(kWindow, kRoundBox), std::string("2"));
    COMPARE_BYTES(FileBytes(), Example("99", "11"));
  }

  // The new values reach the calculator at once.
  void calculatorUsesTheNewValues() {
    QVERIFY(Start(Example("2", "11")));
    Type(kRoundBox, "3");
    Type(kPiBox, "4");
    Click("确认按钮");
    tk::TabWidget(kWindow)->setCurrentIndex(0);
    for (const char* key : {"按钮2", "除按钮", "按钮3", "约等于按钮"}) Click(key);
    // 2 ÷ 3 with three rounding digits shows 0.667.
    COMPARE_BYTES(tk::GetText(kWindow, "数据显示框"), Gbk("2\r\n ÷(3)\r\n≈0.667"));
    Click("清除按钮");
    Click("圆周率按钮");
    // With four pi digits the display is 3.1415, so the digits are cut off rather than rounded,
    // which would give 3.1416.
    COMPARE_BYTES(tk::GetText(kWindow, "数据显示框"), std::string("3.1415"));
  }

  void unwritableFileKeepsItsBytesAndSaysSo_data() {
    QTest::addColumn<bool>("directory");
    QTest::newRow("a read-only config.ini") << false;
    QTest::newRow("a directory in its place") << true;
  }
  void unwritableFileKeepsItsBytesAndSaysSo() {
    QFETCH(bool, directory);
    const std::string old = Example("2", "11");
    QVERIFY(Start(old));
    if (directory) {
      fs::remove(ConfigFile());
      fs::create_directory(ConfigFile());
    } else {
      // Read permission only, so the save cannot open the file for writing.
      fs::permissions(ConfigFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    Type(kRoundBox, "4");
    Type(kPiBox, "9");
    Click("确认按钮");

    QCOMPARE(boxes_.size(), size_t(1));
    COMPARE_BYTES(boxes_[0].text, Gbk("配置文件保存失败！"));
    COMPARE_BYTES(boxes_[0].title, Gbk("错误提示"));
    QCOMPARE(boxes_[0].kind, 16);
    // The values were in effect before the box came up, and stay.
    QCOMPARE(settingsAtBox_[0], std::make_pair(4, 9));
    QCOMPARE(qhtest::TestProgram().settings.RoundDigits, 4);
    QCOMPARE(qhtest::TestProgram().settings.PiDigits, 9);
    // The stored text takes the new values even though the file does not.
    COMPARE_BYTES(qhtest::TestProgram().settings.ConfigText, Example("4", "9"));
    QCOMPARE(tk::GetText(kWindow, kRoundBox), std::string("4"));
    if (directory) {
      QVERIFY(fs::is_directory(ConfigFile()));
    } else {
      COMPARE_BYTES(FileBytes(), old);
    }
  }
};

// Creates the QApplication and runs every private slot of SettingsPageTest in order.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
