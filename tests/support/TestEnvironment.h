#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace sw::testing {

// CI sets CI: there every test has to run.
inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

// A new, empty folder of its own in the system's temporary folder; its name
// begins with `prefix`.
inline std::filesystem::path UniqueTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}

// The whole of a file, as bytes; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes `text` as the whole of a file, as bytes.
inline void WriteFileText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A test's own folder (UniqueTempDir), removed with all it holds when the
// test ends, whether it passed or not.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) : path_(UniqueTempDir(prefix)) {}
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace sw::testing

// A test that needs what this machine may lack (a tool, a front end that was
// not built): without it the test is skipped, saying what is missing, and
// under CI it fails with the same words.
#define SW_NEEDS(condition, what)      \
  if (condition) {                     \
  } else if (::sw::testing::UnderCi()) \
    GTEST_FAIL() << (what);            \
  else                                 \
    GTEST_SKIP() << (what)
