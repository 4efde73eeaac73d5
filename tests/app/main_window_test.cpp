// What MainWindow's Qt widgets show beyond what both toolkits share
// (tests/ui/main_window_suite.cpp): no widget on the pages beyond the
// design's 63 controls, and the tab strip's titles whole in Qt's style.
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "common/main_window_fixture.h"
#include "app/main_window.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"

class MainWindowTest : public QObject, qhtest::MainWindowLayoutFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("app_window_tests"); }
  void init() { Open(); }
  void cleanup() { qhtest::CloseMainWindow(); }

  // Every widget on the pages is one of the design's controls, found by its
  // name; the design has 63.
  void nothingBeyondTheDesign() {
    int named = 0;
    for (QWidget* w : tabs_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w == tabs_->tabBar() || w->inherits("QStackedWidget")) continue;
      ++named;
      const QByteArray name = w->objectName().toUtf8();
      QVERIFY2(tk::ControlWidget(kMainWindow, name.constData()) == w, name.constData());
    }
    QCOMPARE(named, 63);
    QCOMPARE(tabs_->objectName(), QString::fromUtf8("模式选择夹"));
    QCOMPARE(tabs_->tabBar()->font().pixelSize(), 12);
  }

  void everyTabTitleWholeInItsTab() {
    QTabBar* bar = tabs_->tabBar();
    QVERIFY(!tabs_->usesScrollButtons());
    for (int i = 0; i < 4; ++i) {
      QStyleOptionTab option;
      option.initFrom(bar);
      option.rect = bar->tabRect(i);
      option.text = bar->tabText(i);
      option.shape = bar->shape();
      const QRect textArea = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
      const int textWidth = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
      QVERIFY2(textArea.width() >= textWidth,
               qPrintable(QStringLiteral("tab %1 has %2 pixels for a %3-pixel title").arg(i).arg(textArea.width()).arg(textWidth)));
    }
  }

  // The window is a normal top-level window, not a tool window.
  void aNormalWindow() {
    const Qt::WindowFlags f = window_->windowFlags();
    QVERIFY(f.testFlag(Qt::Window) && !f.testFlag(Qt::Tool));
    QCOMPARE(window_->minimumSize(), QSize(248, 272));
    QCOMPARE(window_->maximumSize(), QSize(248, 272));
    QCOMPARE(tabs_->geometry(), QRect(0, 0, 248, 272));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
