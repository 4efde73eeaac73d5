#pragma once
// Driving the program's real windows as a user does, on either toolkit: the
// same suites run against the Qt widgets on Linux and against the native
// controls of the Windows build under Wine. Each action goes to the real
// control through the system's own events (mouse clicks, key-downs, typed
// characters, an input method's text, the clipboard), and each reading
// takes what the control itself shows or tells a screen reader.
//
// Windows and controls are named as in the layout tables. Texts are UTF-8
// here; the toolkit's own GBK texts are read with tk::GetText. Keys are
// Windows' virtual-key codes, as everywhere in the program.
#include <functional>
#include <string>
#include <vector>

namespace ui {

// Starts the toolkit for the test program, as the program starts it.
void Start(int& argc, char** argv);

// Runs every pending event, and those they cause.
void Pump();

// Waits until the window is shown and active (false when it never is).
bool WaitShown(const char* window);
// Closes the window and waits until its controls are gone.
void CloseAndWait(const char* window);

// A left click in the middle of the control.
void Click(const char* window, const char* control);
// A click on a tab of the window's tab control.
void ClickTab(const char* window, int index);
// The index of the page the tab control shows; -1 when there is none.
int ShownPage(const char* window);

struct Mods {
  bool ctrl = false, shift = false, alt = false;
  bool keypad = false;  // the numeric keypad's Enter (the other keypad keys have codes of their own)
};
// Gives the control the focus, then a key-down and key-up of `vk` on it with
// the modifiers held, as a US keyboard sends them.
void Key(const char* window, const char* control, int vk, Mods mods = {});
// Tab (Shift+Tab when `back`) on the control that has the focus.
void TabKey(const char* window, bool back = false);

// Puts the caret of an edit box before its character `position` (UTF-16
// units, as both systems count; -1 puts it at the end).
void PlaceCaret(const char* window, const char* control, int position);
// Characters typed into the control, one key each ("\b" is Backspace, "\r"
// Enter).
void Type(const char* window, const char* control, const std::string& utf8);
// Text an input method hands over, one character at a time.
void InputMethod(const char* window, const char* control, const std::string& utf8);
// `utf8` put on the clipboard, then pasted into the control with Ctrl+V.
void Paste(const char* window, const char* control, const std::string& utf8);
// The user picks item `index` of a drop-down list with the keyboard (Home,
// then Down).
void Choose(const char* window, const char* control, int index);

// What the control shows: an edit box's or label's text, a button's caption,
// a combo box's chosen item; "<no control>" when there is none.
std::string Shown(const char* window, const char* control);
// Item `index` of a combo box's list as it shows it.
std::string ShownItem(const char* window, const char* control, int index);
bool Visible(const char* window, const char* control);
bool Enabled(const char* window, const char* control);
// The name of the control that has the keyboard focus; "" when none of the
// window's controls has it.
std::string Focused(const char* window);
// The window's caption, and its client size in pixels.
std::string Caption(const char* window);
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};
Box ClientSize(const char* window);
// The control's place in its window's client area.
Box Place(const char* window, const char* control);
// The tab titles of the window's tab control.
std::string TabTitle(const char* window, int index);

// What a screen reader reads as the control's name (line breaks as "\n").
std::string AccessibleName(const char* window, const char* control);

// The system clipboard's text as the system holds it (UTF-8), and text put
// on it as another program does; ClearClipboard empties it.
std::string ClipboardText();
void PutOnClipboard(const std::string& utf8);
void ClearClipboard();
// `text` with its "\r\n" line breaks as the system's clipboard holds them
// ("\n" on Linux).
std::string WithSystemLineBreaks(std::string text);

// A right click on the control, at (x, y) of it; at its middle when x < 0.
void RightClick(const char* window, const char* control, int x = -1, int y = -1);
// The control's place on the screen.
Box ScreenPlace(const char* window, const char* control);

// What a pop-up menu showed: its items and its top-left corner on the
// screen; `shown` false when no menu opened.
struct Menu {
  bool shown = false;
  std::vector<std::string> items;
  int left = 0, top = 0;
};
// Runs `open`, which opens a pop-up menu and returns when it has closed;
// once the menu shows, the user picks item `index` with the keyboard, or
// presses Esc when `index` is -1.
Menu ChooseFromMenu(int index, const std::function<void()>& open);

