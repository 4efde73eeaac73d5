/*
 * Turns the calculator's display text into clipboard text, and clipboard text into keypad input,
 * and maps the clipboard keys. ResultToCopy and DisplayToCopy read the display split at "\r\n".
 * PastedNumber checks a pasted text, and PasteNumber feeds its characters one at a time to
 * EnterOperand, so a paste goes through the same state changes as typing.
 */
#include "calc/clipboard.h"

#include "core/gbk.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The display's lines as DisplayLine counts them.
TextList Lines(std::string_view display) { return SplitText(display, "\r\n"); }

}  // namespace

std::optional<Text> ResultToCopy(std::string_view display) {
  const TextList lines = Lines(display);
  const Text last = lines.empty() ? Text() : lines.back();
  // The marks are converted to GBK once, on the first call, and compared with the display's GBK
  // bytes.
  static const Text equals = Gbk("﹦"), approximately = Gbk("≈"), error = Gbk("错误");
  // An empty display gives an empty last line, which counts as no number, as does the error text.
  if (last.empty() || last == error) return std::nullopt;
  // Line 3 opens with its result mark; line 2 holds the operand in brackets
  // after the operator or function name.
  for (const Text& mark : {equals, approximately}) {
    if (last.starts_with(mark)) return last.substr(mark.size());
  }
  const int open = FindText(last, "(");
  if (open > 0 && last.ends_with(")")) return last.substr(open, last.size() - open - 1);
  return last;
}

Text DisplayToCopy(std::string_view display) {
  const TextList lines = Lines(display);
  Text all;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) all += "\r\n";
    all += lines[i];
  }
  return all;
}

std::optional<Text> PastedNumber(std::string_view text) {
  // Trims blanks at both ends, so " 12.5\r\n" becomes "12.5".
  std::size_t first = 0, end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  const std::string_view number = text.substr(first, end - first);
  int digits = 0, points = 0;
  for (char ch : number) {
    if (IsDigit(ch)) ++digits;
    else if (ch == '.') ++points;
    else return std::nullopt;
  }
  // A lone "." has no digit and "1.2.3" has two points, so both are refused, as is an empty or
  // all-blank text.
  if (digits == 0 || points > 1) return std::nullopt;
  return Text(number);
}

bool PasteNumber(CalcState& state, Text& display, std::string_view text, int piDigits) {
  const std::optional<Text> number = PastedNumber(text);
  if (!number) return false;
  for (char ch : *number) EnterOperand(state, display, std::string_view(&ch, 1), piDigits);
  return true;
}

ClipboardKey ClipboardKeyOf(int key, int modifiers) {
  constexpr int kInsert = 45, kMenu = 93, kCtrl = 1, kShift = 2;
  // Modifiers must match exactly, so Ctrl+Shift+Insert gives None.
  if (key == kInsert && modifiers == kCtrl) return ClipboardKey::CopyResult;
  if (key == kInsert && modifiers == kShift) return ClipboardKey::Paste;
  if (key == kMenu && modifiers == 0) return ClipboardKey::Menu;
  return ClipboardKey::None;
}
