#include "config/settings_page.h"

#include "platform/file_system.h"
#include "platform/config_location.h"
#include "config/config_text.h"
#include "config/settings_names.h"
#include "config/settings_state.h"
#include "core/gbk.h"
#include "core/main_window_name.h"
#include "core/number.h"
#include "core/text.h"
#include "toolkit/toolkit.h"

namespace {

void ShowError(const char* message) {
  tk::MessageBox(Gbk(message), tk::kErrorIcon, Gbk("错误提示"));
}

[[noreturn]] void RefuseToStart(const char* message) {
  ShowError(message);
  tk::EndProgram(0);
}

}  // namespace

void LoadSettings() {
  const std::string path = ConfigPath();
  if (!EntryExists(path)) RefuseToStart("系统配置文件不存在！");
  // What an earlier run ended during a save left beside the file.
  RemoveStaleTemporaryFiles(path);
  // A file that exists but cannot be read, or that is refused (a FIFO, a
  // device, a file of more than 64 MiB), gives no bytes and fails the format
  // test below.
  ConfigText = ReadConfigText(path);
  if (!ConfigFormatIsValid(ConfigText)) RefuseToStart("系统配置文件有错误！");
  const ConfigSettings settings = ReadConfigSettings(ConfigText);
  RoundDigits = settings.roundDigits;
  PiDigits = settings.piDigits;
  tk::SetText(kMainWindow, kRoundDigitsBox, IntegerToText(RoundDigits));
  tk::SetText(kMainWindow, kPiDigitsBox, IntegerToText(PiDigits));
}

void BindSettingsPage() {
  tk::OnClick(kMainWindow, kDefaultsButton, &RestoreDefaultSettings);
  tk::OnClick(kMainWindow, kApplyButton, &ApplySettings);
}

void RestoreDefaultSettings() {
  tk::SetText(kMainWindow, kRoundDigitsBox, "2");
  tk::SetText(kMainWindow, kPiDigitsBox, "11");
  ApplySettings();
}

void ApplySettings() {
  RoundDigits = TextToInteger(tk::GetText(kMainWindow, kRoundDigitsBox));
  PiDigits = TextToInteger(tk::GetText(kMainWindow, kPiDigitsBox));
  SaveSettings();
}

// The boxes keep what the user typed ("007" stays "007"); only the values
// read from them are stored, without any range check, and written.
void SaveSettings() {
  RoundDigits = TextToInteger(tk::GetText(kMainWindow, kRoundDigitsBox));
  PiDigits = TextToInteger(tk::GetText(kMainWindow, kPiDigitsBox));
  ConfigText = RewriteConfigSettings(ConfigText, RoundDigits, PiDigits);
  // The new values are in effect whether or not the file takes them; a
  // failed write is reported so that the user knows the next start will
  // not have them.
  if (!WriteWholeFile(ConfigPath(), ConfigText)) ShowError("配置文件保存失败！");
}
