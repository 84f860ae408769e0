#include "core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

FileRead Refused(FileRead::Status status, std::string reason, std::uintmax_t size = 0) {
  return {status, std::move(reason), size};
}

std::string LargerThan(size_t maxBytes) {
  return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

FileRead ReadTextFile(const std::filesystem::path& file, std::string& text, size_t maxBytes) {
  text.clear();
  // Non-blocking, so that opening a FIFO nobody writes returns at once; the
  // flag is dropped again once the file is known to be a regular one.
  int fd;
  do fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return Refused(FileRead::Status::Missing, std::strerror(error));
    return Refused(FileRead::Status::Failed, std::strerror(error));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Refused(FileRead::Status::Failed, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refused(FileRead::Status::NotRegular, "not a regular file");
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > maxBytes) return Refused(FileRead::Status::TooLarge, LargerThan(maxBytes), size);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // The file may grow while it is read: one byte past the limit is enough
  // to know it is too large.
  text.reserve(static_cast<size_t>(size));
  char chunk[16384];
  for (;;) {
    const size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      text.clear();
      return Refused(FileRead::Status::Failed, std::strerror(error));
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > maxBytes) {
      const std::uintmax_t seen = text.size();
      text.clear();
      return Refused(FileRead::Status::TooLarge, LargerThan(maxBytes), seen);
    }
  }
  return {};
}

bool WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

LineWriter AppendingLinesTo(std::filesystem::path file) {
  return [file = std::move(file)](const std::string& line) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    AppendTextFile(file, line + "\n");
  };
}

bool AppendTextFile(const std::filesystem::path& file, std::string_view text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // One write call for the whole line where the system allows, so a kill
  // leaves whole lines; flushed, as the queue beside it is.
  bool ok = WriteAll(fd, text);
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

}  // namespace sw
