#pragma once
// The Win32 toolkit's own records: one Window per open top-level window, one
// Control per row of its layout table, and the program-wide State. Only the
// files of this folder include this header.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
// toolkit.h has operations of these names; here they are the toolkit's, and
// the system's are called by their wide names.
#undef CreateWindow
#undef MessageBox
#undef FindWindow

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/common/dispatch.h"
#include "toolkit/toolkit.h"

namespace tk::win32 {

struct Window;

struct Control {
  std::string name;  // UTF-8 control name
  ControlSpec design;  // the layout row, kept for placing again at a new DPI
  Window* window = nullptr;
  // A control of a page that has not shown yet has no native window: what
  // the program gives it waits in `unmade` and goes to the native control
  // when the page first shows.
  HWND hwnd = nullptr;
  struct Unmade {
    std::wstring text;   // the window text
    int selection = -1;  // combo boxes
    int position = 0;    // progress bars
    bool enabled = true;
  } unmade;
  HWND nameLabel = nullptr;  // hidden static that names the control for screen readers
  HFONT font = nullptr;      // owned by the window's font list
  std::string tag;           // GBK
  common::Handlers handlers;
  // The bytes the program wrote last, kept while the control still shows
  // that text: reading back gives exactly those bytes even where GBK ->
  // UTF-16 -> GBK would not (a cut double-byte character).
  std::optional<std::string> written;
  std::wstring writtenShown;
  std::vector<std::string> items;  // combo boxes: each item's GBK bytes
  bool hovered = false;            // colour buttons
  bool writing = false;            // the program is setting the text: no event from the control
  wchar_t pendingHighSurrogate = 0;
};

struct Window {
  std::string name;
  WindowSpec design;  // kept for placing again at a new DPI
  HWND hwnd = nullptr;
  HWND tabs = nullptr;
  HWND tooltip = nullptr;
  bool escCloses = false;
  bool modal = false;
  bool shown = false;
  bool closed = false;
  bool destroyed = false;
  int busy = 0;  // handlers of this window running now
  UINT dpi = 96;
  std::map<std::string, std::unique_ptr<Control>> controls;
  std::vector<Control*> order;
  std::vector<HFONT> fonts;
  std::vector<std::wstring> fontKeys;  // face, size and weight of each of `fonts`
  std::set<int> madePages;             // pages whose native controls are made (0: outside the pages)
  std::set<int> fontedPages;           // pages whose controls have their fonts
  HFONT defaultFont = nullptr;
  HFONT tabFont = nullptr;
  HICON bigIcon = nullptr, smallIcon = nullptr, pictureIcon = nullptr;
  // The control that last had the focus on each page, and in the window,
  // so that a page or the window coming back gives the keyboard back to it.
  std::map<int, HWND> pageFocus;
  HWND lastFocus = nullptr;
  HWND pendingFocus = nullptr;  // asked for before the window was shown
  std::vector<HWND> disabledByModal;
};

struct State {
  HINSTANCE instance = nullptr;
  HWND messenger = nullptr;  // message-only window that wakes loops and destroys closed windows
  std::vector<Window*> open;
  std::vector<std::unique_ptr<Window>> all;  // open and closed, until destroyed
  std::unordered_map<HWND, Control*> controlOf;
  bool inMainLoop = false;
  bool quit = false;
  // Where the right click that runs a context-menu handler was made (screen).
  std::optional<POINT> contextMenuAt;
  int background = 0;  // RunInBackground is waiting: wait cursor, no closing
};

State& S();

// ----- text (text.cpp) -------------------------------------------------------
std::wstring WideFromGbk(const std::string& gbk);
std::string GbkFromWide(const std::wstring& text);  // characters without a GBK form become "?"
std::wstring WideFromUtf8(const char* utf8);
// Bytes of one UTF-16 character in GBK: 1 or 2, 0 when it has no GBK form
// (a surrogate, or a character code page 936 lacks).
int GbkBytesOf(wchar_t ch);
int GbkByteCount(const std::wstring& text);  // characters without a form count 0
// The GBK code of one character: the byte below 0x80, lead * 256 + trail.
int GbkCodeOf(wchar_t ch);
// The reverse; 0 when the code is no character.
wchar_t WideFromGbkCode(int code);
std::wstring WindowText(HWND hwnd);

// ----- keys (keys.cpp) ---------------------------------------------------------
struct VirtualKey {
  int code = 0;
  int modifiers = 0;
};
// The key-down report of a WM_KEYDOWN / WM_SYSKEYDOWN; nullopt for Tab.
std::optional<VirtualKey> VirtualKeyFor(WPARAM vk, LPARAM flags);

// ----- lookups and handlers (events.cpp) ---------------------------------------
Window* FindWin(const char* name);
Window* WindowOf(HWND hwnd);  // the record of a top-level window or of one of its controls
Control* FindControl(const char* window, const char* control);
Control* ControlOf(HWND hwnd);
using common::AskCharacter;
using common::DispatchChanged;
using common::DispatchClick;
using common::DispatchContextMenu;
using common::DispatchKey;
using common::DispatchSelected;
// After each handler: a closed window is destroyed once its handlers have
// all returned.
void HandlerReturned(Window& w);

// A function of a system library, loaded at run time (frame.cpp).
FARPROC Function(const wchar_t* module, const char* name);

// ----- windows (window.cpp, frame.cpp) ---------------------------------------------
Window* Build(const WindowSpec& layout, HWND owner);
void Show(Window& w);
void MarkClosed(Window& w);
void ScheduleSweep();
void Sweep();
void DestroyAll();
void ShowPage(Window& w, int index);
// The native controls of a page (1..n), made on its first showing or when
// the program needs one of them as a native window before that.
void MakePage(Window& w, int page);
// The control's native window, its page's controls made first if need be.
HWND MadeHandle(Control& c);
// Keys the program's windows handle before any control: Tab, Shift+Tab and
// Esc. True when the message has been used.
bool PreTranslate(MSG& msg);
void PumpPending();

// ----- controls (controls.cpp) -------------------------------------------------------
// The native control of a layout row, with what the program has given it
// so far (its `unmade` state).
void CreateControl(Window& w, Control& c);
void PlaceControl(Window& w, Control& c);
void PlaceControls(Window& w);  // positions, sizes and fonts for the window's DPI
void FontPage(Window& w, int page);  // a page's fonts, on its first showing
int Scale(const Window& w, int pixels);
HFONT MakeFont(Window& w, const Font& font);
COLORREF Colour(const Rgb& rgb);

// ----- painting (paint.cpp) ------------------------------------------------------------
void PaintLabel(Control& c, HDC dc, const RECT& r);
void DrawColourButton(Control& c, const DRAWITEMSTRUCT& item);
void PaintHyperlink(Control& c, HDC dc, const RECT& r);
void PaintProgressBar(Control& c, HDC dc, const RECT& r);
void DrawComboItem(Control& c, const DRAWITEMSTRUCT& item);
int LineHeightOf(HFONT font);  // the face's line height in pixels
// The text as drawn: small form variants as their full-width forms.
std::wstring DrawnText(std::wstring text);
// NM_CUSTOMDRAW of a list: cells with small forms drawn full size.
LRESULT DrawListCell(Control& c, NMLVCUSTOMDRAW& draw);

// ----- text placement (text_fit.cpp) ---------------------------------------------
// How far the ink of a text reaches above and below its baseline in the
// device context's font.
struct Ink {
  int above = 0;
  int below = 0;
};
Ink InkOf(HDC dc, const std::vector<std::wstring>& lines);
// Baselines of `lines` lines in a box `height` high from `top`: the face's
// own line height where it fits, closer lines where not (never overlapping
// ink); where even that does not fit, the last line stays whole.
struct LinePlan {
  int firstBaseline = 0;
  int pitch = 0;
  bool cut = false;  // the first lines run out of the box at the top
  std::vector<int> baselines;  // each line's, where the lines are not evenly spaced
};
LinePlan PlanLines(int lines, int top, int height, const TEXTMETRICW& tm, const Ink& ink, bool vcenter);
// Lines closer than the face's line height, each placed by its own ink.
LinePlan StackLines(const std::vector<Ink>& inks, int top, int height, int natural);
// A text's own lines, each cut into lines no wider than `width` where
// `wrap`: between words where the line has a space, anywhere in a run of
// Chinese but never before a closing mark nor after an opening one.
std::vector<std::wstring> WrapLines(HDC dc, const std::wstring& text, int width, bool wrap);
// A text placed in `box`: wrapped, its lines planned by the ink. A single
// line wider or taller than the box, and where `shrink` lines that cannot
// all fit, are drawn with the font a pixel smaller at a time until they
// fit; `font` is then a new font the caller deletes.
struct FittedText {
  std::vector<std::wstring> lines;
  LinePlan plan;
  Ink ink;
  HFONT font = nullptr;
};
FittedText FitText(HDC dc, HFONT font, const std::wstring& text, const RECT& box, bool wrap, bool vcenter,
                   bool shrink);

// ----- edit boxes (edit.cpp) ---------------------------------------------------------
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// ----- text of controls (properties.cpp) ---------------------------------------------
void WriteText(Control& c, const std::string& gbk);
std::string ReadText(const Control& c);

}  // namespace tk::win32
