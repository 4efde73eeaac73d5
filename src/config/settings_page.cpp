#include "config/settings_page.h"

#include "platform/file_system.h"
#include "platform/config_location.h"
#include "config/config_text.h"
#include "config/settings_names.h"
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

void LoadSettings(Settings& settings) {
  // Where config.ini is worked out once: a save goes back to this file.
  settings.path = ConfigPath();
  if (!EntryExists(settings.path)) RefuseToStart("系统配置文件不存在！");
  // What an earlier run ended during a save left beside the file.
  RemoveStaleTemporaryFiles(settings.path);
  // A file that exists but cannot be read, or that is refused (a FIFO, a
  // device, a file of more than 64 MiB), gives no bytes and fails the format
  // test below.
  settings.ConfigText = ReadConfigText(settings.path);
  if (!ConfigFormatIsValid(settings.ConfigText)) RefuseToStart("系统配置文件有错误！");
  const ConfigSettings read = ReadConfigSettings(settings.ConfigText);
  settings.RoundDigits = read.roundDigits;
  settings.PiDigits = read.piDigits;
  tk::SetText(kMainWindow, kRoundDigitsBox, IntegerToText(settings.RoundDigits));
  tk::SetText(kMainWindow, kPiDigitsBox, IntegerToText(settings.PiDigits));
}

void BindSettingsPage(Settings& settings) {
  tk::OnClick(kMainWindow, kDefaultsButton, [&settings] { RestoreDefaultSettings(settings); });
  tk::OnClick(kMainWindow, kApplyButton, [&settings] { ApplySettings(settings); });
}

void RestoreDefaultSettings(Settings& settings) {
  tk::SetText(kMainWindow, kRoundDigitsBox, "2");
  tk::SetText(kMainWindow, kPiDigitsBox, "11");
  ApplySettings(settings);
}

void ApplySettings(Settings& settings) {
  settings.RoundDigits = TextToInteger(tk::GetText(kMainWindow, kRoundDigitsBox));
  settings.PiDigits = TextToInteger(tk::GetText(kMainWindow, kPiDigitsBox));
  SaveSettings(settings);
}

// The boxes keep what the user typed ("007" stays "007"); only the values
// read from them are stored, without any range check, and written.
void SaveSettings(Settings& settings) {
  settings.RoundDigits = TextToInteger(tk::GetText(kMainWindow, kRoundDigitsBox));
  settings.PiDigits = TextToInteger(tk::GetText(kMainWindow, kPiDigitsBox));
  settings.ConfigText = RewriteConfigSettings(settings.ConfigText, settings.RoundDigits, settings.PiDigits);
  // The new values are in effect whether or not the file takes them; a
  // failed write is reported so that the user knows the next start will
  // not have them.
  if (!WriteWholeFile(settings.path, settings.ConfigText)) ShowError("配置文件保存失败！");
}
