#pragma once
// Pictures of what a window shows on the screen, as PNG files.
#include <string>

#include "toolkit/win32/toolkit_win32.h"

namespace win32test {

// Saves the window's screen area (frame included) to `path`; false on
// failure. Uncompressed PNG: no image library needed.
bool SaveScreenshot(HWND window, const std::string& path);

}  // namespace win32test
