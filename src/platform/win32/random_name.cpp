/*
 * Fills twelve bytes from the system's preferred generator and writes each as two lowercase hex
 * digits, giving 24; empty when generation fails.
 */
#include "platform/win32/random_name.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <bcrypt.h>

std::wstring RandomHex() {
  unsigned char random[12];
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return {};
  std::wstring hex;
  for (unsigned char byte : random) {
    // High nibble first: byte 167 gives 167>>4 = 10, so "a", then 167&15 = 7, so "7".
    hex += L"0123456789abcdef"[byte >> 4];
    hex += L"0123456789abcdef"[byte & 15];
  }
  return hex;
}
