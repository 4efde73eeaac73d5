// The calculator's clipboard on the real MainWindow: the display's menu by a
// right click and by the Menu key, Ctrl+Insert and Shift+Insert on a focused
// keypad button, with the system clipboard itself (keypad_fixture.h).
#include <QClipboard>
#include <QMenu>
#include <QTimer>

#include <functional>

#include "keypad_fixture.h"
#include "common/popup_menu.h"
#include "common/program_state.h"

using namespace keypadtest;

namespace {

// Runs `open`, which opens a pop-up menu and returns when it has closed; a
// timer meanwhile clicks item `choose` of the menu once it shows. Answers
// the menu's item texts, empty when no menu showed.
QStringList ChooseFromMenu(int choose, const std::function<void()>& open) {
  QStringList seen;
  qhtest::WithMenu(open, [&](QMenu* menu) {
    if (choose >= 0 && choose < menu->actions().size()) qhtest::ClickItem(menu, choose);
    else menu->close();
  }, nullptr, &seen);
  return seen;
}

const QStringList kMenuItems = {QString::fromUtf8("复制结果"), QString::fromUtf8("复制全部"),
                                QString::fromUtf8("粘贴")};

enum Item { kCopyResult = 0, kCopyAll = 1, kPaste = 2 };

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

}  // namespace

class KeypadClipboardTest : public QObject, KeypadFixture {
  Q_OBJECT

  int beeps_ = 0;

