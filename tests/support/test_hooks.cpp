// The tests' hooks, set through the toolkit's service stand-ins.
#include "support/test_hooks.h"

#include <utility>

#include "toolkit/common/service_hooks.h"

namespace tk {

void SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook) {
  // An empty hook clears the entry rather than being wrapped, so the lambda below never holds an
  // empty function.
  if (!hook) {
    common::StandIns().messageBox = nullptr;
    return;
  }
  // Reorders the toolkit's text, kind, title arguments into the record's text, title, kind.
  common::StandIns().messageBox = [hook = std::move(hook)](const std::string& text, int kind,
                                                           const std::string& title) {
    hook(MessageBoxRecord{text, title, kind});
  };
}

// Stored as is, so std::nullopt drops the override.
void SetSleepOverride(std::optional<int> milliseconds) { common::StandIns().sleepMilliseconds = milliseconds; }

void SetBeepHook(std::function<void()> hook) { common::StandIns().beep = std::move(hook); }

void SetSleepHook(std::function<void(int asked)> hook) { common::StandIns().sleepAsked = std::move(hook); }

}  // namespace tk
