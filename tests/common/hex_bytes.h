#pragma once
// Hex dump such as "B4 ED CE F3", for byte-exact test messages.
#include <cstdio>
#include <string>
#include <string_view>

inline std::string HexBytes(std::string_view bytes) {
  std::string out;
  char piece[4];
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    std::snprintf(piece, sizeof piece, "%02X", c);
    out += piece;
  }
  return out;
}
