/*
 * Converts UTF-8 to GBK, but copies text that is entirely ASCII without calling the codec.
 */
#include "core/gbk.h"

std::string Gbk(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8) ascii = ascii && c < 0x80;
  if (ascii) return std::string(utf8);
  return GbkFromUtf8(utf8);
}
