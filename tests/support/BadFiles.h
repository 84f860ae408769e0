#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace sw::testing {

// What may stand where a local file is expected: each must be refused at
// once, naming the file and why, never read without end or waited on.
enum class BadFile { DeviceLink, Fifo, Oversized };

inline const char* BadFileName(BadFile kind) {
  switch (kind) {
    case BadFile::DeviceLink:
      return "DeviceLink";
    case BadFile::Fifo:
      return "Fifo";
    case BadFile::Oversized:
      return "Oversized";
  }
  return "";
}

// The words a refusal of `kind` holds.
inline std::string BadFileReason(BadFile kind) {
  return kind == BadFile::Oversized ? "larger than" : "not a regular file";
}

// Puts a bad file of `kind` at `file`; an oversized one is one byte past
// `maxBytes` (sparse, so it costs no disk).
inline bool MakeBadFile(BadFile kind, const std::filesystem::path& file, size_t maxBytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  switch (kind) {
    case BadFile::DeviceLink:
      return ::symlink("/dev/zero", file.c_str()) == 0;
    case BadFile::Fifo:
      return ::mkfifo(file.c_str(), 0644) == 0;
    case BadFile::Oversized: {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return false;
      const bool ok = ::ftruncate(fd, static_cast<off_t>(maxBytes) + 1) == 0;
      return ::close(fd) == 0 && ok;
    }
  }
  return false;
}

// Runs `read`; false when it is still waiting after five seconds (on a
// FIFO), and then a writer is opened and closed so that it ends.
inline bool EndsInTime(const std::function<void()>& read, const std::filesystem::path& fifo) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    done.get();
    return true;
  }
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  done.get();
  return false;
}

}  // namespace sw::testing
