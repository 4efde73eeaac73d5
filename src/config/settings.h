#pragma once
// The program's settings: read from config.ini at start-up, changed by the
// settings page, and read by the calculator at each use. One Settings is
// made by the program and handed to the pages that need it.
#include <cstdint>
#include <string>

struct Settings {
  std::string ConfigText;      // the whole GBK text of config.ini
  std::int32_t RoundDigits = 0;  // decimal places of the approximate result
  std::int32_t PiDigits = 0;     // decimal places of pi put in by the pi key
  // The config.ini ConfigText was read from; a save writes back to it.
  std::string path;
};
