#include "toolkit/common/service_hooks.h"

namespace tk::common {

ServiceStandIns& StandIns() {
  static auto* standIns = new ServiceStandIns;
  return *standIns;
}

bool MessageBoxHooked(const std::string& gbkText, int kind, const std::string& gbkTitle) {
  if (!StandIns().messageBox) return false;
  StandIns().messageBox(gbkText, kind, gbkTitle);
  return true;
}

bool BeepHooked() {
  if (!StandIns().beep) return false;
  StandIns().beep();
  return true;
}

int SleepMilliseconds(int asked) {
  if (StandIns().sleepAsked) StandIns().sleepAsked(asked);
  return StandIns().sleepMilliseconds.value_or(asked);
}

}  // namespace tk::common
