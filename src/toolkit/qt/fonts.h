#pragma once
// The faces behind the font names of the window layouts, and how texts are
// drawn with them.
#include <QString>
#include <QStyledItemDelegate>

namespace tk::detail {

// The layouts name the Windows fonts of the design (宋体, 新宋体, Cooper Std
// Black). Each name is mapped to the nearest installed face by font
// substitution, which only records the names: no face is opened and no font
// list is read until a text is drawn.
void InstallFontSubstitutes();

// The faces a font of the layouts asks for at that weight: for 宋体 and
// 新宋体 the first installed Song face, for another design name the faces
// that stand for it, or the name itself. Asking for installed faces spares
// Qt a search for the design name, which no Linux machine has, each time a
// font is first used.
QStringList FacesFor(const QString& family, int weight);

// The family list of the default GUI font (宋体).
QStringList DefaultFamilies();

// The text as it is drawn. The small form variants U+FE50..U+FE6B (the
// calculator's "﹢" and "﹦" among them) are drawn with the glyphs of their
// full-width forms: the free Chinese faces draw the small forms at a quarter
// of a digit's size, where the design's Windows fonts draw them full size.
// Only drawing changes; the text a control holds and answers stays as it was.
QString DrawnText(QString text);

// List view cells drawn through DrawnText.
class DrawnTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace tk::detail
