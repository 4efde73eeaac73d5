// Work that must not hold up the windows: it runs on a thread of its own
// while this thread goes on dispatching the windows' messages, so they paint
// and the system never takes them for hung. The user's input is dropped
// meanwhile, closing included, and the windows show the wait cursor.
#include "toolkit/win32/state.h"

#include <thread>

namespace tk {

namespace {

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
         (message >= WM_NCLBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK) || message == WM_CONTEXTMENU;
}

}  // namespace

void RunInBackground(const std::function<void()>& work) {
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (done == nullptr) {
    work();
    return;
  }
  ++win32::S().background;
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
  std::thread worker([&] {
    work();
    SetEvent(done);
  });
  bool quit = false;
  int quitCode = 0;
  while (MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<int>(msg.wParam);
        continue;
      }
      if (IsUserInput(msg.message)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  worker.join();
  CloseHandle(done);
  --win32::S().background;
  POINT at;
  if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);  // the cursor of what is under it again
  if (quit) PostQuitMessage(quitCode);
}

}  // namespace tk
