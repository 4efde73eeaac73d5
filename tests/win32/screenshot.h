#pragma once
// Pictures of what a window shows on the screen, as PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "support/toolkit_win32.h"

namespace win32test {

// Saves the window's screen area (frame included) to `path`; false on
// failure. Uncompressed PNG: no image library needed.
bool SaveScreenshot(HWND window, const std::string& path);

// The pixels of a window's client area as the screen shows them, row by
// row, 0xRRGGBB.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Pixels Capture(HWND window);

}  // namespace win32test
