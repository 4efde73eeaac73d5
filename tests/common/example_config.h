#pragma once
// The example config.ini the tests share: two unit types with three units
// each. As a file it is GBK with CR LF between lines and nothing after the
// end marker.
#include <string>
#include <string_view>
#include <vector>

#include "common/example_config_text.h"
#include "core/gbk.h"

// The lines of tests/common/example_config.ini.in, the file the process
// tests (tests/process/qhproc.py) write out too.
inline const std::vector<std::string>& ExampleConfigLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> read;
    std::string_view text = kExampleConfigText;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      read.emplace_back(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return read;
  }();
  return lines;
}

// A config.ini text from UTF-8 lines: GBK, CR LF between lines, nothing after
// the last one.
inline std::string ConfigFromLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += Gbk(lines[i]);
  }
  return text;
}

inline std::string ExampleConfig() { return ConfigFromLines(ExampleConfigLines()); }
