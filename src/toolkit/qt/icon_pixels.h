#pragma once
// The program's window icon in the sizes a window shows it (title bar, task
// switcher, the About window's picture), as 32-bit ARGB pixels made at build
// time from resources/icon-*.png.
#include <cstdint>

namespace tk::detail {

struct IconPixels {
  int size;                     // width and height
  const std::uint32_t* pixels;  // size * size, row by row, 0xAARRGGBB
};

extern const IconPixels kWindowIcons[];
extern const int kWindowIconCount;

}  // namespace tk::detail
