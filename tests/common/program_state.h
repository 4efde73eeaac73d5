#pragma once
// The state a test's MainWindow is bound to, as RunProgram holds it in the
// program: one per test process, made fresh for each window the tests open.
#include "app/app.h"
#include "calc/calculator.h"

namespace qhtest {

inline ProgramState& TestProgram() {
  static ProgramState state;
  return state;
}

// The state of a process that has just started: no settings, the
// calculator idle, the catalogue empty.
inline void ResetTestProgram() {
  ProgramState& state = TestProgram();
  state.settings = Settings{};
  state.keypad.KeypadState = CalcState{};
  CreateCatalogueArrays(state.converter);
}

// MainWindow opened as the program opens it, bound to a fresh state.
inline void OpenFreshMainWindow() {
  ResetTestProgram();
  OpenMainWindow(TestProgram());
}

}  // namespace qhtest
