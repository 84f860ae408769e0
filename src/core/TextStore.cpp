#include "core/TextStore.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/TextFile.h"

namespace sw {
namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& file, std::string_view text, std::string* failure) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  // The first step that failed and the system's reason.
  std::string first;
  auto failed = [&](const char* step) {
    const int error = errno;  // before anything else can change it
    if (first.empty()) first = std::string(step) + " " + tmp.string() + " (" + std::strerror(error) + ")";
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 || failed("cannot create");
  if (fd >= 0) {
    ok = (WriteAll(fd, text) || failed("cannot write")) && (::fsync(fd) == 0 || failed("cannot flush"));
    ok = (::close(fd) == 0 || failed("cannot close")) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0 || failed("cannot rename into place");
    // A temporary file that did not become the file is removed, so a
    // failed write leaves nothing half made behind.
    if (!ok) ::unlink(tmp.c_str());
  }
  if (!ok) {
    if (failure) *failure = first;
    return false;
  }
  // The rename itself is flushed with the folder, so the new text survives
  // a power cut once this returns.
  const int dir = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

TextStore::Reading FileTextStore::ReadOrExplain() const {
  std::string text;
  const FileRead read = ReadTextFile(file_, text, maxBytes_);
  if (read) return {std::move(text), {}};
  if (read.missing()) return {};
  return {std::nullopt, read.reason};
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
