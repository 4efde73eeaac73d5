#pragma once
// Starting qinghe-calculator.exe as a user starts it and watching its
// windows from another process: the process tests of the program file and
// of its packages.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace win32proc {

struct Started {
  PROCESS_INFORMATION pi{};
  bool ok = false;
};

// Starts `exe` (quoted on its command line, with `arguments` after it) in
// `workingFolder`, or in the test's own when it is empty.
Started Start(const std::wstring& exe, const std::wstring& arguments = L"",
              const std::wstring& workingFolder = L"");

// A visible top-level window of the process with this title, or nullptr
// when none came within the time.
HWND WaitForWindow(DWORD pid, const wchar_t* title, DWORD timeoutMs = 20000);

// The first child window (at any depth) whose text is `text`.
HWND FindChildWithText(HWND parent, const wchar_t* text);

// The text of a message box's static text.
std::wstring BoxText(HWND box);

// The process's exit code once it has ended; 12345 when it did not end
// within `timeoutMs` (it is then ended with 99).
DWORD WaitForExit(const Started& s, DWORD timeoutMs = 20000);

// Every byte of a file ("" when it cannot be read), and a file written anew.
std::string ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);

bool Exists(const std::wstring& path);

// A program text in the GBK bytes config.ini holds.
std::string Gbk(const std::wstring& text);

}  // namespace win32proc
