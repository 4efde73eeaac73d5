// The calculator's clipboard on the real MainWindow of the Win32 backend:
// the display's menu by a right click and by the Menu key, Ctrl+Insert and
// Shift+Insert on a focused keypad button, with the system clipboard
// (CF_UNICODETEXT) read and written as another program would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/keypad_page.h"
#include "common/program_state.h"
#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "win32_handles.h"

using ui::Key;
using ui::kMain;
using ui::Pump;

namespace {

using ui::ProgramTest;

const char* const kDisplay = "数据显示框";

std::string Display() { return tk::GetText(kMain, kDisplay); }

std::wstring Wide(const std::string& utf8) {
  std::wstring out(utf8.size() + 1, L'\0');
  out.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                 static_cast<int>(out.size())));
  return out;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void SetClipboard(const std::wstring& text) { ui::PutOnClipboard(win32test::Utf8(text)); }

// Brings the calculator into the state after `keys` (the engine's key
// tokens: digit runs, the operator and function symbols).
void Reach(const std::string& keys) {
  Text display = Display();
  ClearAll(qhtest::TestProgram().keypad.KeypadState, display);
  size_t at = 0;
  while (at < keys.size()) {
    size_t end = keys.find(' ', at);
    if (end == std::string::npos) end = keys.size();
    const std::string token = keys.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    if (token.find_first_not_of("0123456789.") == std::string::npos) {
      for (char ch : token) EnterOperand(qhtest::TestProgram().keypad.KeypadState, display, std::string(1, ch), qhtest::TestProgram().settings.PiDigits);
    } else if (token == "﹦" || token == "≈") {
      ApplyFunctionKey(qhtest::TestProgram().keypad.KeypadState, display, Gbk(" " + token), qhtest::TestProgram().settings.RoundDigits);
    } else {
      ApplyBinaryOperator(qhtest::TestProgram().keypad.KeypadState, display, Gbk(" " + token));
    }
  }
  tk::SetText(kMain, kDisplay, display);
}

// The menu's item texts, and the item the timer below picks.
std::vector<std::wstring> gSeen;
int gChoose = 0;
POINT gMenuAt{};  // the menu's top-left corner on the screen

// Inside the menu's own loop: once the pop-up menu shows, the user goes
// down to the item and presses Enter.
void CALLBACK PickFromMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  RECT r;
  GetWindowRect(popup, &r);
  gMenuAt = POINT{r.left, r.top};
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    gSeen.push_back(text);
  }
  for (int i = 0; i <= gChoose; ++i) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// Runs `open`, which opens the display's menu, choosing item `choose`.
template <typename Open>
std::vector<std::wstring> ChooseFromMenu(int choose, Open open) {
  gSeen.clear();
  gChoose = choose;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PickFromMenu);
  open();
  KillTimer(nullptr, timer);
  return gSeen;
}

