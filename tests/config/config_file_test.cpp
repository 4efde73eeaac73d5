#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/file_system.h"
#include "platform/config_location.h"
#include "support/platform_hooks.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qh-config-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` as an unprivileged user when the tests run as root, so that
// the permissions of files and folders apply to it; its result comes back
// as the exit status.
bool AsOrdinaryUser(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "status " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ConfigFile, ProgramDirectoryAndPath) {
  SetProgramDirectoryOverride("/some/where");
  EXPECT_EQ(ProgramDirectory(), "/some/where");
  EXPECT_EQ(ConfigPath(), "/some/where/config.ini");
  SetProgramDirectoryOverride(std::nullopt);
}

TEST(ConfigFile, ExistsAndRead) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  EXPECT_FALSE(EntryExists(file));
  EXPECT_EQ(ReadWholeFile(file), "");

  const std::string bytes("a\0b\r\n\xC5\xE4", 7);
  Put(file, bytes);
  EXPECT_TRUE(EntryExists(file));
  EXPECT_EQ(ReadWholeFile(file), bytes);

  const std::string directory = folder.File("dir.ini");
  fs::create_directory(directory);
  EXPECT_TRUE(EntryExists(directory));
  EXPECT_EQ(ReadWholeFile(directory), "");

  const std::string broken = folder.File("broken.ini");
  fs::create_symlink(folder.File("nothing"), broken);
  EXPECT_TRUE(EntryExists(broken));
  EXPECT_EQ(ReadWholeFile(broken), "");
}

TEST(ConfigFile, WriteReplacesTheWholeFileAndKeepsItsPermissions) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  ASSERT_TRUE(WriteWholeFile(file, "new file"));
  EXPECT_EQ(Get(file), "new file");

  Put(file, std::string(1000, 'x'));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string bytes("short\0\r\n", 8);
  ASSERT_TRUE(WriteWholeFile(file, bytes));
  EXPECT_EQ(Get(file), bytes);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteWholeFile(file, ""));
  EXPECT_EQ(Get(file), "");
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(ConfigFile, UnwritableTargetsKeepTheirBytes) {
  const std::string old = "old content\r\n";
  {
    SCOPED_TRACE("a read-only file, also for the administrator");
    TempFolder folder;
    const std::string file = folder.File("config.ini");
    Put(file, old);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(WriteWholeFile(file, "new"));
    EXPECT_EQ(Get(file), old);
  }
  {
    SCOPED_TRACE("a directory in its place");
    TempFolder folder;
    const std::string file = folder.File("config.ini");
    fs::create_directory(file);
    Put(file + "/inside", old);
    EXPECT_FALSE(WriteWholeFile(file, "new"));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(Get(file + "/inside"), old);
  }
  {
    SCOPED_TRACE("a folder and a file without write access for the user");
    TempFolder folder;
    const std::string file = folder.File("config.ini");
    Put(file, old);
    fs::permissions(file, fs::perms::owner_all | fs::perms::others_read);
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_FALSE(AsOrdinaryUser([&] { return WriteWholeFile(file, "new"); }));
    EXPECT_EQ(Get(file), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
  }
}

// No direct write as a way out: a file in a folder where no new file can be
// made stays as it was, even when the file itself could be written.
TEST(ConfigFile, FolderThatAllowsNoNewFileLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  Put(file, "old");
  fs::permissions(file, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_write);
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_FALSE(AsOrdinaryUser([&] { return WriteWholeFile(file, "new content"); }));
  EXPECT_EQ(Get(file), "old");
}

TEST(ConfigFile, ALinkedFileIsReplacedAndTheLinkStays) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "real");
  const std::string real = folder.File("real/config.ini");
  Put(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const std::string link = folder.File("config.ini");
  fs::create_symlink("real/config.ini", link);
  ASSERT_TRUE(WriteWholeFile(link, "new content"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), fs::path("real/config.ini"));
  EXPECT_EQ(Get(real), "new content");
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // No temporary file is left beside the link or the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "real"), {}), 1);
}

