#include "core/gbk.h"

#include <cstdio>

std::string Gbk(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) ascii = ascii && c < 0x80;
  if (ascii) return std::string(utf8);
  return GbkFromUtf8(utf8);
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  char piece[4];
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    std::snprintf(piece, sizeof piece, "%02X", c);
    out += piece;
  }
  return out;
}
