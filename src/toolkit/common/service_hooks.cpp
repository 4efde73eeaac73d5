#include "toolkit/common/service_hooks.h"

#include <functional>
#include <optional>
#include <utility>

#include "toolkit/test_hooks.h"

namespace tk {

namespace {

struct Hooks {
  std::function<void(const MessageBoxRecord&)> messageBox;
  std::optional<int> sleepOverride;
  std::function<void()> beep;
};

// Lives until the process ends: exit routines may still show a box.
Hooks& H() {
  static Hooks* hooks = new Hooks;
  return *hooks;
}

}  // namespace

bool common::MessageBoxHooked(const std::string& gbkText, int kind, const std::string& gbkTitle) {
  if (!H().messageBox) return false;
  H().messageBox(MessageBoxRecord{gbkText, gbkTitle, kind});
  return true;
}

bool common::BeepHooked() {
  if (!H().beep) return false;
  H().beep();
  return true;
}

int common::SleepMilliseconds(int asked) { return H().sleepOverride ? *H().sleepOverride : asked; }

void SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook) { H().messageBox = std::move(hook); }

void SetSleepOverride(std::optional<int> milliseconds) { H().sleepOverride = milliseconds; }

void SetBeepHook(std::function<void()> hook) { H().beep = std::move(hook); }

}  // namespace tk