// Permission bits the creation mask would not give a new file survive a save.
TEST(ConfigFile, PermissionBitsSurviveTheSave) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  for (const fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                                   fs::perms::others_read | fs::perms::others_write,
                               fs::perms::owner_write, fs::perms::owner_all | fs::perms::group_read}) {
    Put(file, "old");
    fs::permissions(file, bits);
    ASSERT_TRUE(WriteWholeFile(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(), bits);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Get(file), "new");
  }
}

// A save that runs out of room leaves the file byte for byte as it was and
// no temporary file behind: on a full tmpfs when one can be mounted, and
// always under a file-size limit that fails the write like a full disk.
TEST(ConfigFile, FullDiskLeavesTheFileAsItWas) {
  const std::string old(30000, 'o'), bigger(60000, 'n');
  {
    SCOPED_TRACE("a write over the file-size limit");
    TempFolder folder;
    const std::string file = folder.File("config.ini");
    Put(file, old);
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{4096, 4096};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
      _exit(WriteWholeFile(file, bigger) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(Get(file) == old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
  }
  {
    SCOPED_TRACE("a full tmpfs");
    TempFolder folder;
    const std::string mountPoint = folder.File("disk");
    fs::create_directory(mountPoint);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=80k") != 0) {
      std::cout << "no tmpfs could be mounted here (" << std::strerror(errno) << "); only the size limit was tried\n";
      return;
    }
    const std::string file = mountPoint + "/config.ini";
    Put(file, old);
    EXPECT_FALSE(WriteWholeFile(file, bigger));
    EXPECT_TRUE(Get(file) == old);
    EXPECT_EQ(std::distance(fs::directory_iterator(mountPoint), {}), 1);
    EXPECT_TRUE(WriteWholeFile(file, "fits"));
    EXPECT_EQ(Get(file), "fits");
    umount2(mountPoint.c_str(), MNT_DETACH);
  }
}

// Entries that are no regular file, and files over the limit, give no bytes
// at once. Each read runs in a child process that an alarm ends, so a read
// that waits for ever or never ends fails the test instead of hanging it.
TEST(ConfigFile, OnlyARegularFileOfBoundedSizeIsRead) {
  TempFolder folder;
  const std::string fifo = folder.File("fifo.ini");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zero = folder.File("zero.ini");
  fs::create_symlink("/dev/zero", zero);
  const std::string socketPath = folder.File("socket.ini");
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string over = folder.File("over.ini");
  const std::string limit = folder.File("limit.ini");
  Put(over, "abc");
  fs::resize_file(over, kMaxConfigFileBytes + 1);  // sparse: no disk space taken
  Put(limit, "abc");
  fs::resize_file(limit, kMaxConfigFileBytes);

  struct Row {
    const char* label;
    std::string path;
    std::size_t configText, wholeFile;  // bytes expected
  } rows[] = {
      {"a FIFO", fifo, 0, 0},
      {"a link to /dev/zero", zero, 0, 0},
      {"a socket", socketPath, 0, 0},
      {"a file of 64 MiB and one byte", over, 0, 0},
      {"a file of 64 MiB", limit, 3, kMaxConfigFileBytes},
  };
  for (const Row& row : rows) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(5);
      const bool right = ReadConfigText(row.path).size() == row.configText &&
                         ReadWholeFile(row.path).size() == row.wholeFile;
      _exit(right ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << row.label << ": " << (WIFSIGNALED(status) ? "still reading after 5 s" : "wrong bytes");
  }
  close(listener);

  const std::string text = folder.File("text.ini");
  Put(text, std::string("ab\0cd\0", 6));
  EXPECT_EQ(ReadConfigText(text), "ab");
  EXPECT_EQ(ReadWholeFile(text), std::string("ab\0cd\0", 6));
}

// The text is read straight into the one string that holds it: reading a
// 40 MiB config.ini raises the peak memory by about 40 MiB, not two or three
// times as much.
TEST(ConfigFile, ConfigTextIsHeldOnce) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  const std::size_t size = std::size_t{40} << 20;
  Put(file, std::string(size, 'x'));
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const bool right = ReadConfigText(file).size() == size;
    getrusage(RUSAGE_SELF, &after);
    const long growth = right ? after.ru_maxrss - before.ru_maxrss : -1;
    _exit(write(out[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
  }
  close(out[1]);
  long growthKiB = -1;
  ASSERT_EQ(read(out[0], &growthKiB, sizeof growthKiB), static_cast<ssize_t>(sizeof growthKiB));
  close(out[0]);
  waitpid(child, nullptr, 0);
  std::printf("[ figures  ] reading a %zu MiB config.ini raised the peak memory by %.1f MiB\n", size >> 20,
              static_cast<double>(growthKiB) / 1024);
  ASSERT_GE(growthKiB, 0) << "the child read wrong bytes";
  EXPECT_LT(static_cast<std::size_t>(growthKiB) * 1024, size + size / 2);
}

// True when the process holds a file of `folder` open, that is, when it is
// in the middle of a save.
bool HasFileOpenIn(pid_t process, const fs::path& folder) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (!error && target.rfind(folder.string() + "/", 0) == 0) return true;
  }
  return false;
}

