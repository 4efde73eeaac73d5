#include "toolkit/common/exit_routine.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "toolkit/toolkit.h"

namespace tk {

namespace {

// Made once and never destroyed, so that it is still there for the atexit
// routine whatever the order of static destruction.
std::function<void()>& Routine() {
  static auto* routine = new std::function<void()>();
  return *routine;
}
bool gExitRoutineRan = false;

void RunAtExit() { common::RunExitRoutineOnce(); }

}  // namespace

void common::RunExitRoutineOnce() {
  if (gExitRoutineRan || !Routine()) return;
  gExitRoutineRan = true;
  Routine()();
}

void SetExitRoutine(std::function<void()> routine) {
  static bool registered = false;
  Routine() = std::move(routine);
  gExitRoutineRan = false;
  if (!registered) {
    registered = true;
    std::atexit(&RunAtExit);
  }
}

}  // namespace tk
