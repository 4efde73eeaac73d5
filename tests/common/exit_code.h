#pragma once
// Exit code -1, as the parent of a death test sees it: a POSIX parent gets
// only the low byte (255), a Windows parent the whole 32-bit value.
#include <gtest/gtest.h>

inline ::testing::ExitedWithCode ExitedWithMinusOne() {
#ifdef _WIN32
  return ::testing::ExitedWithCode(-1);
#else
  return ::testing::ExitedWithCode(255);
#endif
}
