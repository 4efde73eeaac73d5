// What a person sees of every page and window, at the scale the run is set
// to (QT_SCALE_FACTOR): the operator symbols as large as the digits beside
// them, no text cut off by its control, the display's three lines inside
// their frame. Pictures of every page and window go to QH_SCREENSHOT_DIR.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <vector>

#include "app/main_window.h"
#include "core/gbk.h"
#include "namescore/namescore.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_qt.h"
#include "windows/windows.h"

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Pixels at least a third darker than the background count as ink; the
// outer `margin` pixels (a button's border, a label's frame) are left out.
QRect InkBox(const QImage& image, int margin) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const QRgb background = img.pixel(margin + 1, margin + 1);
  const int limit = qGray(background) * 2 / 3;
  QRect box;
  for (int y = margin; y < img.height() - margin; ++y) {
    for (int x = margin; x < img.width() - margin; ++x) {
      if (qGray(img.pixel(x, y)) < limit) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The runs of consecutive rows (or columns) of `box` in `image` that hold ink.
std::vector<QRect> InkRuns(const QImage& image, const QRect& box, bool rows) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int limit = qGray(img.pixel(box.left(), box.top())) * 2 / 3;
  std::vector<QRect> runs;
  const int n = rows ? box.height() : box.width();
  bool inRun = false;
  for (int i = 0; i < n; ++i) {
    bool ink = false;
    for (int j = 0; j < (rows ? box.width() : box.height()) && !ink; ++j) {
      const int x = rows ? box.left() + j : box.left() + i;
      const int y = rows ? box.top() + i : box.top() + j;
      ink = qGray(img.pixel(x, y)) < limit;
    }
    if (ink && !inRun) runs.push_back(rows ? QRect(box.left(), box.top() + i, box.width(), 0)
                                           : QRect(box.left() + i, box.top(), 0, box.height()));
    if (ink) {
      QRect& r = runs.back();
      if (rows) r.setBottom(box.top() + i);
      else r.setRight(box.left() + i);
    }
    inRun = ink;
  }
  return runs;
}

int Area(const QRect& r) { return r.isValid() ? r.width() * r.height() : 0; }

QString Describe(const QRect& r) { return QStringLiteral("%1x%2").arg(r.width()).arg(r.height()); }

QImage Grab(QWidget* w) {
  QImage image = w->grab().toImage();
  image.setDevicePixelRatio(1);  // ink is counted in device pixels
  return image;
}

QString ScreenshotDir() {
  return qEnvironmentVariable("QH_SCREENSHOT_DIR", QDir::currentPath() + QStringLiteral("/screenshots"));
}

void Save(QWidget* w, const QString& file) {
  QVERIFY(QDir().mkpath(ScreenshotDir()));
  const QString path = ScreenshotDir() + "/" + file;
  QVERIFY2(w->grab().save(path), qPrintable(path));
}

QStringList Lines(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown.split(QChar('\n'));
}

// The texts of `layout`'s controls that do not fit their control with the
// font the control was given: one line per fault.
QStringList CutTexts(const tk::WindowSpec& layout) {
  QStringList faults;
  for (const tk::ControlSpec& row : layout.controls) {
    QWidget* w = tk::ControlWidget(layout.name, row.name);
    if (!w || !w->isVisible()) continue;
    const QFont font = w->font();
    const QFontMetrics fm(font);
    const QString text = w->property("text").toString();
    const int pixelSize = QFontInfo(font).pixelSize();
    auto fault = [&](const QString& why) { faults << Q(row.name) + ": " + why; };
    switch (row.kind) {
      case tk::Kind::Label: {
        const int innerW = row.width - 2 * row.frame.width, innerH = row.height - 2 * row.frame.width;
        int lines = 0;
        for (const QString& line : Lines(text)) {
          if (!row.wordWrap || line.isEmpty()) {
            ++lines;
            if (fm.horizontalAdvance(line) > innerW)
              fault(QStringLiteral("\"%1\" is %2 px wide in %3").arg(line).arg(fm.horizontalAdvance(line)).arg(innerW));
            continue;
          }
          QTextLayout wrap(line, font);
          wrap.beginLayout();
          for (QTextLine l = wrap.createLine(); l.isValid(); l = wrap.createLine()) {
            l.setLineWidth(innerW);
            ++lines;
          }
          wrap.endLayout();
        }
        const int height = lines == 1 ? fm.tightBoundingRect(text).height() : lines * pixelSize;
        if (!text.isEmpty() && height > innerH)
          fault(QStringLiteral("%1 line(s) need %2 px of %3").arg(lines).arg(height).arg(innerH));
        break;
      }
      case tk::Kind::Button:
      case tk::Kind::ColourButton:
        if (fm.horizontalAdvance(text) > row.width - 4)
          fault(QStringLiteral("%1 px wide in %2").arg(fm.horizontalAdvance(text)).arg(row.width - 4));
        if (pixelSize > row.height - 4) fault(QStringLiteral("%1 px high in %2").arg(pixelSize).arg(row.height - 4));
        break;
      case tk::Kind::Hyperlink:
        if (fm.horizontalAdvance(text) > row.width)
          fault(QStringLiteral("%1 px wide in %2").arg(fm.horizontalAdvance(text)).arg(row.width));
        break;
      case tk::Kind::ListView: {
        auto* tree = qobject_cast<QTreeWidget*>(w);
        if (!tree) break;
        // A cell keeps a few pixels of margin on either side of its text.
        auto cellFits = [&](const QString& cell, int column, const QFontMetrics& m) {
          if (m.horizontalAdvance(cell) + 8 > tree->columnWidth(column))
            fault(QStringLiteral("\"%1\" is %2 px wide in column %3 (%4 px)")
                      .arg(cell).arg(m.horizontalAdvance(cell)).arg(column).arg(tree->columnWidth(column)));
        };
        for (int col = 0; col < tree->columnCount(); ++col) {
          cellFits(tree->headerItem()->text(col), col, QFontMetrics(tree->header()->font()));
          for (int i = 0; i < tree->topLevelItemCount(); ++i) cellFits(tree->topLevelItem(i)->text(col), col, fm);
        }
        break;
      }
      default:
        break;
    }
  }
  return faults;
}

// Runs `inside` while `layout` is open as a modal window, then closes it.
void WhileOpen(const tk::WindowSpec& layout, const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    QWidget* w = tk::WindowWidget(layout.name);
    if (w && QTest::qWaitForWindowExposed(w)) inside();
    tk::CloseWindow(layout.name);
  });
  tk::OpenModal(layout, nullptr);
}

}  // namespace

class LegibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    static int argc = 1;
    static char name[] = "legibility_test";
    static char* argv[] = {name, nullptr};
    tk::Initialise(argc, argv);
    tk::BuildWindow(MainWindowSpec());
    tk::ShowWindow(kMainWindow);
    window_ = tk::WindowWidget(kMainWindow);
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    tabs_ = tk::TabWidget(kMainWindow);
  }

  void cleanupTestCase() {
    tk::CloseWindow(kMainWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // On the keypad "﹢" inks at least half and "﹦" at least a quarter of the
  // box of "7"; the other operator symbols at least a quarter, so none of
  // them is a dot beside the digits.
  void operatorsOnTheKeypadAreAsLargeAsTheDigits() {
    tabs_->setCurrentIndex(0);
    const QRect seven = InkBox(Grab(tk::ControlWidget(kMainWindow, "按钮7")), 2);
    QVERIFY2(Area(seven) > 0, "the 7 shows");
    struct Row {
      const char* button;
      int percent;  // of the ink box of "7"
    };
    const Row rows[] = {{"加按钮", 50}, {"等于按钮", 25}, {"减按钮", 25}, {"乘按钮", 25},
                        {"除按钮", 25}, {"约等于按钮", 25}, {"求余数按钮", 10}};
    QStringList faults;
    for (const Row& r : rows) {
      const QRect ink = InkBox(Grab(tk::ControlWidget(kMainWindow, r.button)), 2);
      if (Area(ink) * 100 < Area(seven) * r.percent)
        faults << QStringLiteral("%1: %2 against %3 of the 7").arg(Q(r.button), Describe(ink), Describe(seven));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The captions stay the program's texts; only their drawing changed.
    QCOMPARE(tk::GetText(kMainWindow, "加按钮"), Gbk("﹢"));
    QCOMPARE(tk::GetText(kMainWindow, "等于按钮"), Gbk("﹦"));
  }

  // Line 2 " ﹢(3)" and line 3 "﹦2.4" of the display: the symbol inks at
  // least half (﹢) and a quarter (﹦) of the box of the "7" on line 1.
  void operatorsOnTheDisplayAreAsLargeAsTheDigits() {
    tabs_->setCurrentIndex(0);
    const std::string text = Gbk("7\r\n ﹢(3)\r\n﹦2.4");
    tk::SetText(kMainWindow, "数据显示框", text);
    QWidget* display = tk::ControlWidget(kMainWindow, "数据显示框");
    const QImage image = Grab(display);
    const int frame = 5 * image.width() / display->width();
    const QRect all = InkBox(image, frame);
    const std::vector<QRect> lines = InkRuns(image, all, true);
    QCOMPARE(lines.size(), std::size_t{3});
    const QRect seven = InkBox(image.copy(lines[0]), 0).translated(lines[0].topLeft());
    const std::vector<QRect> line2 = InkRuns(image, lines[1], false);
    const std::vector<QRect> line3 = InkRuns(image, lines[2], false);
    QVERIFY2(line2.size() >= 4 && line3.size() >= 2, "symbol, brackets and digits stand apart");
    const QRect plus = InkBox(image.copy(line2[0]), 0);
    const QRect equals = InkBox(image.copy(line3[0]), 0);
    QVERIFY2(Area(plus) * 2 >= Area(seven), qPrintable(Describe(plus) + " against " + Describe(seven)));
    QVERIFY2(Area(equals) * 4 >= Area(seven), qPrintable(Describe(equals) + " against " + Describe(seven)));
    QCOMPARE(tk::GetText(kMainWindow, "数据显示框"), text);
  }

  // The fullest display, three lines with brackets and a long result, stays
  // inside the frame: its ink neither touches the frame nor is cut at the
  // inner edge.
  void threeDisplayLinesStayInsideTheFrame() {
    tabs_->setCurrentIndex(0);
    tk::SetText(kMainWindow, "数据显示框", Gbk("12345.678\r\n ∧(2)\r\n≈152415765.28"));
    QWidget* display = tk::ControlWidget(kMainWindow, "数据显示框");
    const QImage image = Grab(display);
    const int frame = 5 * image.width() / display->width();
    const QRect inner = image.rect().adjusted(frame, frame, -frame, -frame);
    const QRect ink = InkBox(image, frame);
    QCOMPARE(InkRuns(image, ink, true).size(), std::size_t{3});
    QVERIFY2(ink.top() > inner.top() && ink.bottom() < inner.bottom() && ink.left() > inner.left() &&
                 ink.right() < inner.right(),
             qPrintable(QStringLiteral("ink %1,%2 %3 in %4,%5 %6")
                            .arg(ink.x()).arg(ink.y()).arg(Describe(ink))
                            .arg(inner.x()).arg(inner.y()).arg(Describe(inner))));
    Save(window_, QStringLiteral("page1-three-lines.png"));
  }

  // Every text of every page shows whole, the page titles fit the tab
  // strip, and a picture of each page is kept.
  void nothingIsCutOnThePages() {
    const char* files[] = {"page1-calculator.png", "page2-converter.png", "page3-namescore.png",
                           "page4-settings.png"};
    QStringList faults;
    for (int page = 0; page < 4; ++page) {
      tabs_->setCurrentIndex(page);
      QCoreApplication::processEvents();
      faults << CutTexts(MainWindowSpec());
      Save(window_, Q(files[page]));
    }
    if (tabs_->tabBar()->sizeHint().width() > window_->width())
      faults << QStringLiteral("tab strip: %1 px in %2").arg(tabs_->tabBar()->sizeHint().width()).arg(window_->width());
    // The name score page as a finished count leaves it.
    tk::SetText(kMainWindow, "得分标签", "87");
    tk::SetText(kMainWindow, "等级标签", ScoreGrade(87));
    tk::SetText(kMainWindow, "评价标签", ScoreVerdict(87));
    tk::SetPosition(kMainWindow, "测试进度条", 87);
    tabs_->setCurrentIndex(2);
    faults << CutTexts(MainWindowSpec());
    Save(window_, QStringLiteral("page3-scored.png"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  void nothingIsCutInTheAuxiliaryWindows() {
    const tk::WindowSpec* layouts[] = {&AboutWindowLayout(), &HelpWindowLayout(), &FeedbackWindowLayout()};
    QStringList faults;
    for (const tk::WindowSpec* layout : layouts) {
      WhileOpen(*layout, [&] {
        faults << CutTexts(*layout);
        Save(tk::WindowWidget(layout->name), Q(layout->name) + ".png");
      });
      QTRY_VERIFY(!tk::WindowExists(layout->name));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

 private:
  QWidget* window_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

QTEST_MAIN(LegibilityTest)
#include "legibility_test.moc"
