#include "platform/config_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "config.ini";
constexpr const char* kProgramFolder = "qinghe-calculator";

bool IsAbsoluteFolder(const char* path) { return path != nullptr && path[0] == '/'; }

// Paths are UTF-8 strings. std::filesystem would read and write a plain
// std::string in the system's ANSI code page on Windows, and lose a folder
// such as ...\Programs\青禾计算器 on the way; its UTF-8 forms keep every name.
fs::path FromUtf8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string ToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Copies the shipped default to `target`, whole or not at all. A default
// that cannot be read (no bytes: no valid config.ini is empty) makes no copy,
// so the next start, with the default readable again, copies it then.
void CreateFromDefault(const std::string& target, const std::string& shipped) {
  const std::string bytes = ReadWholeFile(shipped);
  if (bytes.empty()) return;
  std::error_code ignored;
  fs::create_directories(FromUtf8(target).parent_path(), ignored);
  WriteWholeFile(target, bytes);
}

}  // namespace

std::string PerUserConfigPath(const char* xdgConfigHome, const char* home) {
  fs::path base;
  if (IsAbsoluteFolder(xdgConfigHome)) {
    base = FromUtf8(xdgConfigHome);
  } else if (IsAbsoluteFolder(home)) {
    base = FromUtf8(home) / ".config";
  } else {
    return {};
  }
  return ToUtf8(base / kProgramFolder / kFileName);
}

std::string ConfigPath() {
  const fs::path folder = FromUtf8(ProgramDirectory());
  const std::string beside = ToUtf8(folder / kFileName);
  if (EntryExists(beside)) return beside;

  const std::string shipped =
      ToUtf8(folder.parent_path() / "share" / kProgramFolder / kFileName);
  if (!EntryExists(shipped)) return beside;

  const std::string perUser = PerUserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (perUser.empty()) return shipped;
  if (!EntryExists(perUser)) CreateFromDefault(perUser, shipped);
  return EntryExists(perUser) ? perUser : shipped;
}