// A save killed at any moment leaves the old or the new file, never a part.
TEST(ConfigFile, KilledSaveLeavesOldOrNewFile) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  const std::size_t size = 1 << 20;
  const std::string a(size, 'A'), b(size, 'B');
  std::mt19937 random(20240601);
  int partial = 0, interrupted = 0;
  const auto began = std::chrono::steady_clock::now();
  for (int round = 0; round < 12; ++round) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(out[1], STDOUT_FILENO);
      execl(QH_SAVE_LOOP, QH_SAVE_LOOP, file.c_str(), std::to_string(size).c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    char ready[6] = {};
    const bool started = read(out[0], ready, 5) == 5;
    close(out[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    if (HasFileOpenIn(child, folder.Path())) ++interrupted;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the saving process did not start";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;

    const std::string left = Get(file);
    const bool whole = left == a || left == b;
    EXPECT_TRUE(whole) << "round " << round << ": " << left.size() << " bytes";
    if (!whole) ++partial;
  }
  EXPECT_EQ(partial, 0);
  // The next start clears what the killed saves left.
  RemoveStaleTemporaryFiles(file);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path())) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"config.ini"});
  // Most kills land in the middle of a save, else the test proves nothing.
  EXPECT_GE(interrupted, 1);
  std::cout << interrupted << " of 12 processes killed in the middle of a save, "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count()
            << " ms\n";
}

// Clearing stale temporary files takes the ones no one holds, and leaves a
// file a running save holds (locked, as WriteWholeFile holds its own) and
// files that are not a save's.
TEST(ConfigFile, StaleTemporaryFilesGoButAHeldOneStays) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  Put(file, "old");
  const std::string stale = folder.File(".config.ini.a1B2c3");
  const std::string held = folder.File(".config.ini.x9Y8z7");
  const std::vector<std::string> others = {folder.File(".config.ini.bak"), folder.File("config.ini.a1B2c3"),
                                           folder.File(".other.ini.a1B2c3")};
  for (const std::string& path : others) Put(path, "not a save's");
  Put(stale, "left by a killed save");
  Put(held, "a save in progress");
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  RemoveStaleTemporaryFiles(file);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(held));
  for (const std::string& path : others) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(Get(file), "old");
  close(holder);
  RemoveStaleTemporaryFiles(file);
  EXPECT_FALSE(fs::exists(held));
}

// A start that clears stale files while another copy saves in a loop never
// fails one of that copy's saves, and leaves no file of its behind.
TEST(ConfigFile, ClearingBesideARunningSaveNeverFailsIt) {
  TempFolder folder;
  const std::string file = folder.File("config.ini");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(out[1], STDOUT_FILENO);
    execl(QH_SAVE_LOOP, QH_SAVE_LOOP, file.c_str(), "4096", nullptr);
    _exit(127);
  }
  close(out[1]);
  char ready[6] = {};
  EXPECT_EQ(read(out[0], ready, 5), 5) << "the saving copy did not start";
  close(out[0]);
  int cleared = 0;
  int status = 0;
  pid_t ended = 0;
  for (; cleared < 3000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++cleared) {
    RemoveStaleTemporaryFiles(file);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFSIGNALED(status)) << "the saving copy ended by itself (a failed save ends it with 1): " << status;
  EXPECT_GE(cleared, 1000);
}

}  // namespace
