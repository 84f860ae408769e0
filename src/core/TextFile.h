#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sw {

// Whole-file reads and appends through POSIX calls: the web build carries
// no iostreams or locales, which file streams would bring.

// How a whole-file read ended. A refusal's `reason` says why in a few words
// ("not a regular file", "larger than N bytes", or the system's words).
struct FileRead {
  enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Read;
  std::string reason;
  // With TooLarge: the size found (at least maxBytes + 1).
  std::uintmax_t size = 0;

  explicit operator bool() const { return status == Status::Read; }
  bool missing() const { return status == Status::Missing; }
};

// Every local file the game or a tool reads goes through here. Only a
// regular file of at most `maxBytes` is read: a FIFO, a device (a symlink
// to /dev/zero) or a directory is refused at once without blocking, and a
// file past the limit is refused without reading it whole, so a wrong file
// can neither hang a launch nor fill the memory.
FileRead ReadTextFile(const std::filesystem::path& file, std::string& text, size_t maxBytes);

// Writes all of `text` to `fd`, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view text);

// Appends `text` to the file, creating it, and flushes it to the disk;
// false when that fails.
bool AppendTextFile(const std::filesystem::path& file, std::string_view text);

// Where a service keeps lines of its own (analytics events as JSON lines).
using LineWriter = std::function<void(const std::string& line)>;
// Appends each line to the file, making its folder first; a line that
// cannot be written is left out.
LineWriter AppendingLinesTo(std::filesystem::path file);

}  // namespace sw
