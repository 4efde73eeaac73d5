#include "main_fixture.h"

#include "app/main_window.h"
#include "calc/keypad_page.h"
#include "config/settings_state.h"
#include "core/gbk.h"
#include "namescore/namescore_page.h"
#include "units/converter_page.h"
#include "win32_harness.h"
#include "../common/example_config.h"

void MainWindowTest::SetUp() {
  tk::SetMessageBoxHook([this](const tk::MessageBoxRecord& box) { boxes.push_back(box); });
  tk::SetBeepHook([this] { ++beeps; });
  tk::SetSleepOverride(0);
  KeypadState = {};
  tk::BuildWindow(MainWindowSpec());
  BindKeypadDesignHandlers();
  BindConverterPage();
  BindNameScorePage();
  ConfigText = ExampleConfig();
  RoundDigits = 2;
  PiDigits = 11;
  BuildUnitCatalogue();
  WireKeypad();
  tk::ShowWindow(win32test::kMain);
  win32test::Pump();
}

void MainWindowTest::TearDown() {
  tk::CloseWindow(win32test::kMain);
  win32test::Pump();
  tk::Finalise();
  tk::SetMessageBoxHook(nullptr);
  tk::SetBeepHook(nullptr);
  tk::SetSleepOverride(std::nullopt);
}

std::string DisplayForMessage(const std::string& gbk) {
  std::string out;
  for (char ch : Utf8FromGbk(gbk)) {
    if (ch == '\r') out += "\\r";
    else if (ch == '\n') out += "\\n";
    else out += ch;
  }
  return out;
}
