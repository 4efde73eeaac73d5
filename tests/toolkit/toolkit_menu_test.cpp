// The toolkit's pop-up menu, the right click on a control, and the system
// clipboard crossing as GBK with "\r\n" line breaks, on the test window with
// real mouse and key events (toolkit_fixture.h).
#include <QMenu>

#include "toolkit_fixture.h"
#include "common/popup_menu.h"

using namespace toolkittest;

namespace {

using qhtest::ClickItem;
using qhtest::WithMenu;

void RightClick(QWidget* control) {
  QWidget* window = control->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, control->mapTo(window, QPoint(10, 5)));
}

}  // namespace

class ToolkitMenuTest : public QObject, ToolkitFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("toolkit_menu_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  // A right click on a label runs its handler with the label as the event
  // source; the menu opens where the click was and answers the chosen item.
  void rightClickOpensTheMenuAtThePointer() {
    std::string source;
    int chosen = -2;
    tk::OnContextMenu(kWin, "标签", [&] {
      source = tk::EventSource();
      chosen = tk::PopupMenu(kWin, "标签", {Gbk("第一项"), Gbk("第二项"), "3"});
    });
    QPoint at;
    QStringList items;
    QVERIFY(WithMenu([] { RightClick(W("标签")); }, [](QMenu* m) { ClickItem(m, 1); }, &at, &items));
    QCOMPARE(source, std::string("标签"));
    QCOMPARE(chosen, 1);
    QCOMPARE(items, QStringList({QString::fromUtf8("第一项"), QString::fromUtf8("第二项"), "3"}));
    QCOMPARE(at, W("标签")->mapToGlobal(QPoint(10, 5)));
    QCOMPARE(tk::EventSource(), std::string());

    // Esc closes the menu without a choice.
    QVERIFY(WithMenu([] { RightClick(W("标签")); }, [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); }));
    QCOMPARE(chosen, -1);
  }

  // Outside a right click (from the keyboard) the menu opens at the
  // control's lower left corner.
  void fromTheKeyboardTheMenuOpensAtTheControl() {
    int chosen = -2;
    QPoint at;
    QVERIFY(WithMenu([&] { chosen = tk::PopupMenu(kWin, "标签", {"a", "b"}); },
                     [](QMenu* m) {
                       QTest::keyClick(m, Qt::Key_Down);
                       QTest::keyClick(m, Qt::Key_Return);
                     },
                     &at));
    QCOMPARE(chosen, 0);
    QCOMPARE(at, W("标签")->mapToGlobal(W("标签")->rect().bottomLeft()));
    QCOMPARE(tk::PopupMenu(kWin, "没有的控件", {"a"}), -1);
  }

  // A control without a context-menu handler opens nothing.
  void noHandlerNoMenu() {
    bool ran = false;
    tk::OnContextMenu(kWin, "普通按钮", [&] { ran = true; });
    QVERIFY(!WithMenu([] { RightClick(W("标签")); }, [](QMenu* m) { m->close(); }));
    RightClick(W("普通按钮"));
    QVERIFY(ran);
  }

  void clipboardCrossesAsGbk() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Row {
      const char* program;  // UTF-8 of the program's GBK text
      QString system;       // what the system's clipboard holds
    };
    const Row rows[] = {
        {"152415765.28", "152415765.28"},
        {"12\r\n ×(3.5)\r\n﹦42", QString::fromUtf8("12\n ×(3.5)\n﹦42")},
        {"错误", QString::fromUtf8("错误")},
        {"", ""},
    };
    for (const Row& row : rows) {
      tk::SetClipboardText(Gbk(row.program));
      QCOMPARE(clipboard->text(), row.system);
      clipboard->setText(row.system);
      QCOMPARE(tk::GetClipboardText(), Gbk(row.program));
    }
    // Another program's text: any line break becomes "\r\n"; a character
    // without a GBK form becomes "?".
    clipboard->setText(QString::fromUtf8("1\r\n2\n3 \U0001F600"));
    QCOMPARE(tk::GetClipboardText(), std::string("1\r\n2\r\n3 ?"));
    clipboard->clear();
    QCOMPARE(tk::GetClipboardText(), std::string());
  }
};

QTEST_MAIN(ToolkitMenuTest)
#include "toolkit_menu_test.moc"
