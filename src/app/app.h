#pragma once
// The life of the process: start-up, the main window, the exit routine.
#include "calc/keypad_page.h"
#include "config/settings.h"
#include "units/converter_page.h"

// Everything the program holds while it runs: made once by RunProgram and
// handed to the pages that need it; no page reaches another's.
struct ProgramState {
  ProgramState() = default;
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Settings settings;
  KeypadPage keypad{settings};
  ConverterPage converter;
};

// The program's entry: initialises the toolkit and the floating-point
// environment, opens MainWindow, runs the event loop and answers the exit
// code, 0 once the window has closed.
int RunProgram(int& argc, char** argv);

// RunProgram's steps before the main window: the toolkit, the
// floating-point environment, the catalogue arrays, the exit routine (which
// releases what `state` holds) and the fatal error box.
void InitialiseProgram(int& argc, char** argv, ProgramState& state);

// Empties the unit catalogue before the start-up steps fill it.
void CreateCatalogueArrays(ConverterPage& converter);
// Releases what the program holds; runs once at the end.
void ReleaseAtExit(ProgramState& state);
// The start-up steps, in their fixed order: LoadSettings, BuildUnitCatalogue,
// WireKeypad.
void OnMainWindowCreated(ProgramState& state);
// Builds MainWindow, binds every page's handlers to its part of `state`,
// runs OnMainWindowCreated and shows the window: all of RunProgram but the
// toolkit set-up and the event loop.
void OpenMainWindow(ProgramState& state);
