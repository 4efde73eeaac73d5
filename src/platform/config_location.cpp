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

// Copies the shipped default to `target`, whole or not at all.
void CreateFromDefault(const std::string& target, const std::string& shipped) {
  std::error_code ignored;
  fs::create_directories(fs::path(target).parent_path(), ignored);
  WriteWholeFile(target, ReadWholeFile(shipped));
}

}  // namespace

std::string PerUserConfigPath(const char* xdgConfigHome, const char* home) {
  fs::path base;
  if (IsAbsoluteFolder(xdgConfigHome)) {
    base = xdgConfigHome;
  } else if (IsAbsoluteFolder(home)) {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  return (base / kProgramFolder / kFileName).string();
}

std::string ConfigPath() {
  const fs::path folder = ProgramDirectory();
  const std::string beside = (folder / kFileName).string();
  if (EntryExists(beside)) return beside;

  const std::string shipped =
      (folder.parent_path() / "share" / kProgramFolder / kFileName).string();
  if (!EntryExists(shipped)) return beside;

  const std::string perUser = PerUserConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (perUser.empty()) return shipped;
  if (!EntryExists(perUser)) CreateFromDefault(perUser, shipped);
  return EntryExists(perUser) ? perUser : shipped;
}
