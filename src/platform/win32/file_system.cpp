// The file system behind config.ini on Windows, through the wide-character
// calls: the program's folder, a bounded read of a regular file, and the
// atomic save through a temporary file beside the target.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/win32/random_name.h"
#include "platform/win32/wide_text.h"

namespace {

std::wstring Wide(const std::string& utf8) { return win32text::WideFrom(utf8, win32text::kUtf8); }

std::string Utf8(const std::wstring& wide) { return win32text::BytesFrom(wide, win32text::kUtf8); }

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

bool IsRegularFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_DEVICE);
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

}  // namespace

std::string ProgramDirectory() {
  if (ProgramDirectoryStandIn()) return *ProgramDirectoryStandIn();
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // a long path: ask again with more room
  }
  return Utf8(FolderOf(path));
}

bool EntryExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadWholeFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  Handle file;
  file.h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.h == INVALID_HANDLE_VALUE) return {};
  // Only a regular file on a disk: never a pipe, a console or a device that
  // could make the program wait or read without end.
  if (GetFileType(file.h) != FILE_TYPE_DISK) return {};
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (size > kMaxConfigFileBytes) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    if (!ReadFile(file.h, bytes.data() + done, want, &got, nullptr)) return {};
    if (got == 0) break;  // the file got shorter meanwhile
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// Only the bytes before the first zero byte count; the rest is dropped from
// the one string read.
std::string ReadConfigText(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  const std::size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::wstring target = Wide(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // A read-only file, a directory or a device in the way is left alone.
    if ((attributes & FILE_ATTRIBUTE_READONLY) || !IsRegularFile(target)) return false;
  }
  // A temporary file in the same folder, so the rename below stays on one
  // volume and replaces the file in one step, under a name no one can guess
  // (a name that is taken is passed over). It is open without leave to
  // delete it while it is written, so a start-up that clears stale
  // temporary files (RemoveStaleTemporaryFiles) leaves it alone.
  std::wstring temporary;
  {
    Handle file;
    for (int attempt = 0; attempt < 16 && file.h == INVALID_HANDLE_VALUE; ++attempt) {
      temporary = target + L"." + RandomHex() + L".tmp";
      if (temporary.size() == target.size() + 5) return false;  // no random bytes
      file.h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY, nullptr);
      if (file.h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (file.h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
      DWORD wrote = 0;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
      ok = WriteFile(file.h, bytes.data() + done, want, &wrote, nullptr) && wrote > 0;
      done += wrote;
    }
    // On the disk before it takes the file's place: a crash afterwards
    // leaves the old or the new file, never a part.
    ok = ok && FlushFileBuffers(file.h);
    if (!ok) {
      CloseHandle(file.h);
      file.h = INVALID_HANDLE_VALUE;
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  // The new file keeps the old one's attributes (hidden, archive, ...). One
  // rename puts it in place: ReplaceFileW is not used, since it moves the old
  // file away before the new one arrives, and a crash in between leaves no
  // config.ini at all.
  const DWORD keep = attributes != INVALID_FILE_ATTRIBUTES ? (attributes & ~FILE_ATTRIBUTE_TEMPORARY)
                                                           : FILE_ATTRIBUTE_NORMAL;
  SetFileAttributesW(temporary.c_str(), keep == 0 ? FILE_ATTRIBUTE_NORMAL : keep);
  const bool replaced =
      MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!replaced) DeleteFileW(temporary.c_str());
  return replaced;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  const std::wstring target = Wide(path);
  const size_t slash = target.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring prefix = target.substr(slash == std::wstring::npos ? 0 : slash + 1) + L".";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() <= prefix.size() + 4 ||
        _wcsnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) {
      continue;
    }
    // Between the prefix and ".tmp": this program's random part, or the
    // "<process>.<count>" of its earlier versions.
    const std::wstring middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (middle.find_first_not_of(L"0123456789abcdef.") != std::wstring::npos) continue;
    // A file a running copy is writing cannot be deleted and stays.
    DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::optional<std::string>& ProgramDirectoryStandIn() {
  static std::optional<std::string> directory;
  return directory;
}
