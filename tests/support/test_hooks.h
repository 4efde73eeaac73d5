#pragma once
// Hooks for the test suites: they replace the toolkit's message box, beep and
// sleep with something a test can observe (through the toolkit's service
// stand-ins). The program has none of this.
#include <functional>
#include <optional>
#include <string>

namespace tk {

struct MessageBoxRecord {
  std::string text, title;  // GBK
  int kind = 0;
};
// When set, MessageBox records its call here instead of showing a box.
void SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook);
// When set, Sleep waits this many milliseconds instead of the asked count.
void SetSleepOverride(std::optional<int> milliseconds);
// When set, Beep calls this instead of sounding.
void SetBeepHook(std::function<void()> hook);
// When set, every Sleep tells this the milliseconds asked for, then waits
// (the override's count, when one is set).
void SetSleepHook(std::function<void(int asked)> hook);

}  // namespace tk
