#include "toolkit/common/exit_routine.h"

#include <cstdlib>

#include "toolkit/toolkit.h"

namespace tk {

namespace {

// Plain values, so they are still there for atexit routines.
void (*gExitRoutine)() = nullptr;
bool gExitRoutineRan = false;

void RunAtExit() { common::RunExitRoutineOnce(); }

}  // namespace

void common::RunExitRoutineOnce() {
  if (gExitRoutineRan || !gExitRoutine) return;
  gExitRoutineRan = true;
  gExitRoutine();
}

void SetExitRoutine(void (*routine)()) {
  static bool registered = false;
  gExitRoutine = routine;
  gExitRoutineRan = false;
  if (!registered) {
    registered = true;
    std::atexit(&RunAtExit);
  }
}

}  // namespace tk
