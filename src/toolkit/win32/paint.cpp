// Fonts, and the controls the toolkit draws itself: labels with their
// colours, alignment, word wrap, gradient frame and raised text; colour
// buttons; the hyperlink; the segmented progress bar.
#include "toolkit/win32/state.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace tk::win32 {
namespace {

bool FontInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM flag) -> int {
        *reinterpret_cast<bool*>(flag) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto ch = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// Shading ring `i` of a frame `width` rings wide: outer colour at the
// border, middle colour half-way, inner colour at the innermost ring.
COLORREF FrameRing(const GradientFrame& f, int i, int width) {
  if (width <= 1) return Colour(f.outer);
  const double t = static_cast<double>(i) / (width - 1);
  if (t <= 0.5) return Mix(Colour(f.outer), Colour(f.middle), t * 2);
  return Mix(Colour(f.middle), Colour(f.inner), (t - 0.5) * 2);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

// Small form variants (U+FE50..U+FE6B, the keypad's "﹢" and "﹦") drawn as
// their full-width forms, which every Chinese face draws full size; the
// caption itself stays as written.
std::wstring DrawnText(std::wstring text) {
  static constexpr wchar_t kFullForms[] = {
      L'\uFF0C', L'\u3001', L'\uFF0E', 0,         L'\uFF1B', L'\uFF1A', L'\uFF1F', L'\uFF01',
      L'\u2014', L'\uFF08', L'\uFF09', L'\uFF5B', L'\uFF5D', L'\u3014', L'\u3015', L'\uFF03',
      L'\uFF06', L'\uFF0A', L'\uFF0B', L'\uFF0D', L'\uFF1C', L'\uFF1E', L'\uFF1D', 0,
      L'\uFF3C', L'\uFF04', L'\uFF05', L'\uFF20',
  };
  for (wchar_t& ch : text) {
    if (ch < 0xFE50 || ch > 0xFE6B) continue;
    if (const wchar_t full = kFullForms[ch - 0xFE50]) ch = full;
  }
  return text;
}

namespace {

COLORREF ParentBackground() { return GetSysColor(COLOR_BTNFACE); }

}  // namespace

HFONT MakeFont(Window& w, const Font& font) {
  LOGFONTW lf{};
  const int pixels = font.pixelSize > 0 ? font.pixelSize : 12;
  lf.lfHeight = -Scale(w, pixels);
  lf.lfWeight = font.weight > 0 ? font.weight : FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  // The design's default GUI font is 宋体 at 12 pixels.
  std::wstring face = font.family ? WideFromUtf8(font.family) : std::wstring(L"\u5B8B\u4F53");
  if (face == L"Cooper Std Black" && !FontInstalled(face.c_str())) {
    // A heavy face with Chinese glyphs (the label starts with "分数").
    face = FontInstalled(L"SimHei") ? L"SimHei" : L"\u9ED1\u4F53";
    lf.lfWeight = FW_HEAVY;
  }
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  // One font per face, size and weight in a window.
  const std::wstring key = face + L'/' + std::to_wstring(lf.lfHeight) + L'/' + std::to_wstring(lf.lfWeight);
  for (size_t i = 0; i < w.fontKeys.size(); ++i) {
    if (w.fontKeys[i] == key) return w.fonts[i];
  }
  HFONT f = CreateFontIndirectW(&lf);
  w.fonts.push_back(f);
  w.fontKeys.push_back(key);
  return f;
}

void PaintLabel(Control& c, HDC dc, const RECT& all) {
  const ControlSpec& cs = c.design;
  Window& w = *c.window;
  if (!cs.transparent) Fill(dc, all, cs.background ? Colour(*cs.background) : ParentBackground());
  else Fill(dc, all, ParentBackground());
  const int frame = Scale(w, cs.frame.width);
  for (int i = 0; i < frame; ++i) {
    HBRUSH ring = CreateSolidBrush(FrameRing(cs.frame, i, frame));
    RECT r{all.left + i, all.top + i, all.right - i, all.bottom - i};
    FrameRect(dc, &r, ring);
    DeleteObject(ring);
  }
  RECT r{all.left + frame, all.top + frame, all.right - frame, all.bottom - frame};
  if (r.right <= r.left || r.bottom <= r.top) return;

  // A pixel between the text's ink and the label's edge (two on the
  // right and bottom under raised text, whose white copy stands a pixel
  // lower right).
  const int shadow = cs.raised ? 1 : 0;
  const RECT box{r.left + 1, r.top + 1, r.right - 1 - shadow, r.bottom - 1 - shadow};
  // Lines that cannot all fit are drawn smaller, except in a right-aligned
  // column of lines such as the calculator's display: its font stays, its
  // last line (the result) stays whole and the first ones may run out.
  const bool shrink = cs.align != Align::Right;
  const FittedText fit = FitText(dc, c.font, DrawnText(WindowText(c.hwnd)), box, cs.wordWrap, cs.vcenter, shrink);

  HGDIOBJ old = SelectObject(dc, fit.font);
  HRGN clip = CreateRectRgnIndirect(&r);
  SelectClipRgn(dc, clip);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = IsWindowEnabled(c.hwnd) ? (cs.textColour ? Colour(*cs.textColour) : GetSysColor(COLOR_WINDOWTEXT))
                                               : GetSysColor(COLOR_GRAYTEXT);
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  for (size_t i = 0; i < fit.lines.size(); ++i) {
    const std::wstring& line = fit.lines[i];
    const int baseline = fit.plan.baselines[i];
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    int x = box.left;
    if (cs.align == Align::Center) x = box.left + (box.right - box.left - size.cx) / 2;
    if (cs.align == Align::Right) x = box.right - size.cx;
    if (cs.raised) {
      SetTextColor(dc, RGB(255, 255, 255));
      ExtTextOutW(dc, x + 1, baseline + 1, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
    }
    SetTextColor(dc, ink);
    ExtTextOutW(dc, x, baseline, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
  }
  SetTextAlign(dc, oldAlign);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, old);
  if (fit.font != c.font) DeleteObject(fit.font);
}

void DrawColourButton(Control& c, const DRAWITEMSTRUCT& item) {
  const ControlSpec& cs = c.design;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  COLORREF ink = cs.textColour ? Colour(*cs.textColour) : RGB(0, 0, 0);
  if (c.hovered && cs.hoverTextColour) ink = Colour(*cs.hoverTextColour);
  if (disabled) ink = GetSysColor(COLOR_GRAYTEXT);

  if (cs.linkStyle) {
    Fill(dc, r, ParentBackground());
  } else {
    COLORREF fill = cs.background ? Colour(*cs.background) : GetSysColor(COLOR_BTNFACE);
    if (c.hovered && cs.hoverBackground) fill = Colour(*cs.hoverBackground);
    if (down) fill = Mix(fill, RGB(0, 0, 0), 0.08);
    Fill(dc, r, fill);
    HBRUSH border = CreateSolidBrush(down ? RGB(96, 96, 96) : RGB(150, 150, 150));
    FrameRect(dc, &r, border);
    DeleteObject(border);
    if (down) OffsetRect(&r, 1, 1);
  }
  // No focus rectangle: the keypad looks the same with the focus.
  const std::wstring text = DrawnText(WindowText(item.hwndItem));
  HGDIOBJ old = SelectObject(dc, c.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

void PaintHyperlink(Control& c, HDC dc, const RECT& r) {
  Fill(dc, r, ParentBackground());
  const std::wstring text = DrawnText(WindowText(c.hwnd));
  // The underline is drawn here, a pixel under the ink, so that it stays
  // inside the box with the text.
  const RECT box{r.left + 1, r.top + 1, r.right - 1, r.bottom - 3};
  const FittedText fit = FitText(dc, c.font, text, box, false, true, true);
  HGDIOBJ old = SelectObject(dc, fit.font);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = c.design.textColour ? Colour(*c.design.textColour) : RGB(0, 0, 255);
  SetTextColor(dc, ink);
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const std::wstring line = fit.lines.empty() ? std::wstring() : fit.lines.front();
  SIZE size{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
  ExtTextOutW(dc, box.left, fit.plan.firstBaseline, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
  SetTextAlign(dc, oldAlign);
  const int under = std::min<int>(fit.plan.firstBaseline + fit.ink.below + 1, r.bottom - 2);
  const RECT underline{box.left, under, std::min<LONG>(box.left + size.cx, box.right), under + 1};
  Fill(dc, underline, ink);
  if (GetFocus() == c.hwnd) {
    const RECT focus{r.left, r.top, std::min<LONG>(r.right, box.left + size.cx + 1), r.bottom};
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, old);
  if (fit.font != c.font) DeleteObject(fit.font);
}

}  // namespace tk::win32

namespace tk::win32 {

// Separate green blocks in a sunken box, as the classic segmented bar draws
// them, whatever look the system's theme would give.
void PaintProgressBar(Control& c, HDC dc, const RECT& r) {
  Fill(dc, r, GetSysColor(COLOR_WINDOW));
  HBRUSH border = CreateSolidBrush(RGB(160, 160, 160));
  FrameRect(dc, &r, border);
  DeleteObject(border);
  const RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const int width = inner.right - inner.left, height = inner.bottom - inner.top;
  if (width <= 0 || height <= 0) return;
  const int position = static_cast<int>(SendMessageW(c.hwnd, PBM_GETPOS, 0, 0));
  const int filled = MulDiv(width, std::clamp(position, 0, 100), 100);
  const int block = std::max(4, height * 2 / 3);
  const int gap = Scale(*c.window, 2);
  for (int x = 0; x < filled; x += block + gap) {
    const RECT piece{inner.left + x, inner.top, inner.left + std::min(x + block, filled), inner.bottom};
    Fill(dc, piece, RGB(6, 176, 37));
  }
}

}  // namespace tk::win32

namespace tk::win32 {

// A list cell whose text has a small form is drawn here with the full-width
// form; the list keeps the cell's own text. Every other cell is the list's.
LRESULT DrawListCell(Control& c, NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      break;
    default:
      return CDRF_DODEFAULT;
  }
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  const int column = draw.iSubItem;
  wchar_t cell[256] = {};
  ListView_GetItemText(c.hwnd, row, column, cell, 256);
  const std::wstring own(cell);
  const std::wstring drawn = DrawnText(own);
  if (drawn == own) return CDRF_DODEFAULT;
  RECT r{};
  ListView_GetSubItemRect(c.hwnd, row, column, LVIR_LABEL, &r);
  const bool selected = ListView_GetItemState(c.hwnd, row, LVIS_SELECTED) != 0;
  const bool focused = GetFocus() == c.hwnd;
  HDC dc = draw.nmcd.hdc;
  COLORREF back = GetSysColor(COLOR_WINDOW), ink = GetSysColor(COLOR_WINDOWTEXT);
  if (selected && focused) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (selected) {
    back = GetSysColor(COLOR_BTNFACE);
  }
  SetBkColor(dc, back);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c.hwnd, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  // The list's own text starts this far in from the cell's edge.
  RECT text{r.left + (column == 0 ? 2 : Scale(*c.window, 6)), r.top, r.right - 2, r.bottom};
  DrawTextW(dc, drawn.c_str(), static_cast<int>(drawn.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  return CDRF_SKIPDEFAULT;
}

}  // namespace tk::win32

namespace tk::win32 {

int LineHeightOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
}

// A combo box's item, in the closed box and in its list: the text's ink in
// the middle of the row.
void DrawComboItem(Control& c, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  if (item.itemID != static_cast<UINT>(-1)) {
    const int length = static_cast<int>(SendMessageW(c.hwnd, CB_GETLBTEXTLEN, item.itemID, 0));
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    SendMessageW(c.hwnd, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    text = DrawnText(text);
    HGDIOBJ old = SelectObject(dc, c.font);
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    const LinePlan plan = PlanLines(1, r.top, r.bottom - r.top, tm, InkOf(dc, {text}), true);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                              : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    ExtTextOutW(dc, r.left + 2, plan.firstBaseline, ETO_CLIPPED, &r, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, old);
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &r);
}

}  // namespace tk::win32
