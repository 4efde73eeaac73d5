// Edit boxes never hold a character the program cannot store in GBK, on the
// Qt side: text an input method composes (shown while composed) and then
// commits, and which characters have a GBK form. Typed, pasted and
// committed text runs on both toolkits in tests/ui/toolkit_keys_suite.cpp.
// Real widgets, real Qt events.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "common/hex_bytes.h"
#include "common/toolkit_start.h"
#include "core/gbk.h"
#include "toolkit/qt/gbk_qt.h"
#include "support/toolkit_qt.h"
#include "common/storable_characters.h"
#include "common/test_window.h"
#include "toolkit/toolkit.h"

namespace {

using testwindow::FilterWindowSpec;
const char* const kWin = testwindow::kFilterWin;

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

  void composedTextKeepsOnlyStorableCharacters_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("held");  // what the box shows and, in GBK, what the program reads
    const QString boxes[] = {QStringLiteral("姓名框"), QStringLiteral("普通框"), QStringLiteral("意见框")};
    for (const QString& box : boxes)
      for (const storable::Row& row : storable::kRows)
        QTest::newRow(qPrintable(box + ": " + row.what))
            << box << QString::fromUtf8(row.input) << QString::fromUtf8(row.held);
  }

  void composedTextKeepsOnlyStorableCharacters() {
    QFETCH(QString, box);
    QFETCH(QString, input);
    QFETCH(QString, held);
    const std::string control = box.toStdString();
    QWidget* w = tk::ControlWidget(kWin, control.c_str());
    QVERIFY(w);
    w->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->hasFocus());
    Commit(w, input);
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