// A right click in the middle of the display, as the mouse sends it.
std::vector<std::wstring> RightClickDisplay(int choose) {
  return ChooseFromMenu(choose, [] {
    HWND h = tk::ControlHandle(kMain, kDisplay);
    RECT r;
    GetClientRect(h, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(h, WM_RBUTTONUP, 0, at);
    Pump();
  });
}

const std::vector<std::wstring> kItems = {L"复制结果", L"复制全部", L"粘贴"};
enum { kCopyResult = 0, kCopyAll = 1, kPaste = 2 };

TEST_F(ProgramTest, CopyFromTheDisplaysMenu) {
  struct Row {
    const char* keys;
    const char* result;
    const char* all;  // with Windows' line breaks
  } rows[] = {
      {"152415765.28", "152415765.28", "152415765.28"},
      {"12 × 3.5", "3.5", "12\r\n ×(3.5)"},
      {"12 ÷ 5 ﹦", "2.4", "12\r\n ÷(5)\r\n﹦2.4"},
      {"1 ÷ 3 ≈", "0.33", "1\r\n ÷(3)\r\n≈0.33"},
      {"1000000 × 1000000000 ﹦", "1e+015", "1000000\r\n ×(1000000000)\r\n﹦1e+015"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("keys \"") + row.keys + "\"");
    Reach(row.keys);
    const std::string shown = Display();
    EXPECT_EQ(RightClickDisplay(kCopyResult), kItems);
    EXPECT_EQ(ClipboardText(), Wide(row.result));
    EXPECT_EQ(RightClickDisplay(kCopyAll), kItems);
    EXPECT_EQ(ClipboardText(), Wide(row.all));
    EXPECT_EQ(Display(), shown);
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(ProgramTest, CopyingAnErrorBeeps) {
  Reach("1 ÷ 0 ﹦");
  ASSERT_EQ(Display(), Gbk("1\r\n ÷(0)\r\n错误"));
  SetClipboard(L"before");
  RightClickDisplay(kCopyResult);
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_EQ(beeps, 1);
  Key(kMain, "按钮5", VK_INSERT, {.ctrl = true});
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_EQ(beeps, 2);
}

TEST_F(ProgramTest, PasteEntersANumberOrBeeps) {
  struct Row {
    const char* keys;
    const char* clipboard;
    const char* after;  // nullptr: a beep, nothing changed
  } rows[] = {
      {"", " 152415765.28\r\n", "152415765.28"},
      {"12 ×", "3.5", "12\r\n ×(3.5)"},
      {"1.5", "2.5", "1.525"},
      {"12 ÷ 5 ﹦", ".25", "0.25"},
      {"7", "007", "7007"},
      {"12", "-3", nullptr},
      {"12", "1 2", nullptr},
      {"12", "", nullptr},
      {"12", "１２", nullptr},
      {"12 ÷ 5 ﹦", "abc", nullptr},
  };
  for (const Row& row : rows) {
    for (bool byMenu : {false, true}) {
      SCOPED_TRACE(std::string("keys \"") + row.keys + "\", clipboard \"" + row.clipboard +
                   (byMenu ? "\" by the menu" : "\" by Shift+Insert"));
      Reach(row.keys);
      const std::string before = Display();
      SetClipboard(Wide(row.clipboard));
      beeps = 0;
      if (byMenu) EXPECT_EQ(RightClickDisplay(kPaste), kItems);
      else Key(kMain, "等于按钮", VK_INSERT, {.shift = true});
      if (row.after == nullptr) {
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(Display(), before) << win32test::Readable(Display());
      } else {
        EXPECT_EQ(beeps, 0);
        EXPECT_EQ(Display(), Gbk(row.after)) << win32test::Readable(Display());
      }
      EXPECT_EQ(ClipboardText(), Wide(row.clipboard));
    }
  }
}

// The Menu key on a focused keypad button opens the display's menu, and the
// keyboard goes on at the button afterwards.
TEST_F(ProgramTest, MenuKeyOpensTheDisplaysMenu) {
  Reach("12 ÷ 5 ﹦");
  EXPECT_EQ(ChooseFromMenu(kCopyResult, [] { Key(kMain, "按钮3", VK_APPS); }), kItems);
  EXPECT_EQ(ClipboardText(), L"2.4");
  EXPECT_EQ(GetFocus(), tk::ControlHandle(kMain, "按钮3"));
  Key(kMain, "按钮3", '7');
  EXPECT_EQ(Display(), "7");
}

// Insert alone or with other modifiers, and Ctrl+V, leave the calculator and
// the clipboard alone; Ctrl+C is still the cosine of the key table.
TEST_F(ProgramTest, InsertKeysBesideTheKeyTable) {
  Reach("12 ÷ 5 ﹦");
  SetClipboard(L"9");
  Key(kMain, "乘按钮", VK_INSERT);
  Key(kMain, "乘按钮", VK_INSERT, {.alt = true});
  Key(kMain, "乘按钮", VK_INSERT, {.ctrl = true, .shift = true});
  Key(kMain, "乘按钮", 'V', {.ctrl = true});
  EXPECT_EQ(Display(), Gbk("12\r\n ÷(5)\r\n﹦2.4"));
  EXPECT_EQ(ClipboardText(), L"9");
  Key(kMain, "乘按钮", VK_INSERT, {.ctrl = true});
  EXPECT_EQ(ClipboardText(), L"2.4");
  CalcState engine = qhtest::TestProgram().keypad.KeypadState;
  Text cosine = Display();
  HandleCalculatorKey(engine, cosine, 67, 1, qhtest::TestProgram().settings.RoundDigits, qhtest::TestProgram().settings.PiDigits);
  ASSERT_NE(cosine, Display());
  Key(kMain, "乘按钮", 'C', {.ctrl = true});
  EXPECT_EQ(Display(), cosine);
  EXPECT_EQ(ClipboardText(), L"2.4");
  EXPECT_EQ(beeps, 0);
}

// The toolkit's side: the clipboard crosses as GBK with "\r\n" line
// breaks, which are Windows' own.
TEST_F(ProgramTest, ClipboardCrossesAsGbk) {
  const char* texts[] = {"152415765.28", "12\r\n ×(3.5)\r\n﹦42", "错误", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    tk::SetClipboardText(Gbk(text));
    EXPECT_EQ(ClipboardText(), Wide(text));
    SetClipboard(Wide(text));
    EXPECT_EQ(tk::GetClipboardText(), Gbk(text));
  }
  // Another program's lone line feeds become "\r\n".
  SetClipboard(L"1\r\n2\n3");
  EXPECT_EQ(tk::GetClipboardText(), "1\r\n2\r\n3");
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  EXPECT_EQ(tk::GetClipboardText(), "");
}

// The menu opens where the right click was, with the clicked control as the
// event source; from the keyboard (outside a right click) at the control's
// lower left corner. The display takes the mouse, which passes through
// labels without a menu.
TEST_F(ProgramTest, PopupMenuOpensAtTheClickOrBelowTheControl) {
  HWND display = tk::ControlHandle(kMain, kDisplay);
  std::string source;
  int chosen = -2;
  tk::OnContextMenu(kMain, kDisplay, [&] {
    source = tk::EventSource();
    chosen = tk::PopupMenu(kMain, kDisplay, {Gbk("第一项"), Gbk("第二项"), "3"});
  });
  const auto seen = ChooseFromMenu(1, [&] {
    PostMessageW(display, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
    PostMessageW(display, WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
    Pump();
  });
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"第一项", L"第二项", L"3"}));
  EXPECT_EQ(source, kDisplay);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(tk::EventSource(), "");
  POINT click{20, 10};
  ClientToScreen(display, &click);
  EXPECT_EQ(gMenuAt.x, click.x);
  EXPECT_EQ(gMenuAt.y, click.y);

  ChooseFromMenu(0, [&] { chosen = tk::PopupMenu(kMain, kDisplay, {"a", "b"}); });
  EXPECT_EQ(chosen, 0);
  RECT r;
  GetWindowRect(display, &r);
  EXPECT_EQ(gMenuAt.x, r.left);
  EXPECT_EQ(gMenuAt.y, r.bottom);

  EXPECT_EQ(SendMessageW(display, WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(SendMessageW(tk::ControlHandle(kMain, "标签7"), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  EXPECT_EQ(tk::PopupMenu(kMain, "没有的控件", {"a"}), -1);
}

}  // namespace
