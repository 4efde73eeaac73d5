// Key-down messages to the virtual-key codes and modifier sums the
// calculator's key handler understands. Windows names the key itself, so
// the main keyboard's codes pass as they are; the numeric keypad's digits,
// point, minus and slash are folded onto their twins of the main keyboard,
// while keypad '*' and '+' keep their own codes 106 and 107, which is how
// the calculator tells them from Shift+8 and Shift+=.
#include "toolkit/win32/state.h"

namespace tk::win32 {

std::optional<VirtualKey> VirtualKeyFor(WPARAM vk, LPARAM) {
  int code = static_cast<int>(vk);
  if (code == VK_TAB) return std::nullopt;  // Tab and Shift+Tab belong to the focus chain
  if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) {
    code = '0' + (code - VK_NUMPAD0);
  } else if (code == VK_DECIMAL) {
    code = VK_OEM_PERIOD;  // 190
  } else if (code == VK_SUBTRACT) {
    code = VK_OEM_MINUS;  // 189
  } else if (code == VK_DIVIDE) {
    code = VK_OEM_2;  // 191
  } else if (code == VK_LSHIFT || code == VK_RSHIFT) {
    code = VK_SHIFT;
  } else if (code == VK_LCONTROL || code == VK_RCONTROL) {
    code = VK_CONTROL;
  } else if (code == VK_LMENU || code == VK_RMENU) {
    code = VK_MENU;
  }
  if (code <= 0 || code > 254) return std::nullopt;

  // The key being pressed is not counted as held.
  auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  int sum = 0;
  if (held(VK_CONTROL) && code != VK_CONTROL) sum += 1;
  if (held(VK_SHIFT) && code != VK_SHIFT) sum += 2;
  if (held(VK_MENU) && code != VK_MENU) sum += 4;
  return VirtualKey{code, sum};
}

}  // namespace tk::win32
