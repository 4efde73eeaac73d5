// What a screen reader finds through Qt's accessibility interface beyond the
// names (which tests/ui/accessibility_suite.cpp reads on both toolkits): the
// labelled-by relations and descriptions, the display described as the
// result, the keys' roles and tooltips, the feedback window's buttons in
// reading order, the windows' roles, and menus and message boxes in Chinese.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "common/main_window_fixture.h"
#include "app/main_window.h"
#include "core/gbk.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"
#include "dialogs/dialogs.h"

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

QAccessibleInterface* Accessible(const char* window, const char* control) {
  QWidget* w = tk::ControlWidget(window, control);
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

// The texts of the labels a screen reader finds through the labelled-by
// relation of `iface`.
QStringList LabelledBy(QAccessibleInterface* iface) {
  QStringList labels;
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) labels << other->text(QAccessible::Name);
  return labels;
}

struct Named {
  const char* control;
  const char* name;         // the accessible name
  const char* label;        // the labelling label's text; nullptr: none
  const char* description;  // nullptr: none
};

// Written from the window design: the label beside each control, its
// trailing "：" and padding dropped.
const Named kMainInputs[] = {
    {"单位类型组合框", "单位类型", "单位类型：", nullptr},
    {"输入单位组合框", "输入单位", "输入单位：", nullptr},
    {"输入数据编辑框", "输入数据", "输入数据：", nullptr},
    {"输出单位组合框", "输出单位", "输出单位：", nullptr},
    {"输出数据编辑框", "输出数据", "输出数据：", nullptr},
    {"进率编辑框", "进率", "进    率：", nullptr},
    {"完整输出编辑框", "完整输出", "完整输出：", nullptr},
    {"姓名编辑框", "请输入您的姓名", "请输入您的姓名：", nullptr},
    {"测试进度条", "测试进度", nullptr, nullptr},
    {"约到位数编辑框", "数值四舍五入保留的小数位数",
     "数值四舍五入保留的小数位数：\n（〉0约到小数部分，≤0约到整数部分）", "（〉0约到小数部分，≤0约到整数部分）"},
    {"圆周率编辑框", "π取到小数部分的位数", "π取到小数部分的位数：\n（0～11）", "（0～11）"},
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qhtest::InitialiseToolkit("accessibility_test");
    qhtest::ShowMainWindowLayout();
    QVERIFY(QTest::qWaitForWindowActive(tk::WindowWidget(kMainWindow)));
  }

  void cleanupTestCase() { tk::CloseWindow(kMainWindow); }

  // Every edit box, combo box and the progress bar of the main window, as
  // a screen reader gets them: the name, the label it is labelled by and
  // the description.
  void everyInputControlIsNamedByItsLabel() {
    QStringList faults;
    for (const Named& n : kMainInputs) {
      QAccessibleInterface* iface = Accessible(kMainWindow, n.control);
      if (!iface) {
        faults << Q(n.control) + ": no accessible interface";
        continue;
      }
      // A combo box answers its selected item as its name on Linux; its
      // label reaches the screen reader through the labelled-by relation.
      const bool combo = iface->role() == QAccessible::ComboBox;
      const QString name = combo ? tk::ControlWidget(kMainWindow, n.control)->accessibleName()
                                 : iface->text(QAccessible::Name);
      if (name != Q(n.name)) faults << Q(n.control) + ": named \"" + name + "\"";
      const QStringList labels = LabelledBy(iface);
      const QStringList expected = n.label ? QStringList{Q(n.label)} : QStringList{};
      if (labels != expected) faults << Q(n.control) + ": labelled by \"" + labels.join('|') + "\"";
      const QString description = iface->text(QAccessible::Description);
      if (description != (n.description ? Q(n.description) : QString()))
        faults << Q(n.control) + ": described as \"" + description + "\"";
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // The display is read as the calculation it shows, and described as the
  // result; keypad keys by their captions, described by their tooltips.
  void displayAndKeysSpeakTheirTexts() {
    tk::SetText(kMainWindow, "数据显示框", Gbk("12\r\n ÷(5)\r\n﹦2.4"));
    QAccessibleInterface* display = Accessible(kMainWindow, "数据显示框");
    QVERIFY(display);
    QCOMPARE(display->text(QAccessible::Name), Q("12\n ÷(5)\n﹦2.4"));
    QCOMPARE(display->text(QAccessible::Description), Q("计算结果"));
    tk::SetText(kMainWindow, "数据显示框", "0");

    const struct {
      const char* key;
      const char* name;
      const char* description;
    } keys[] = {{"加按钮", "﹢", ""},        {"等于按钮", "﹦", "等于"},        {"按钮7", "7", ""},
                {"求余数按钮", "…", "求余数"}, {"求n次开方按钮", "n√X", "求n次开方"}, {"删格按钮", "←", "删格"}};
    for (const auto& k : keys) {
      QAccessibleInterface* iface = Accessible(kMainWindow, k.key);
      QVERIFY2(iface, k.key);
      QCOMPARE(iface->role(), QAccessible::Button);
      QCOMPARE(iface->text(QAccessible::Name), Q(k.name));
      QCOMPARE(iface->text(QAccessible::Description), Q(k.description));
    }
  }

  // FeedbackWindow's buttons stand in one row: 联系, 关闭, 提交 from left to
  // right, whatever order its table lists them in.
  void feedbackWindowTabsInReadingOrder() {
    QStringList seen;
    QTimer::singleShot(0, [&] {
      QWidget* first = tk::ControlWidget("FeedbackWindow", "意见编辑框");
      if (first) {
        QApplication::setActiveWindow(first->window());
        first->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4 && QApplication::focusWidget(); ++i) {
          seen << QApplication::focusWidget()->objectName();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
      }
      tk::CloseWindow("FeedbackWindow");
    });
    tk::OpenModal(FeedbackWindowLayout(), nullptr);
    QCOMPARE(seen, (QStringList{Q("意见编辑框"), Q("联系按钮"), Q("关闭按钮"), Q("提交按钮")}));
  }

  // The main window is a window named by its caption (a frame to AT-SPI),
  // a window it opens a dialog: without their roles a screen reader takes
  // them for plain panes and does not announce them.
  void windowsHaveWindowRoles() {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(tk::WindowWidget(kMainWindow));
    QVERIFY(main);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), Q("青禾计算器"));

    QAccessible::Role aboutRole = QAccessible::NoRole;
    QString aboutName;
    QTimer::singleShot(0, [&] {
      if (QWidget* about = tk::WindowWidget("AboutWindow")) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(about)) {
          aboutRole = iface->role();
          aboutName = iface->text(QAccessible::Name);
        }
      }
      tk::CloseWindow("AboutWindow");
    });
    tk::OpenModal(AboutWindowLayout(), nullptr);
    QCOMPARE(aboutRole, QAccessible::Dialog);
    QCOMPARE(aboutName, Q("关于"));
  }

  // The edit boxes' own context menu speaks Chinese too.
  void editBoxMenuIsInChinese() {
    auto* edit = qobject_cast<QLineEdit*>(tk::ControlWidget(kMainWindow, "输入数据编辑框"));
    QVERIFY(edit);
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList english;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      // The mnemonic "(&U)" and the shortcut after the tab are keys, not words.
      QString words = a->text().section(QChar('\t'), 0, 0);
      words.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
      if (words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) english << a->text();
    }
    QVERIFY2(!menu->actions().isEmpty(), "the menu has its actions");
    QVERIFY2(english.isEmpty(), qPrintable(english.join(", ")));
  }

  // A message box of the program answers with "确定", whatever the
  // system's language.
  void messageBoxButtonSaysOk() {
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      box->button(QMessageBox::Ok)->click();
    });
    tk::MessageBox(Gbk("请输入您的意见！"), tk::kInformationIcon, Gbk("温馨提示"));
    QCOMPARE(buttons, QStringList{Q("确定")});
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