  // A right click on the display, as the mouse makes it, choosing `item`.
  QStringList RightClickDisplay(int item) {
    QWidget* display = Key(kDisplay);
    const QPoint at = display->mapTo(window_, display->rect().center());
    return ChooseFromMenu(item, [&] { QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, at); });
  }

 private slots:
  void initTestCase() {
    Start("calc_clipboard_tests");
    tk::SetBeepHook([this] { ++beeps_; });
  }
  void init() {
    Open();
    beeps_ = 0;
  }
  void cleanup() { qhtest::CloseMainWindow(); }

  void copyFromTheDisplaysMenu() {
    struct Row {
      const char* keys;
      const char* result;  // "复制结果"
      const char* all;     // "复制全部", with the system's line breaks
    };
    const Row rows[] = {
        {"152415765.28", "152415765.28", "152415765.28"},
        {"12 × 3.5", "3.5", "12\n ×(3.5)"},
        {"12 ÷ 5 ﹦", "2.4", "12\n ÷(5)\n﹦2.4"},
        {"1 ÷ 3 ≈", "0.33", "1\n ÷(3)\n≈0.33"},
        {"1000000 × 1000000000 ﹦", "1e+015", "1000000\n ×(1000000000)\n﹦1e+015"},
    };
    for (const Row& row : rows) {
      const QString label = QString("keys \"") + row.keys + "\"";
      QVERIFY2(Reach(row.keys), qPrintable(label));
      const std::string shown = DisplayText();
      QCOMPARE(RightClickDisplay(kCopyResult), kMenuItems);
      QVERIFY2(Clipboard() == QString::fromUtf8(row.result), qPrintable(label + ": " + Clipboard()));
      QCOMPARE(RightClickDisplay(kCopyAll), kMenuItems);
      QVERIFY2(Clipboard() == QString::fromUtf8(row.all), qPrintable(label + ": " + Clipboard()));
      QCOMPARE(DisplayText(), shown);
    }
    QCOMPARE(beeps_, 0);
  }

  // "错误" is no number: copying it beeps and leaves the clipboard as it was.
  void copyingAnErrorBeeps() {
    QVERIFY(Reach("1 ÷ 0 ﹦"));
    QGuiApplication::clipboard()->setText("before");
    RightClickDisplay(kCopyResult);
    QCOMPARE(Clipboard(), QString("before"));
    QCOMPARE(beeps_, 1);
    QVERIFY(Focus("按钮5"));
    QTest::keyClick(Key("按钮5"), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QString("before"));
    QCOMPARE(beeps_, 2);
  }

  // Pasted by Shift+Insert on a focused keypad button and by the menu: a
  // number goes in as typed; anything else beeps and changes nothing.
  void pasteEntersANumberOrBeeps() {
    struct Row {
      const char* keys;
      const char* clipboard;
      const char* after;  // nullptr: a beep, nothing changed
    };
    const Row rows[] = {
        {"", " 152415765.28\n", "152415765.28"},
        {"12 ×", "3.5", "12\r\n ×(3.5)"},
        {"1.5", "2.5", "1.525"},
        {"12 ÷ 5 ﹦", ".25", "0.25"},
        {"7", "007", "7007"},
        {"12", "-3", nullptr},
        {"12", "1 2", nullptr},
        {"12", "", nullptr},
        {"12", "１２", nullptr},
        {"12 ÷ 5 ﹦", "abc", nullptr},
    };
    for (const Row& row : rows) {
      for (bool byMenu : {false, true}) {
        const QString label = QString("keys \"") + row.keys + "\", clipboard \"" +
                              QString::fromUtf8(row.clipboard) + (byMenu ? "\" by the menu" : "\" by Shift+Insert");
        QVERIFY2(Reach(row.keys), qPrintable(label));
        const std::string before = DisplayText();
        const CalcState stateBefore = qhtest::TestProgram().keypad.KeypadState;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(row.clipboard));
        beeps_ = 0;
        if (byMenu) {
          QCOMPARE(RightClickDisplay(kPaste), kMenuItems);
        } else {
          QVERIFY(Focus("等于按钮"));
          QTest::keyClick(Key("等于按钮"), Qt::Key_Insert, Qt::ShiftModifier);
        }
        if (row.after == nullptr) {
          QVERIFY2(beeps_ == 1, qPrintable(label));
          QVERIFY2(DisplayText() == before, qPrintable(label));
          QVERIFY2(SameState(qhtest::TestProgram().keypad.KeypadState, stateBefore), qPrintable(label));
        } else {
          QVERIFY2(beeps_ == 0, qPrintable(label));
          const QString difference = Difference(row.after);
          QVERIFY2(difference.isEmpty(), qPrintable(label + difference));
        }
        QCOMPARE(Clipboard(), QString::fromUtf8(row.clipboard));
      }
    }
  }

  // The Menu key on a focused keypad button opens the display's menu; the
  // keyboard goes on at the button afterwards.
  void menuKeyOpensTheDisplaysMenu() {
    QVERIFY(Reach("12 ÷ 5 ﹦"));
    QVERIFY(Focus("按钮3"));
    const QStringList seen =
        ChooseFromMenu(kCopyResult, [&] { QTest::keyClick(window_->windowHandle(), Qt::Key_Menu); });
    QCOMPARE(seen, kMenuItems);
    QCOMPARE(Clipboard(), QString("2.4"));
    QTRY_COMPARE(QApplication::focusWidget(), Key("按钮3"));
    QTest::keyClick(window_->windowHandle(), Qt::Key_7);
    EXPECT_DISPLAY("7");
  }

  // Ctrl+Insert copies the result; Insert alone and with other modifiers,
  // and the letters C and V with Ctrl, keep what the key table gives them.
  void insertKeysBesideTheKeyTable() {
    QVERIFY(Reach("12 ÷ 5 ﹦"));
    QVERIFY(Focus("乘按钮"));
    QGuiApplication::clipboard()->setText("9");
    for (Qt::KeyboardModifiers m : std::initializer_list<Qt::KeyboardModifiers>{Qt::KeyboardModifiers(), Qt::AltModifier,
                                    Qt::ControlModifier | Qt::ShiftModifier}) {
      QTest::keyClick(Key("乘按钮"), Qt::Key_Insert, m);
    }
    EXPECT_DISPLAY("12\r\n ÷(5)\r\n﹦2.4");
    QCOMPARE(Clipboard(), QString("9"));
    QTest::keyClick(Key("乘按钮"), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(Clipboard(), QString("2.4"));
    QTest::keyClick(Key("乘按钮"), Qt::Key_V, Qt::ControlModifier);  // no paste: nothing
    EXPECT_DISPLAY("12\r\n ÷(5)\r\n﹦2.4");
    // Ctrl+C computes the cosine, as the key table says.
    CalcState engine = qhtest::TestProgram().keypad.KeypadState;
    Text cosine = DisplayText();
    HandleCalculatorKey(engine, cosine, 67, 1, qhtest::TestProgram().settings.RoundDigits, qhtest::TestProgram().settings.PiDigits);
    QVERIFY(cosine != DisplayText());
    QTest::keyClick(Key("乘按钮"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(DisplayText(), cosine);
    QCOMPARE(Clipboard(), QString("2.4"));
    QCOMPARE(beeps_, 0);
  }
};

QTEST_MAIN(KeypadClipboardTest)
#include "keypad_clipboard_test.moc"
