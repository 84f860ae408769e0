/*
 * Keeps one text in a file that is replaced by renaming a finished copy over it, using POSIX
 * calls. FileTextStore hands reading to ReadTextFile and writing to WriteFileAtomically.
 */
#include "core/TextStore.h"

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/TextFile.h"

namespace sw {
namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& file, std::string_view text) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  // The temporary file sits beside the target because a rename cannot cross filesystems.
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents. `ok` stands last so that fsync and close run even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
  if (ok && file.has_parent_path()) {
    // Syncing the folder makes the rename itself durable; a failure here does not change the
    // answer.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return ok;
}

std::optional<std::string> FileTextStore::Read() const {
  std::string text;
  if (!ReadTextFile(file_, text)) return std::nullopt;
  return text;
}

bool FileTextStore::Write(std::string_view text) {
  return WriteFileAtomically(file_, text);
}

std::string FileTextStore::MoveAside() {
  fs::path aside = file_;
  aside += ".corrupt";
  std::error_code ec;
  fs::rename(file_, aside, ec);
  return aside.string();
}

}  // namespace sw
