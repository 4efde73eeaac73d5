#pragma once
// The converter page on the real MainWindow, for its QtTest suites: units are
// chosen from the drop-down lists with the mouse or the keyboard, values
// typed key by key and pasted, and the three output boxes read back as the
// user sees them.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "common/example_config.h"
#include "common/main_window_fixture.h"
#include "app/main_window.h"
#include "platform/file_system.h"
#include "config/settings_page.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "support/toolkit_qt.h"
#include "toolkit/toolkit.h"
#include "units/converter_page.h"
#include "support/platform_hooks.h"

namespace convertertest {

inline constexpr const char* kWindow = "MainWindow";

inline QComboBox* Combo(const char* name) { return qobject_cast<QComboBox*>(tk::ControlWidget(kWindow, name)); }
inline QLineEdit* LineEdit(const char* name) { return qobject_cast<QLineEdit*>(tk::ControlWidget(kWindow, name)); }
inline QLineEdit* ValueBox() { return LineEdit("输入数据编辑框"); }

// The texts of the value box and the three output boxes, UTF-8.
struct Boxes {
  std::string input, output, rate, full;
  bool operator==(const Boxes&) const = default;
};

inline Boxes Shown() {
  return {Utf8FromGbk(tk::GetText(kWindow, "输入数据编辑框")), Utf8FromGbk(tk::GetText(kWindow, "输出数据编辑框")),
          Utf8FromGbk(tk::GetText(kWindow, "进率编辑框")), Utf8FromGbk(tk::GetText(kWindow, "完整输出编辑框"))};
}

inline QByteArray Describe(const Boxes& b) {
  return QByteArray::fromStdString("input \"" + b.input + "\" output \"" + b.output + "\" rate \"" + b.rate +
                                   "\" full \"" + b.full + "\" (bytes " + HexBytes(Gbk(b.full.c_str())) + ")");
}

#define QCOMPARE_BOXES(got, want)                                                           \
  do {                                                                                      \
    const Boxes got_ = (got), want_ = (want);                                               \
    QVERIFY2(got_ == want_, ("\n  shown: " + Describe(got_) + "\n  want:  " + Describe(want_)).constData()); \
  } while (false)

inline std::vector<std::string> Items(const char* combo) {
  std::vector<std::string> items;
  QComboBox* box = Combo(combo);
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Opens the list and clicks the item, as the user picks a unit with the mouse.
inline bool ClickItem(const char* combo, int index) {
  QComboBox* box = Combo(combo);
  if (!box || index >= box->count()) return false;
  box->showPopup();
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitFor([&] { return view->isVisible(); })) return false;
  const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  return QTest::qWaitFor([&] { return !view->isVisible(); }) && box->currentIndex() == index;
}

// Moves through the closed list with the arrow keys, as the user does with
// the focus on it: every step is a choice of its own.
inline bool StepToItem(const char* combo, int index) {
  QComboBox* box = Combo(combo);
  if (!box || index >= box->count()) return false;
  box->setFocus();
  if (!QTest::qWaitFor([&] { return box->hasFocus(); })) return false;
  while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  return box->currentIndex() == index;
}

// The offscreen platform cannot raise a drop-down list or let it grab the
// keyboard and says so at every opening; the lists work all the same.
inline QtMessageHandler passOn = nullptr;

inline void QuietAboutDropDowns(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message == QLatin1String("This plugin does not support raise()") ||
                               message == QLatin1String("This plugin does not support grabbing the keyboard")))
    return;
  if (passOn) passOn(type, context, message);
}

inline bool FocusValueBox() {
  QLineEdit* box = ValueBox();
  box->setFocus();
  return QTest::qWaitFor([&] { return box->hasFocus(); });
}

inline void ClearValueBox() {
  QTest::keyClick(ValueBox(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(ValueBox(), Qt::Key_Backspace);
}

class ConverterFixture {
 protected:
  QWidget* window_ = nullptr;
  QTemporaryDir programDir_;

  // MainWindow as the start-up builds it, with the converter's handlers and
  // the catalogue of `config`, on the converter page.
  void OpenWith(const std::string& config) {
    tk::BuildWindow(MainWindowSpec());
    BindConverterPage(qhtest::TestProgram().converter);
    qhtest::TestProgram().settings.ConfigText = config;
    BuildUnitCatalogue(qhtest::TestProgram().converter, qhtest::TestProgram().settings.ConfigText);
    tk::ShowWindow(kWindow);
    window_ = tk::WindowWidget(kWindow);
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowActive(window_));
    tk::TabWidget(kWindow)->setCurrentIndex(1);
  }

  void Start(const char* program) {
    qhtest::InitialiseToolkit(program);
    passOn = qInstallMessageHandler(QuietAboutDropDowns);
    QVERIFY(programDir_.isValid());
  }

  void Close() {
    qhtest::CloseMainWindow();
    SetProgramDirectoryOverride(std::nullopt);
  }
};

}  // namespace convertertest
