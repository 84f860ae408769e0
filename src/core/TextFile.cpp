/*
 * Reads and appends whole files through C stdio, in binary mode so that bytes pass unchanged.
 * AppendingLinesTo wraps AppendTextFile in a callable that opens and closes the file for each
 * line, so no handle stays open between lines.
 */
#include "core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sw {

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string* reason,
                  size_t maxBytes) {
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) {
    if (reason) *reason = std::strerror(errno);
    return false;
  }
  text.clear();
  char chunk[16384];
  size_t n;
  // One byte past the limit is enough to show a larger file: with maxBytes 10 and 50 bytes on
  // disk, the first chunk is cut to 11 and the loop ends.
  while (text.size() <= maxBytes && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    text.append(chunk, std::min(n, maxBytes + 1 - text.size()));
  const bool ok = !std::ferror(f);
  if (!ok && reason) *reason = std::strerror(errno);
  std::fclose(f);
  return ok;
}

LineWriter AppendingLinesTo(std::filesystem::path file) {
  return [file = std::move(file)](const std::string& line) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    AppendTextFile(file, line + "\n");
  };
}

bool AppendTextFile(const std::filesystem::path& file, const std::string& text) {
  std::FILE* f = std::fopen(file.string().c_str(), "ab");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered bytes may fail only when fclose flushes them, so its result counts too; it comes
  // first so that the file is closed even after a short write.
  return std::fclose(f) == 0 && written;
}

}  // namespace sw