// Saves a picture of the window as it shows now to `file` (PNG); false on
// failure.
bool Screenshot(const char* window, const std::string& file);

// Clicks the control and runs `inside` from the modal window's own event
// loop once `modal` is open. A modal window `inside` leaves open is closed
// as with its close box; the click returns when it has closed.
void ClickIntoModal(const char* window, const char* control, const char* modal, std::function<void()> inside);

// ----- The dialogs and the toolkit's windows: keys as the system routes
// them, the frame of a window, list views, pictures and pointers ---------

// A key-down and key-up as the system delivers them to the window: to its
// control that has the keyboard focus (to the window itself when none has
// it); a window that a modal window blocks gets nothing.
void KeyToWindow(const char* window, int vk, Mods mods = {});
// A click on the close box of the window's title bar.
void ClickCloseBox(const char* window);

// The frame of a top-level window as the system draws and treats it.
struct Frame {
  bool minimizeBox = false, maximizeBox = false, closeBox = false;
  bool resizable = false;
  bool takesInput = false;  // false while a modal window blocks it
  Box outer;                // the window with its frame, on the screen
};
Frame FrameOf(const char* window);
// True when `window` is owned by `owner`: it stands above it and takes no
// taskbar button of its own.
bool OwnedBy(const char* window, const char* owner);
// The screen's work area (the screen without the taskbar).
Box WorkArea();

// A list view's columns (title and width in pixels) and its rows, cell by
// cell, as it shows them.
struct Column {
  std::string title;
  int width = 0;
  bool operator==(const Column&) const = default;
};
std::vector<Column> ListColumns(const char* window, const char* control);
std::vector<std::vector<std::string>> ListRows(const char* window, const char* control);
// The size of the picture a picture box shows (0 x 0 when it shows none).
Box PictureSize(const char* window, const char* control);
// True when the mouse pointer turns into the pointing hand over the control.
bool ShowsHandPointer(const char* window, const char* control);
// The position a progress bar shows (0..100).
int ShownPosition(const char* window, const char* control);

// ----- Links handed to the desktop ------------------------------------------

// From here to StopCatchingLinks, a link the program hands to the desktop is
// caught instead of opened; NextCaughtLink waits for the next one to arrive
// and answers it.
void CatchLinks();
std::string NextCaughtLink();
void StopCatchingLinks();

}  // namespace ui

// ----- the window's design as it shows ------------------------------------

namespace ui {

enum class ControlKind { None, Label, Edit, MultiLineEdit, Combo, Button, ColourButton, ProgressBar, Other };
ControlKind KindOf(const char* window, const char* control);
// The tooltip the control shows when the mouse rests on it; "" for none.
std::string Tooltip(const char* window, const char* control);
// Tab `index` of the window's tab strip, in the window's client area.
Box TabPlace(const char* window, int index);
// The window's client area as the screen shows it, 0xRRGGBB row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned> rgb;
  unsigned At(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
Picture Capture(const char* window);
// The mouse comes to rest on the control (`inside`) or leaves it.
void Hover(const char* window, const char* control, bool inside);

}  // namespace ui

namespace ui {

// Picking from a drop-down list with the mouse, for the converter's lists:
// F4 opens the list of the combo box, a click on item `index` picks it (the
// item already chosen too). (A list opened by a click ignores a second click
// that comes within a double-click's time.)
void PickItem(const char* window, const char* control, int index);

// Held keys and keys at the window itself, for the keyboard on the keypad:
// the control gets the focus, then the key goes down once, repeats
// `repeats` times as the system repeats a held key, and comes up.
// KeyToWindowItself sends a key-down and key-up to the window itself, not
// to its control that has the focus.
void HoldKey(const char* window, const char* control, int vk, int repeats);
void KeyToWindowItself(const char* window, int vk);

// Watching a progress bar, for the name score's count-up: `moved` runs each
// time the bar's position changes, right after the change and before the
// program goes on; nullptr stops the watching.
void WatchPosition(const char* window, const char* control, std::function<void(int position)> moved);

}  // namespace ui
