// Edit boxes never hold a character the program cannot store in GBK: typed,
// pasted or committed by an input method, such a character is dropped, so
// what a box shows is what the program reads. Real widgets, real Qt events.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "common/hex_bytes.h"
#include "core/gbk.h"
#include "toolkit/qt/gbk_qt.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"
#include "toolkit_fixture.h"

namespace {

using toolkittest::Paste;

const char* const kWin = "FilterWindow";

tk::WindowSpec FilterWindowSpec() {
  using tk::ControlSpec;
  using tk::Kind;
  tk::WindowSpec w;
  w.name = kWin;
  w.caption = "过滤窗口";
  w.clientWidth = 300;
  w.clientHeight = 200;
  auto& c = w.controls;
  c.push_back(ControlSpec{.name = "姓名框", .kind = Kind::Edit, .left = 0, .top = 0, .width = 160, .height = 32,
                          .maxBytes = 10});
  c.push_back(ControlSpec{.name = "普通框", .kind = Kind::Edit, .left = 0, .top = 40, .width = 160, .height = 20});
  c.push_back(ControlSpec{.name = "意见框", .kind = Kind::Edit, .left = 0, .top = 70, .width = 272, .height = 104,
                          .multiline = true, .vscroll = true});
  return w;
}

// Each character as its own key press, the way a keyboard delivers it: a
// character beyond the BMP comes as one event with both surrogates.
void Type(QWidget* w, const QString& text) {
  for (const uint cp : text.toUcs4()) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, one, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, one, Qt::NoModifier);
  }
}

void Commit(QWidget* w, const QString& text) {
  QInputMethodEvent composing(text, {});  // shown while composed
  QApplication::sendEvent(w, &composing);
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

QString Shown(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  return {};
}

}  // namespace

class EditFilterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("edit_filter_tests"); }

  void init() {
    tk::CreateWindow(FilterWindowSpec());
    QWidget* w = tk::WindowWidget(kWin);
    QVERIFY(w);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
  }

  void cleanup() {
    tk::CloseWindow(kWin);
    QTRY_VERIFY(tk::WindowWidget(kWin) == nullptr);
  }

  void onlyStorableCharactersStay_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("held");  // what the box shows and, in GBK, what the program reads
    const QString hows[] = {QStringLiteral("type"), QStringLiteral("paste"), QStringLiteral("commit")};
    const QString boxes[] = {QStringLiteral("姓名框"), QStringLiteral("普通框"), QStringLiteral("意见框")};
    struct Row {
      const char* label;
      const char* input;
      const char* held;
    } rows[] = {
        {"an emoji between letters", "a😀b", "ab"},
        {"a CJK Extension B character", "王𠀀五", "王五"},
        {"the euro sign alone", "€", ""},
        {"the euro sign in a name", "李€四", "李四"},
        {"GBK symbols and Chinese stay", "·①ɑ王", "·①ɑ王"},
        {"a no-break space and a Korean syllable", "x\u00A0한y", "xy"},
        {"emoji only", "😀👍", ""},
    };
    for (const QString& box : boxes)
      for (const QString& how : hows)
        for (const Row& row : rows)
          QTest::newRow(qPrintable(box + " " + how + ": " + row.label))
              << box << how << QString::fromUtf8(row.input) << QString::fromUtf8(row.held);
  }

  void onlyStorableCharactersStay() {
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, held);
    const std::string control = box.toStdString();
    QWidget* w = tk::ControlWidget(kWin, control.c_str());
    QVERIFY(w);
    w->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->hasFocus());
    if (how == "type") Type(w, input);
    if (how == "paste") Paste(w, input);
    if (how == "commit") Commit(w, input);
    QCOMPARE(Shown(w), held);
    const std::string read = tk::GetText(kWin, control.c_str());
    QCOMPARE(QString::fromStdString(HexBytes(read)), QString::fromStdString(HexBytes(Gbk(held.toStdString()))));
    QCOMPARE(tk::QStringFromGbk(read), held);
  }

  void whichCharactersHaveAGbkForm() {
    const struct {
      char32_t ch;
      bool storable;
    } rows[] = {
        {U'a', true},    {U'\r', true},  {U'王', true},    {U'·', true},    {U'①', true},
        {U'€', false},   {U'😀', false}, {U'\U00020000', false}, {U'\u00A0', false}, {U'한', false},
        {0xD800, false}, {0x110000, false},
    };
    for (const auto& row : rows)
      QVERIFY2(tk::HasGbkForm(row.ch) == row.storable, qPrintable(QString::number(row.ch, 16)));
  }
};

QTEST_MAIN(EditFilterTest)
#include "edit_filter_test.moc"
