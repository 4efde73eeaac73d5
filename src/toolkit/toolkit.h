#pragma once
// The program's whole interface to the window toolkit. Windows are built from
// layout tables (layout.h) and their controls are addressed by window name
// and control name. Every text that crosses this interface is a GBK byte
// string, except the design-time texts of the tables. This header includes no
// window system's header, so the page handlers built on it stay free of any,
// and each backend (qt/, win32/) implements the same operations.
//
// Its vocabulary is the program's own, taken from Windows: key codes are
// Windows' virtual-key codes (0x41 'A', 0x70 F1, ...), the modifiers a
// sum of Ctrl 1, Shift 2 and Alt 4, and the kinds of message box Windows'
// icon flags, 16 for an error and 64 for information. A backend on another
// system translates its own codes to these.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/layout.h"

namespace tk {

// ----- program frame --------------------------------------------------------

// Initialises the toolkit (once, before any window); it may take its own
// options out of argc/argv.
void Initialise(int& argc, char** argv);

// Creates a window from its table and shows it centred on the screen.
void CreateWindow(const WindowSpec& layout);

// CreateWindow in two steps: BuildWindow creates the window and its controls
// without showing it (handlers can be bound and start-up steps run first, so
// that an error box at start-up appears without the window behind it);
// ShowWindow shows it centred on the screen with the focus on its first
// control that takes the focus.
void BuildWindow(const WindowSpec& layout);
void ShowWindow(const char* window);

// True while a window of that name exists.
bool WindowExists(const char* window);

// Runs the event loop until the last window of the program has closed.
// Returns 0.
int RunEventLoop();

// After the event loop: destroys what is left of the windows and the
// toolkit's own application object.
void Finalise();

// Opens a window modally: creates it, calls `setup` (bind its handlers),
// shows it centred, disables the program's other windows and returns only
// after the window has been destroyed.
void OpenModal(const WindowSpec& layout, const std::function<void()>& setup);

// Destroys the window once the running handler has returned.
void CloseWindow(const char* window);

// ----- properties ----------------------------------------------------------

// Reading back what the program wrote gives exactly the bytes written, as
// long as the user has not changed the text since. Multi-line edit boxes
// hold their line breaks as "\r\n". Writing a combo box's text selects the
// item with that text (or none) and raises no event.
std::string GetText(const char* window, const char* control);
void SetText(const char* window, const char* control, const std::string& gbk);
bool IsEnabled(const char* window, const char* control);
void SetEnabled(const char* window, const char* control, bool enabled);
int GetPosition(const char* window, const char* control);  // progress bar 0..100
void SetPosition(const char* window, const char* control, int position);
std::string GetTag(const char* window, const char* control);  // GBK
void SetFocus(const char* window, const char* control);

// Combo boxes. Selection is 0-based; -1 is none.
int ComboCount(const char* window, const char* control);
int ComboInsert(const char* window, const char* control, int index, const std::string& gbk);
void ComboClear(const char* window, const char* control);
int GetSelection(const char* window, const char* control);
// Selecting an item raises the list-item-selected event, as the user's
// choice does; an index outside the list clears the selection and raises
// nothing. ComboInsert and ComboClear raise nothing, and inserting into an
// empty box leaves it without a selection.
void SetSelection(const char* window, const char* control, int index);

// ----- events ---------------------------------------------------------------

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int key, int modifiers)>;
// Answer: std::nullopt lets the character through, 0 discards it, any other
// value replaces it.
using CharHandler = std::function<std::optional<int>(int character)>;

void OnClick(const char* window, const char* control, Handler handler);
void OnKeyDown(const char* window, const char* control, KeyHandler handler);
void OnChar(const char* window, const char* control, CharHandler handler);
// Raised by typing and by SetText alike (when the text changes).
void OnTextChanged(const char* window, const char* control, Handler handler);
void OnListSelected(const char* window, const char* control, Handler handler);
// A right click on the control (a label too). The handler runs with the
// control as the event source.
void OnContextMenu(const char* window, const char* control, Handler handler);

// From now on the source's click and key-down events run the target's
// handlers. Done only when both controls exist and are of the same kind.
void Redirect(const char* window, const char* source, const char* target);

// Inside a handler: the name of the control the user acted on (also under
// redirection); "" outside a handler.
std::string EventSource();

// ----- services -------------------------------------------------------------

constexpr int kErrorIcon = 16;        // Windows' MB_ICONERROR
constexpr int kInformationIcon = 64;  // Windows' MB_ICONINFORMATION

// Modal message box with one OK button and no owner; returns when dismissed.
void MessageBox(const std::string& gbkText, int kind, const std::string& gbkTitle);
void Beep();
void Sleep(int milliseconds);  // negative counts as 0
void PumpEvents();
// A pop-up menu of `items` (GBK): inside a context-menu handler at the point
// of the right click, elsewhere (from the keyboard) at the control's lower
// left corner. Returns when the menu has closed: the index of the chosen item,
// -1 when none was chosen.
int PopupMenu(const char* window, const char* control, const std::vector<std::string>& items);

// The system clipboard's text as GBK ("" when it holds no text; characters
// without a GBK form become "?"), and writing a text to it. Texts cross with
// "\r\n" line breaks; the clipboard holds the system's own.
std::string GetClipboardText();
void SetClipboardText(const std::string& gbk);

// Runs `work` on a thread of its own and returns when it has ended. Until
// then the program's windows go on painting and answering the system (a
// window is never taken for hung), show the wait cursor and take no input:
// no clicks, keys or closing. `work` touches no window.
void RunInBackground(const std::function<void()>& work);
// Hands a link ("mailto:..." or a web address) to the desktop.
void OpenUrl(const std::string& url);

// Ends the process at once with the given exit code after running the exit
// routine registered with SetExitRoutine.
[[noreturn]] void EndProgram(int code);
void SetExitRoutine(std::function<void()> routine);

}  // namespace tk
