// Placing lines of text inside a control's box by the face's real metrics:
// the ink each character reaches above and below the baseline, as the face
// draws it, rather than the face's line height, which some Chinese faces
// make far taller than their ink.
#include <algorithm>
#include <unordered_map>

#include "toolkit/win32/state.h"

namespace tk::win32 {
namespace {

bool Blank(wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\u3000' || ch == L'\r' || ch == L'\n'; }

// Characters that may not start a line: closing punctuation and marks that
// belong to what comes before them.
bool ClosesLine(wchar_t ch) {
  static constexpr wchar_t kClosing[] = L"。，、；：？！）》」』】〕〉”’…—・％.,;:?!)]}%";
  for (const wchar_t* p = kClosing; *p; ++p) {
    if (*p == ch) return true;
  }
  return false;
}

// Characters that may not end a line: opening brackets and quotes.
bool OpensLine(wchar_t ch) {
  static constexpr wchar_t kOpening[] = L"（《「『【〔〈“‘([{";
  for (const wchar_t* p = kOpening; *p; ++p) {
    if (*p == ch) return true;
  }
  return false;
}

}  // namespace

Ink InkOf(HDC dc, const std::vector<std::wstring>& lines) {
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // Keyed by the face, its size and weight, and the character.
  static std::unordered_map<std::wstring, std::pair<int, int>> cache;
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  std::wstring font = std::wstring(face) + L'/' + std::to_wstring(tm.tmHeight) + L'/' + std::to_wstring(tm.tmWeight) +
                      L'/' + std::to_wstring(tm.tmAveCharWidth) + L'/';
  Ink ink;
  bool any = false;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  for (const std::wstring& line : lines) {
    for (wchar_t ch : line) {
      if (Blank(ch)) continue;
      const std::wstring key = font + ch;
      auto it = cache.find(key);
      if (it == cache.end()) {
        GLYPHMETRICS gm{};
        std::pair<int, int> extent{tm.tmAscent, tm.tmDescent};
        if (GetGlyphOutlineW(dc, ch, GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR &&
            gm.gmBlackBoxY > 0) {
          extent = {gm.gmptGlyphOrigin.y, static_cast<int>(gm.gmBlackBoxY) - gm.gmptGlyphOrigin.y};
        }
        it = cache.emplace(key, extent).first;
      }
      ink.above = any ? std::max(ink.above, it->second.first) : it->second.first;
      ink.below = any ? std::max(ink.below, it->second.second) : it->second.second;
      any = true;
    }
  }
  if (!any) {
    ink.above = tm.tmAscent - tm.tmInternalLeading;
    ink.below = tm.tmDescent;
  }
  ink.above = std::max(ink.above, 1);
  ink.below = std::max(ink.below, 0);
  return ink;
}

LinePlan PlanLines(int lines, int top, int height, const TEXTMETRICW& tm, const Ink& ink, bool vcenter) {
  LinePlan plan;
  const int natural = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
  const int inkHeight = ink.above + ink.below;
  if (lines <= 0) return plan;
  if (lines == 1) {
    plan.pitch = natural;
    if (vcenter || natural > height) {
      // The ink in the middle of the box.
      plan.firstBaseline = top + (height - inkHeight) / 2 + ink.above;
    } else {
      plan.firstBaseline = top + std::max(0, std::min<int>(tm.tmAscent, height - ink.below));
    }
    return plan;
  }
  if (lines * natural <= height) {
    plan.pitch = natural;
    plan.firstBaseline = top + static_cast<int>(tm.tmAscent);
    if (vcenter) plan.firstBaseline += (height - lines * natural) / 2;
    return plan;
  }
  // Closer than the face's line height: the ink of every line inside the
  // box, and a pixel at least between one line's ink and the next.
  const int room = height - inkHeight;
  const int pitch = room / (lines - 1);
  if (pitch >= inkHeight + 1) {
    plan.pitch = std::min(natural, pitch);
    const int used = (lines - 1) * plan.pitch + inkHeight;
    plan.firstBaseline = top + (height - used) / 2 + ink.above;
    return plan;
  }
  // Too many lines for the box: the last line whole at the bottom, the
  // lines before it separate above it, the first of them cut at the top.
  plan.pitch = inkHeight + 1;
  const int lastBaseline = top + height - ink.below;
  plan.firstBaseline = lastBaseline - (lines - 1) * plan.pitch;
  plan.cut = true;
  return plan;
}

LinePlan StackLines(const std::vector<Ink>& inks, int top, int height, int natural) {
  LinePlan plan;
  const int n = static_cast<int>(inks.size());
  if (n == 0) return plan;
  int sum = 0;
  for (const Ink& ink : inks) sum += ink.above + ink.below;
  if (n == 1 || sum + (n - 1) <= height) {
    // The room between the lines' ink shared out, up to the face's own
    // spacing, and the lines in the middle of the box.
    int gap = n > 1 ? (height - sum) / (n - 1) : 0;
    if (n > 1) gap = std::max(1, std::min(gap, natural - sum / n));
    const int used = sum + gap * (n - 1);
    int y = top + (height - used) / 2;
    for (const Ink& ink : inks) {
      plan.baselines.push_back(y + ink.above);
      y += ink.above + ink.below + gap;
    }
  } else {
    // The last line whole at the bottom, each line before it a pixel above
    // the next; the first ones run out at the top.
    plan.cut = true;
    plan.baselines.resize(static_cast<size_t>(n));
    int bottom = top + height;
    for (int i = n - 1; i >= 0; --i) {
      const Ink& ink = inks[static_cast<size_t>(i)];
      plan.baselines[static_cast<size_t>(i)] = bottom - ink.below;
      bottom -= ink.above + ink.below + 1;
    }
  }
  plan.firstBaseline = plan.baselines.front();
  plan.pitch = n > 1 ? plan.baselines[1] - plan.baselines[0] : natural;
  return plan;
}

std::vector<std::wstring> WrapLines(HDC dc, const std::wstring& text, int width, bool wrap) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(L'\n', start);
    std::wstring para = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!para.empty() && para.back() == L'\r') para.pop_back();
    if (!wrap || para.empty() || width <= 0) {
      lines.push_back(para);
    } else {
      size_t at = 0;
      while (at < para.size()) {
        int fit = 0;
        SIZE size;
        GetTextExtentExPointW(dc, para.c_str() + at, static_cast<int>(para.size() - at), width, &fit, nullptr,
                              &size);
        size_t take = std::max<size_t>(1, static_cast<size_t>(fit));
        if (at + take < para.size()) {
          const wchar_t next = para[at + take];
          const bool latinWord = next < 0x2E80 && para[at + take - 1] < 0x2E80 && !Blank(next);
          const size_t space = para.find_last_of(L" \t", at + take);
          if (latinWord && space != std::wstring::npos && space > at) {
            // Between words where the line has a space.
            take = space + 1 - at;
          } else {
            // A closing mark goes down with the character before it, and an
            // opening one with the character after it.
            size_t cut = take;
            while (cut > 1 && (ClosesLine(para[at + cut]) || OpensLine(para[at + cut - 1]))) --cut;
            if (cut > 1 || (!ClosesLine(para[at + cut]) && !OpensLine(para[at + cut - 1]))) take = cut;
          }
        }
        std::wstring line = para.substr(at, take);
        at += take;
        if (at < para.size()) {
          while (!line.empty() && (line.back() == L' ' || line.back() == L'\t')) line.pop_back();
        }
        lines.push_back(line);
      }
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return lines;
}

FittedText FitText(HDC dc, HFONT font, const std::wstring& text, const RECT& box, bool wrap, bool vcenter,
                   bool shrink) {
  FittedText fit;
  fit.font = font;
  const int width = box.right - box.left, height = box.bottom - box.top;
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  HGDIOBJ old = SelectObject(dc, font);
  while (true) {
    fit.lines = WrapLines(dc, text, width, wrap);
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    fit.ink = InkOf(dc, fit.lines);
    fit.plan = PlanLines(static_cast<int>(fit.lines.size()), box.top, height, tm, fit.ink, vcenter);
    const int natural = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
    if (fit.lines.size() > 1 && fit.plan.pitch != natural) {
      // Closer than the face's lines: each line by its own ink, so that a
      // line of digits takes less room than one with brackets.
      std::vector<Ink> inks;
      for (const std::wstring& line : fit.lines) inks.push_back(InkOf(dc, {line}));
      fit.plan = StackLines(inks, box.top, height, natural);
    }
    if (fit.plan.baselines.empty()) {
      for (size_t i = 0; i < fit.lines.size(); ++i) {
        fit.plan.baselines.push_back(fit.plan.firstBaseline + static_cast<int>(i) * fit.plan.pitch);
      }
    }
    if (lf.lfHeight >= -6 || fit.lines.empty()) break;
    if (fit.lines.size() > 1) {
      if (!fit.plan.cut || !shrink) break;
    } else {
      SIZE size{};
      GetTextExtentPoint32W(dc, fit.lines[0].c_str(), static_cast<int>(fit.lines[0].size()), &size);
      if (size.cx <= width && fit.ink.above + fit.ink.below <= height) break;
    }
    ++lf.lfHeight;
    HFONT smaller = CreateFontIndirectW(&lf);
    SelectObject(dc, smaller);
    if (fit.font != font) DeleteObject(fit.font);
    fit.font = smaller;
  }
  SelectObject(dc, old);
  return fit;
}

}  // namespace tk::win32
