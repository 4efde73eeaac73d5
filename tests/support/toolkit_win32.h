#pragma once
// The Win32 side of the toolkit, for window tests that drive the real
// controls with messages. Program code uses toolkit.h.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#undef CreateWindow
#undef MessageBox
#undef FindWindow

namespace tk {

// The top-level window of an open window; nullptr when there is none.
HWND WindowHandle(const char* window);
// The native control of a control; nullptr when absent.
HWND ControlHandle(const char* window, const char* control);
// The name of the window's control whose native control is `handle`; ""
// when none is.
std::string ControlNameOf(const char* window, HWND handle);
// The tab control of a window; nullptr when it has none.
HWND TabHandle(const char* window);

}  // namespace tk
