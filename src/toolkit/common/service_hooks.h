#pragma once
// The services behind MessageBox, Beep and Sleep. Each backend has the
// system's own; a harness that drives the windows (the tests' toolkit
// support) may put others in their place, which the backends then call
// instead. The program itself never does.
#include <functional>
#include <optional>
#include <string>

namespace tk::common {

struct ServiceStandIns {
  std::function<void(const std::string& gbkText, int kind, const std::string& gbkTitle)> messageBox;
  std::function<void()> beep;
  std::optional<int> sleepMilliseconds;  // what every Sleep waits instead
  std::function<void(int asked)> sleepAsked;  // told of every Sleep before it waits
};

// Lives until the process ends: exit routines may still show a box.
ServiceStandIns& StandIns();

// True when a stand-in took the message box: it was not shown.
bool MessageBoxHooked(const std::string& gbkText, int kind, const std::string& gbkTitle);
// True when a stand-in took the beep.
bool BeepHooked();
// The milliseconds Sleep waits: the stand-in's, or else `asked`. Tells
// sleepAsked first.
int SleepMilliseconds(int asked);

}  // namespace tk::common
