// The desktop's link handler in the Wine test prefix while the window suites
// catch links (ui::CatchLinks): started by the system as
//   link_catcher.exe <file> <link>
// it adds the link, as one UTF-8 line, to the file instead of opening it.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring link = argv[2];
  std::string line(link.size() * 3 + 1, '\0');
  line.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, link.data(), static_cast<int>(link.size()),
                                                      line.data(), static_cast<int>(line.size()), nullptr, nullptr)));
  line += '\n';
  // One write of the whole line, so that a reader never sees half of it
  // as a line.
  FILE* out = _wfopen(argv[1], L"ab");
  if (!out) return 1;
  const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
