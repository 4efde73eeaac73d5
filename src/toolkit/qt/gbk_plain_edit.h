#pragma once
// The multi-line edit box. Like the single-line boxes' validator, it never
// takes a character the program cannot store in GBK: such characters are
// dropped when typed, pasted, dropped or committed by an input method, so
// what the box shows is what the program reads.
#include <QPlainTextEdit>

namespace tk::detail {

class TkPlainTextEdit : public QPlainTextEdit {
 public:
  explicit TkPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace tk::detail
