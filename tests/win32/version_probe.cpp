// Ends with the Windows version it runs on as its exit code, major * 100 +
// minor (601 for Windows 7, 1000 for 10 and 11): the process tests start it
// under a program name to see which version Wine gives that name.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  const auto getVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!getVersion || getVersion(&info) != 0) return 1;
  return static_cast<int>(info.dwMajorVersion * 100 + info.dwMinorVersion);
}
