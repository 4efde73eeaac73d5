#pragma once
// The exit routine registered with SetExitRoutine (toolkit.h) runs once: when
// the program ends through EndProgram, or else when the process exits.

namespace tk::common {

// Runs the registered routine unless it has run already since it was set.
// Each backend's EndProgram calls it before it ends the process.
void RunExitRoutineOnce();

}  // namespace tk::common
