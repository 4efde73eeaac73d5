#include "toolkit/qt/fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace tk::detail {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The design's names of its Song face.
constexpr const char* kSongNames[] = {"宋体", "SimSun", "新宋体", "NSimSun"};

// Song (Ming) faces for those names, the first installed one drawing. AR PL
// SungtiL GB first: a Song face of the GB 2312 set, whose small file opens
// quickly and keeps little of itself in memory, and which draws every symbol
// of the keypad; a character beyond it (a rare name in the name score) comes
// from the system's fallback faces (fontconfig's choice of a CJK face). The
// other faces stand in where it is missing.
const QStringList& SongFaces() {
  static const QStringList faces = {U("AR PL SungtiL GB"), U("Noto Serif CJK SC"), U("AR PL UMing CN"),
                                    U("WenQuanYi Micro Hei"), U("Noto Sans CJK SC")};
  return faces;
}

// In bold: SungtiL has no bold face, and its bold drawn by thickening grows
// out of the line, so Noto Serif CJK's own bold takes the lead.
const QStringList& BoldSongFaces() {
  static const QStringList faces = {U("Noto Serif CJK SC"), U("AR PL SungtiL GB"), U("AR PL UMing CN"),
                                    U("WenQuanYi Micro Hei"), U("Noto Sans CJK SC")};
  return faces;
}

bool IsSongName(const QString& family) {
  for (const char* name : kSongNames) {
    if (family == U(name)) return true;
  }
  return false;
}

// The first face of the list that is installed, alone; the whole list when
// none is. A font asking for one face is opened with that face only, and a
// character the face lacks comes from the system's fallback faces; a font
// asking for a list of faces makes Qt look at every face of the list when
// it is first used, which costs as much again as the whole window.
QStringList FirstInstalled(const QStringList& faces) {
  // The installed families, read from the font list as it is; unlike
  // QFontDatabase::hasFamily this asks fontconfig for no alias.
  const QStringList installed = QFontDatabase::families();
  for (const QString& face : faces) {
    if (installed.contains(face, Qt::CaseInsensitive)) return {face};
  }
  return faces;
}

// Full-width forms of the small form variants U+FE50..U+FE6B; 0 where the
// block has no character.
constexpr char16_t kFullForms[] = {
    u'\uFF0C', u'\u3001', u'\uFF0E', 0,        u'\uFF1B', u'\uFF1A', u'\uFF1F', u'\uFF01',  // FE50
    u'\u2014', u'\uFF08', u'\uFF09', u'\uFF5B', u'\uFF5D', u'\u3014', u'\u3015', u'\uFF03',  // FE58
    u'\uFF06', u'\uFF0A', u'\uFF0B', u'\uFF0D', u'\uFF1C', u'\uFF1E', u'\uFF1D', 0,         // FE60
    u'\uFF3C', u'\uFF04', u'\uFF05', u'\uFF20',                                             // FE68
};
constexpr char16_t kFirstSmallForm = u'\uFE50';
constexpr char16_t kLastSmallForm = u'\uFE6B';

}  // namespace

void InstallFontSubstitutes() {
  for (const char* song : kSongNames) QFont::insertSubstitutions(U(song), SongFaces());
  // A heavy display face for the name score: URW Bookman's demi weight for
  // the digits, the Song face in bold for Chinese.
  QFont::insertSubstitutions(U("Cooper Std Black"),
                             {U("URW Bookman"), U("Noto Serif CJK SC"), U("AR PL SungtiL GB"), U("Lato")});
}

QStringList FacesFor(const QString& family, int weight) {
  if (IsSongName(family)) {
    static const QStringList regular = FirstInstalled(SongFaces());
    static const QStringList bold = FirstInstalled(BoldSongFaces());
    return weight >= QFont::DemiBold ? bold : regular;
  }
  QStringList faces = QFont::substitutes(family);
  if (faces.isEmpty()) faces << family;
  return faces;
}

QStringList DefaultFamilies() { return FacesFor(U("宋体"), QFont::Normal); }

QString DrawnText(QString text) {
  for (QChar& ch : text) {
    const char16_t u = ch.unicode();
    if (u < kFirstSmallForm || u > kLastSmallForm) continue;
    if (const char16_t full = kFullForms[u - kFirstSmallForm]) ch = QChar(full);
  }
  return text;
}

void DrawnTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = DrawnText(option->text);
}

}  // namespace tk::detail
