#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

std::optional<std::string>& ProgramDirectoryStandIn() {
  static std::optional<std::string> directory;
  return directory;
}

std::string ProgramDirectory() {
  if (ProgramDirectoryStandIn()) return *ProgramDirectoryStandIn();
  // The program file as the system started it, links resolved.
  std::string file(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", file.data(), file.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= file.size()) return ".";
  file.resize(static_cast<std::size_t>(length));
  const std::size_t slash = file.rfind('/');
  return slash == 0 ? "/" : file.substr(0, slash);
}

bool EntryExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

namespace {

// Reads a regular file of at most kMaxConfigFileBytes straight into one
// string, up to its first zero byte when `toZeroByte`.
std::string ReadRegularFile(const std::string& path, bool toZeroByte) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused
  // below like every entry that is not a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > kMaxConfigFileBytes) {
    close(fd);
    return {};
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t have = 0;
  bool good = true;
  while (good) {
    ssize_t n;
    if (have < bytes.size()) {
      n = read(fd, bytes.data() + have, bytes.size() - have);
    } else {
      // At the size the file had: end of file, unless it has grown since.
      char more[4096];
      n = read(fd, more, sizeof more);
      if (n > 0) {
        if (have + static_cast<std::size_t>(n) > kMaxConfigFileBytes) good = false;
        else bytes.append(more, static_cast<std::size_t>(n));
      }
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) good = false;
    if (n <= 0) break;
    if (toZeroByte) {
      const void* zero = std::memchr(bytes.data() + have, '\0', static_cast<std::size_t>(n));
      if (zero != nullptr) {
        have = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data());
        break;
      }
    }
    have += static_cast<std::size_t>(n);
  }
  close(fd);
  if (!good) return {};
  bytes.resize(have);
  return bytes;
}

// The file a chain of symbolic links at `path` leads to; `path` itself when
// it is no link.
std::string FollowLinks(const std::string& path) {
  std::string target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) break;
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = target.rfind('/');
    target = link[0] == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
  }
  return target;
}

// The folder a file stands in ("." for a bare name) and its name there.
std::pair<std::string, std::string> FolderAndName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return {".", file};
  return {slash == 0 ? "/" : file.substr(0, slash), file.substr(slash + 1)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string ReadConfigText(const std::string& path) { return ReadRegularFile(path, true); }

std::string ReadWholeFile(const std::string& path) { return ReadRegularFile(path, false); }

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = FollowLinks(path);
  const mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed) {
    if (!S_ISREG(old.st_mode)) return false;  // a directory, a FIFO, a device
    // The system lets the administrator write a file that grants nobody
    // write access, and the rename below would replace it whatever its
    // permissions: a read-only file is refused here, as the read-only
    // attribute is on Windows.
    if ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) return false;
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }

  const auto [folder, name] = FolderAndName(target);
  // A fresh unpredictable name (mkostemp passes over names that are taken),
  // locked until it has become config.ini: a start-up that clears stale
  // temporary files (RemoveStaleTemporaryFiles) leaves a locked one alone.
  // One it cleared between its making and its lock is made anew.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = folder + "/." + name + ".XXXXXX";
    fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;  // the folder takes no new file: nothing is written
    struct stat made {};
    if (flock(fd, LOCK_EX) != 0 || fstat(fd, &made) != 0 || made.st_nlink == 0) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;
  bool good = fchmod(fd, mode) == 0;
  if (good && existed && (old.st_uid != geteuid() || old.st_gid != getegid())) {
    // Only the administrator may give the file back to its owner; anyone
    // else saves a file that is already theirs.
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && geteuid() == 0) good = false;
  }
  good = good && WriteAll(fd, bytes) && fsync(fd) == 0;
  good = good && rename(temporary.c_str(), target.c_str()) == 0;
  if (!good) unlink(temporary.c_str());
  good = close(fd) == 0 && good;  // and with it the lock
  if (!good) return false;
  // The rename itself reaches the disk with the folder.
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  const auto [folder, file] = FolderAndName(FollowLinks(path));
  const std::string prefix = "." + file + ".";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // WriteWholeFile's names: the prefix and six characters of mkostemp.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string stale = folder + "/" + name;
    const int fd = open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    // Locked: a running copy is saving through it. Unlocked, and still
    // under this name: left by a copy that ended half-way.
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(stale.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      unlink(stale.c_str());
    }
    close(fd);
  }
  closedir(dir);
}
