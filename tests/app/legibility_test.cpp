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

#include "common/main_window_fixture.h"
#include "app/main_window.h"
#include "core/gbk.h"
#include "namescore/namescore.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"
#include "dialogs/dialogs.h"

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Pixels at least a quarter darker than the background count as ink (a
// one-pixel stroke drawn across two columns still counts); the outer
// `margin` pixels (a button's border, a label's frame) are left out.
int InkLimit(QRgb background) { return qGray(background) * 3 / 4; }

QRect InkBox(const QImage& image, const QRect& area, QRgb background) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int limit = InkLimit(background);
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(img.pixel(x, y)) < limit) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QRect InkBox(const QImage& image, int margin) {
  return InkBox(image, image.rect().adjusted(margin, margin, -margin, -margin),
                image.pixel(margin + 1, margin + 1));
}

// The runs of consecutive rows (or columns) of `box` in `image` that hold ink.
std::vector<QRect> InkRuns(const QImage& image, const QRect& box, bool rows, QRgb background) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int limit = InkLimit(background);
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

// The row runs of `ink` joined into `n` lines at the n-1 widest gaps: a
// glyph's strokes may stand apart by a row, lines by more.
std::vector<QRect> SplitLines(std::vector<QRect> runs, std::size_t n) {
  while (runs.size() > n) {
    std::size_t narrowest = 1;
    for (std::size_t i = 1; i < runs.size(); ++i) {
      if (runs[i].top() - runs[i - 1].bottom() < runs[narrowest].top() - runs[narrowest - 1].bottom()) narrowest = i;
    }
    runs[narrowest - 1] |= runs[narrowest];
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(narrowest));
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

// How far a line's ink reaches from where its drawing starts: a trailing
// "：" inks only the left half of its cell, so its empty right half may
// stand outside the control, as it does on the design's own fonts.
int InkWidth(const QFontMetrics& fm, const QString& line) {
  return line.isEmpty() ? 0 : fm.tightBoundingRect(line).right() + 1;
}

// The texts of `layout`'s controls whose ink does not fit their control
// with the font the control was given: one line per fault.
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
      case tk::Kind::Label:
      case tk::Kind::Hyperlink: {
        const int innerW = row.width - 2 * row.frame.width, innerH = row.height - 2 * row.frame.width;
        if (Lines(text).size() == 1 && !row.wordWrap) {
          // One line: its ink, as drawn, must not run into the frame's or the
          // control's edge (the first column may hold ink: a left-aligned
          // text starts there).
          if (text.isEmpty()) break;
          const QImage image = Grab(w);
          const int scale = image.width() / w->width();
          const QRect inner = image.rect().adjusted(row.frame.width * scale, row.frame.width * scale,
                                                    -row.frame.width * scale, -row.frame.width * scale);
          const QRect ink = InkBox(image, inner, image.pixel(inner.topLeft()));
          if (ink.isValid() && (ink.right() >= inner.right() || ink.top() <= inner.top() ||
                                ink.bottom() >= inner.bottom()))
            fault(QStringLiteral("\"%1\" inks %2 at %3,%4 in %5").arg(text, Describe(ink)).arg(ink.x()).arg(ink.y())
                      .arg(Describe(inner)));
          break;
        }
        int lines = 0;
        for (const QString& line : Lines(text)) {
          if (!row.wordWrap || line.isEmpty()) {
            ++lines;
            if (InkWidth(fm, line) > innerW)
              fault(QStringLiteral("\"%1\" is %2 px wide in %3").arg(line).arg(InkWidth(fm, line)).arg(innerW));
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
        if (InkWidth(fm, text) > row.width - 4)
          fault(QStringLiteral("%1 px wide in %2").arg(InkWidth(fm, text)).arg(row.width - 4));
        if (pixelSize > row.height - 4) fault(QStringLiteral("%1 px high in %2").arg(pixelSize).arg(row.height - 4));
        break;
      case tk::Kind::ListView: {
        auto* tree = qobject_cast<QTreeWidget*>(w);
        if (!tree) break;
        // A cell keeps a few pixels of margin on either side of its text.
        auto cellFits = [&](const QString& cell, int column, const QFontMetrics& m) {
          if (InkWidth(m, cell) + 8 > tree->columnWidth(column))
            fault(QStringLiteral("\"%1\" is %2 px wide in column %3 (%4 px)")
                      .arg(cell).arg(InkWidth(m, cell)).arg(column).arg(tree->columnWidth(column)));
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
    qhtest::InitialiseToolkit("legibility_test");
    qhtest::ShowMainWindowLayout();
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
  // box of "7", the other operator symbols at least a quarter, so none of
  // them is a dot beside the digits. A digit is narrow, so the plus must
  // also stand three quarters as tall as the 7 and the equals sign be as
  // wide: the small forms as the free faces draw them are neither.
  void operatorsOnTheKeypadAreAsLargeAsTheDigits() {
    tabs_->setCurrentIndex(0);
    const QRect seven = InkBox(Grab(tk::ControlWidget(kMainWindow, "按钮7")), 2);
    QVERIFY2(Area(seven) > 0, "the 7 shows");
    struct Row {
      const char* button;
      int percent;       // of the area of the ink box of "7"
      int tallPercent;   // of its height
      int widePercent;   // of its width
    };
    const Row rows[] = {{"加按钮", 50, 75, 0},     {"等于按钮", 25, 0, 100}, {"乘按钮", 25, 0, 0},
                        {"除按钮", 25, 0, 0},      {"约等于按钮", 25, 0, 0}, {"求余数按钮", 10, 0, 0}};
    QStringList faults;
    for (const Row& r : rows) {
      const QRect ink = InkBox(Grab(tk::ControlWidget(kMainWindow, r.button)), 2);
      if (Area(ink) * 100 < Area(seven) * r.percent || ink.height() * 100 < seven.height() * r.tallPercent ||
          ink.width() * 100 < seven.width() * r.widePercent)
        faults << QStringLiteral("%1: %2 against %3 of the 7").arg(Q(r.button), Describe(ink), Describe(seven));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The captions stay the program's texts; only their drawing changed.
    QCOMPARE(tk::GetText(kMainWindow, "加按钮"), Gbk("﹢"));
    QCOMPARE(tk::GetText(kMainWindow, "等于按钮"), Gbk("﹦"));
  }

  // Line 2 " ﹢(3)" and line 3 "﹦2.4" of the display: the symbols measured
  // against the "7" on line 1 as on the keypad.
  void operatorsOnTheDisplayAreAsLargeAsTheDigits() {
    tabs_->setCurrentIndex(0);
    const std::string text = Gbk("7\r\n ﹢(3)\r\n﹦2.4");
    tk::SetText(kMainWindow, "数据显示框", text);
    QWidget* display = tk::ControlWidget(kMainWindow, "数据显示框");
    const QImage image = Grab(display);
    const int frame = 5 * image.width() / display->width();
    const QRgb background = image.pixel(frame + 1, frame + 1);
    const QRect all = InkBox(image, frame);
    const std::vector<QRect> lines = SplitLines(InkRuns(image, all, true, background), 3);
    QCOMPARE(lines.size(), std::size_t{3});
    const QRect seven = InkBox(image, lines[0], background);
    const std::vector<QRect> line2 = InkRuns(image, lines[1], false, background);
    const std::vector<QRect> line3 = InkRuns(image, lines[2], false, background);
    QVERIFY2(line2.size() >= 4 && line3.size() >= 2, "symbol, brackets and digits stand apart");
    const QRect plus = InkBox(image, line2[0], background);
    const QRect equals = InkBox(image, line3[0], background);
    QVERIFY2(Area(plus) * 2 >= Area(seven) && plus.height() * 4 >= seven.height() * 3,
             qPrintable(Describe(plus) + " against " + Describe(seven)));
    QVERIFY2(Area(equals) * 4 >= Area(seven) && equals.width() >= seven.width(),
             qPrintable(Describe(equals) + " against " + Describe(seven)));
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
    QVERIFY(InkRuns(image, ink, true, image.pixel(frame + 1, frame + 1)).size() >= 3);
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
