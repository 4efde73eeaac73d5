#pragma once
// The test hooks of test_hooks.h as the backends' services consult them.
#include <string>

namespace tk::common {

// True when a test's hook took the message box: it is recorded, not shown.
bool MessageBoxHooked(const std::string& gbkText, int kind, const std::string& gbkTitle);
// True when a test's hook took the beep.
bool BeepHooked();
// The milliseconds Sleep waits: the test's override, or else `asked`.
int SleepMilliseconds(int asked);

}  // namespace tk::common
