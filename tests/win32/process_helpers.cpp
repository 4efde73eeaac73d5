/*
 * Starts a program and then finds its windows from outside the process. WaitForWindow polls the
 * top-level windows for a visible one that belongs to the process and has the given title, and
 * FindChildWithText searches child windows for an exact text. Found carries the search key into
 * the enumeration callbacks and carries the matching handle back out. WaitForExit closes both
 * handles that Start put in a Started, so after that call they must not be used. The file and GBK
 * helpers have nothing to do with the window helpers.
 */
#include "process_helpers.h"

namespace win32proc {

Started Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& workingFolder) {
  Started s;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // The program path is quoted so that a path with spaces stays one argument. CreateProcessW may
  // write into its command-line buffer, so it gets this local copy through data().
  std::wstring command = L"\"" + exe + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  s.ok = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &si, &s.pi) != 0;
  return s;
}

namespace {

// MatchChild ignores pid. hwnd stays nullptr until a window matches.
struct Found {
  DWORD pid;
  const wchar_t* title;
  HWND hwnd;
};

// Returning FALSE stops EnumWindows at the first match. A title is read only up to 63 characters
// before it is compared.
BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM data) {
  auto* f = reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  if (owner == f->pid && IsWindowVisible(hwnd) && std::wstring(text) == f->title) {
    f->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM data) {
  auto* f = reinterpret_cast<Found*>(data);
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  if (std::wstring(text) == f->title) {
    f->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND WaitForWindow(DWORD pid, const wchar_t* title, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps. The search runs
  // again every 50 ms with a fresh Found.
  while (GetTickCount() - start < timeoutMs) {
    Found found{pid, title, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&found));
    if (found.hwnd) return found.hwnd;
    Sleep(50);
  }
  return nullptr;
}

HWND FindChildWithText(HWND parent, const wchar_t* text) {
  Found found{0, text, nullptr};
  EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&found));
  return found.hwnd;
}

std::wstring BoxText(HWND box) {
  wchar_t text[256] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 256);
  return text;
}

DWORD WaitForExit(const Started& s, DWORD timeoutMs) {
  // When the wait times out, GetExitCodeProcess is skipped and this starting value is returned.
  // The handles are closed on both paths.
  DWORD code = 12345;
  if (WaitForSingleObject(s.pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(s.pi.hProcess, &code);
  else TerminateProcess(s.pi.hProcess, 99);
  CloseHandle(s.pi.hProcess);
  CloseHandle(s.pi.hThread);
  return code;
}

std::string ReadBytes(const std::wstring& path) {
  // These share modes let it read a file that another process still has open for writing or
  // deleting.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(f, nullptr), '\0');
  DWORD got = 0;
  if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
  CloseHandle(f);
  // The string is cut to the bytes actually read, so a failed read gives an empty string.
  bytes.resize(got);
  return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS replaces any existing file. The result is true only when every byte was written.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) && wrote == bytes.size();
  CloseHandle(f);
  return ok;
}

// Any path with attributes counts, folders included.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Gbk(const std::wstring& text) {
  // The first call only measures the output and the second one fills it. Characters with no form
  // in code page 936 become its default character and are not dropped, and empty text gives "".
  const int n = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace win32proc
