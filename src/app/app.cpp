#include "app/app.h"

#include <cfenv>
#include <string>

#include "app/main_window.h"
#include "calc/keypad_page.h"
#include "config/settings_page.h"
#include "core/fatal.h"
#include "core/gbk.h"
#include "namescore/namescore_page.h"
#include "platform/mail/mail.h"
#include "toolkit/toolkit.h"
#include "units/converter_page.h"
#include "dialogs/dialogs.h"

namespace {

void ShowFatalError(const std::string& gbkText) {
  tk::MessageBox(gbkText, tk::kErrorIcon, Gbk("错误"));
}

}  // namespace

void CreateCatalogueArrays(ConverterPage& converter) {
  converter.UnitTypeNames.clear();
  converter.UnitTables = UnitTableList();
  converter.ChosenUnitTable = UnitTable();
}

void ReleaseAtExit(ProgramState& state) {
  std::string().swap(state.settings.ConfigText);
  TextList().swap(state.converter.UnitTypeNames);
  state.converter.UnitTables = UnitTableList();
  state.converter.ChosenUnitTable = UnitTable();
}

void OnMainWindowCreated(ProgramState& state) {
  // The catalogue is parsed from the text LoadSettings has just read, and
  // the keypad takes input only once it is wired.
  LoadSettings(state.settings);
  BuildUnitCatalogue(state.converter, state.settings.ConfigText);
  WireKeypad();
}

void OpenMainWindow(ProgramState& state) {
  // Built hidden, so that a config.ini error box stands alone on the screen.
  tk::BuildWindow(MainWindowSpec());
  BindKeypadDesignHandlers(state.keypad);
  BindConverterPage(state.converter);
  BindNameScorePage();
  BindSettingsPage(state.settings);
  BindWindowButtons();
  OnMainWindowCreated(state);
  tk::ShowWindow(kMainWindow);
}

void InitialiseProgram(int& argc, char** argv, ProgramState& state) {
  tk::Initialise(argc, argv);
  // Round to nearest with every exception masked: a division by zero or an
  // invalid operation gives an infinity or a NaN and never traps.
  std::fesetenv(FE_DFL_ENV);
  std::fesetround(FE_TONEAREST);
  CreateCatalogueArrays(state.converter);
  tk::SetExitRoutine([&state] { ReleaseAtExit(state); });
  SetFatalErrorReporter(&ShowFatalError);
}

int RunProgram(int& argc, char** argv) {
  // Lives until the process ends: the exit routine, which may run from
  // EndProgram anywhere below, releases what it holds.
  static ProgramState state;
  InitialiseProgram(argc, argv, state);
  // What an earlier run ended during a submission left behind.
  RemoveStaleMailFiles();
  OpenMainWindow(state);
  const int code = tk::RunEventLoop();
  tk::Finalise();
  return code;
}
