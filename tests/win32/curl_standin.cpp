// curl.exe of the Wine test prefix: Debian's curl behind a Windows program.
// The mail transport starts curl.exe with its options on standard input
// (--config -) and reads curl's trace and errors from standard output, as
// with the real curl.exe of Windows. Wine starts a Linux program without
// standard handles, so this program hands the options to /usr/bin/curl on
// its command line (base64, through sh; never in a file), lets curl write
// its trace and errors into files of a fresh folder under /tmp, passes them
// on while curl runs, and ends with curl's exit code.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string ReadAll(HANDLE h) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

std::string ReadFrom(const std::wstring& path, size_t offset) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  std::string bytes;
  if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) bytes = ReadAll(file);
  CloseHandle(file);
  return bytes;
}

void Write(HANDLE h, const std::string& bytes) {
  DWORD wrote = 0;
  if (!bytes.empty()) WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
}

std::string Base64(const std::string& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 || std::wstring(argv[1]) != L"--config" || std::wstring(argv[2]) != L"-") return 2;
  const std::string options = ReadAll(GetStdHandle(STD_INPUT_HANDLE));
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);

  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::string name =
      "qinghe-curl-standin-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(now.QuadPart);
  const std::string unixFolder = "/tmp/" + name;
  const std::wstring folder = L"Z:\\tmp\\" + std::wstring(name.begin(), name.end());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return 2;

  const std::string script =
      "printf %s \"$1\" | base64 -d | /usr/bin/curl --config - --trace-ascii \"$2/trace\" --stderr \"$2/errors\"; "
      "echo $? >\"$2/exit.part\"; mv \"$2/exit.part\" \"$2/exit\"";
  // Wine splits the command line as Windows does: double quotes group, and
  // a quote inside is written \".
  std::string quoted;
  for (char c : script) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  const std::string command = "sh -c \"" + quoted + "\" sh " + Base64(options) + " " + unixFolder;
  std::wstring line(command.begin(), command.end());  // ASCII
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // In this program's folder, which is curl's: the options name their files
  // relative to it.
  if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    RemoveDirectoryW(folder.c_str());
    return 2;
  }
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);

  // curl's trace, passed on as it grows, until the exit file comes.
  size_t passed = 0;
  std::string exitText;
  while (true) {
    exitText = ReadFrom(folder + L"\\exit", 0);
    const std::string more = ReadFrom(folder + L"\\trace", passed);
    Write(out, more);
    passed += more.size();
    if (!exitText.empty()) break;
    Sleep(10);
  }
  Write(out, ReadFrom(folder + L"\\trace", passed));
  Write(out, ReadFrom(folder + L"\\errors", 0));
  for (const wchar_t* file : {L"\\trace", L"\\errors", L"\\exit"}) DeleteFileW((folder + file).c_str());
  RemoveDirectoryW(folder.c_str());
  return std::atoi(exitText.c_str());
}
