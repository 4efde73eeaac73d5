// What the start-up leaves for later must still come out right: the faces
// the window draws with, the fonts of a page shown for the first time, and
// the window icon set from the pixels built into the program.
#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QRawFont>
#include <QTabBar>
#include <QTextLayout>
#include <QtTest>

#include "app/main_window.h"
#include "calc/keypad_names.h"
#include "common/main_window_fixture.h"
#include "namescore/namescore_names.h"

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kSongFace = QStringLiteral("AR PL SungtiL GB");

// The faces that draw `text` in `font`, with the glyph each run starts with.
QList<QPair<QString, quint32>> DrawingFaces(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<QPair<QString, quint32>> faces;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    faces.append({run.rawFont().familyName(), run.glyphIndexes().value(0)});
  }
  return faces;
}

}  // namespace

class StartupFacesTest : public QObject, qhtest::MainWindowLayoutFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("startup_faces_test"); }
  void init() { Open(); }
  void cleanup() { qhtest::CloseMainWindow(); }

  void theKeypadIsDrawnWithTheSongFace() {
    QWidget* key = tk::ControlWidget(kMainWindow, kButton7);
    QVERIFY(key);
    QCOMPARE(QFontInfo(key->font()).family(), kSongFace);
    QCOMPARE(QFontInfo(tabs_->tabBar()->font()).family(), kSongFace);
  }

  // 镕 (GBK E9 46) is outside GB 2312 and so outside the Song face: it still
  // draws, from a fallback face, with a real glyph.
  void aCharacterBeyondTheSongFaceStillDraws() {
    QWidget* key = tk::ControlWidget(kMainWindow, kButton7);
    QVERIFY(key);
    // Runs come grouped by face, in no set order.
    const auto faces = DrawingFaces(Q("王镕"), key->font());
    QCOMPARE(faces.size(), 2);
    const int song = faces[0].first == kSongFace ? 0 : 1;
    QCOMPARE(faces[song].first, kSongFace);
    QVERIFY2(faces[1 - song].first != kSongFace, qPrintable(faces[1 - song].first));
    QVERIFY(faces[1 - song].second != 0);
  }

  void aPageGetsItsFontsWhenItFirstShows() {
    QWidget* grade = tk::ControlWidget(kMainWindow, kGradeLabel);
    QWidget* name = tk::ControlWidget(kMainWindow, kNameBox);
    QVERIFY(grade && name);
    QVERIFY(!grade->isVisible());
    tabs_->setCurrentIndex(2);
    QVERIFY(grade->isVisible());
    QCOMPARE(grade->font().pixelSize(), 16);
    QCOMPARE(grade->font().weight(), QFont::Bold);
    QCOMPARE(name->font().pixelSize(), 16);
    QCOMPARE(name->font().weight(), QFont::Bold);
    // Bold Chinese comes from a face that has a bold of its own.
    QCOMPARE(QFontInfo(grade->font()).family(), QStringLiteral("Noto Serif CJK SC"));
    QCOMPARE(QFontInfo(tk::ControlWidget(kMainWindow, kVerdictLabel)->font()).pixelSize(), 19);
    // Away and back: the fonts stay.
    tabs_->setCurrentIndex(0);
    tabs_->setCurrentIndex(2);
    QCOMPARE(grade->font().pixelSize(), 16);
  }

  void theWindowIconIsTheShippedPicture() {
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 24, 32, 48, 64}) {
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
      const QImage shipped =
          QImage(QStringLiteral(QH_RESOURCES_DIR "/icon-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QVERIFY(!shipped.isNull());
      const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QCOMPARE(shown.size(), shipped.size());
      // Pixel by pixel: the PNG also carries a colour space, which the
      // pixels built into the program leave out.
      int differ = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) differ += shown.pixel(x, y) != shipped.pixel(x, y);
      }
      QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 px: %2 pixels differ").arg(size).arg(differ)));
    }
  }
};

QTEST_MAIN(StartupFacesTest)
#include "startup_faces_test.moc"
