#pragma once
// The toolkit's test window and its controls, an auxiliary window, and the
// ways text gets into a box (typing, an input method, pasting), shared by the
// toolkit's QtTest suites.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/hex_bytes.h"
#include "core/gbk.h"
#include "toolkit/qt/gbk_qt.h"
#include "support/toolkit_qt.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "common/test_window.h"
#include "common/toolkit_start.h"

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace toolkittest {

using namespace testwindow;

inline QWidget* W(const char* control) { return tk::ControlWidget(kWin, control); }

struct KeyRecord {
  std::string source;
  int code, modifiers;
};

inline QString Hex(const std::string& bytes) { return QString::fromStdString(HexBytes(bytes)); }

// Text committed by an input method, as a Chinese input method delivers it.
inline void Commit(QWidget* w, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

inline void Paste(QWidget* w, const QString& text) {
  QApplication::clipboard()->setText(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->paste();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->paste();
}

inline void Focus(QWidget* w) {
  w->setFocus(Qt::OtherFocusReason);
  QTRY_VERIFY(w->hasFocus());
}

// Each test starts with a fresh, active TestWindow and no hook set.
class ToolkitFixture {
 protected:
  std::vector<KeyRecord> keys_;
  int clicks_ = 0;

  void BindKeyRecorder(const char* control) {
    tk::OnKeyDown(kWin, control, [this](int code, int mods) { keys_.push_back({tk::EventSource(), code, mods}); });
    tk::OnClick(kWin, control, [this] { ++clicks_; });
  }

  void Open() {
    keys_.clear();
    clicks_ = 0;
    tk::CreateWindow(TestWindowSpec());
    QWidget* w = tk::WindowWidget(kWin);
    QVERIFY(w);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
  }

  void Close() {
    tk::SetMessageBoxHook(nullptr);
    tk::SetSleepOverride(std::nullopt);
    tk::SetBeepHook(nullptr);
    tk::CloseWindow(kWin);
    QVERIFY(!tk::WindowExists(kWin));
    QTRY_VERIFY(tk::WindowWidget(kWin) == nullptr);
  }
};

}  // namespace toolkittest
