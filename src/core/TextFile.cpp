#include "core/TextFile.h"

#include <cstdio>

namespace sw {

bool ReadTextFile(const std::filesystem::path& file, std::string& text) {
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return false;
  text.clear();
  char chunk[16384];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool AppendTextFile(const std::filesystem::path& file, const std::string& text) {
  std::FILE* f = std::fopen(file.string().c_str(), "ab");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace sw
