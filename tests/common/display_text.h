#pragma once
// A display text on one line, readable in a failure message: UTF-8, with its
// line breaks spelled "\r" and "\n".
#include <string>

#include "core/gbk.h"

inline std::string DisplayForMessage(const std::string& gbk) {
  std::string out;
  for (char ch : Utf8FromGbk(gbk)) {
    if (ch == '\r') out += "\\r";
    else if (ch == '\n') out += "\\n";
    else out += ch;
  }
  return out;
}
