#pragma once
// The file system as config.ini needs it: where the program lives, whether
// an entry exists, and a whole file read or written at once. Paths are the
// platform's own file names in UTF-8, never program texts. One implementation
// per system: linux/ (POSIX) and win32/ (the Win32 API).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The directory that holds the program file.
std::string ProgramDirectory();

// True when anything is at `path`: a file, a directory, even a broken link.
bool EntryExists(const std::string& path);

// The largest config.ini the program reads. A larger file, and anything that
// is not a regular file (a FIFO, a device such as /dev/zero, a socket), gives
// no bytes at once: the program never waits for a writer nor reads without end.
inline constexpr std::size_t kMaxConfigFileBytes = std::size_t{64} << 20;

// The text of config.ini: the bytes of the file before its first zero byte
// (only those count), read straight into the one string returned. No bytes
// when the file cannot be opened or read, or is refused as above.
std::string ReadConfigText(const std::string& path);

// Every byte of the file, refused and failing as ReadConfigText.
std::string ReadWholeFile(const std::string& path);

// Replaces the file's whole content by `bytes`, or leaves it byte for byte as
// it was and returns false. The new content goes to a temporary file in the
// same folder, under a name no one can guess (a name that is taken is passed
// over), is flushed to the disk and then takes the file's place in one
// rename, so a full disk, a crash or a kill during the save leaves the old or
// the new file, never a part. The new file keeps the old one's permission
// bits (and owner, where the system lets it); when `path` is a symbolic link,
// the file it leads to is replaced and the link stays. Not written, and
// false: a read-only file (no write permission for anyone, which holds for
// the administrator as well, or none for this user), a directory or any
// other non-regular entry at `path`, and a folder where no new file can be
// made; the file is then never written in place.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Removes the temporary files that WriteWholeFile(path, ...) left beside
// `path` when the program was ended half-way through a save, except those a
// running copy of the program is saving through right now.
void RemoveStaleTemporaryFiles(const std::string& path);

// A folder ProgramDirectory() answers instead of the program's own. Empty in
// the program; the tests' support library sets it.
std::optional<std::string>& ProgramDirectoryStandIn();
