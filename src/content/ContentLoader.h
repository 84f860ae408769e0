#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.h"

namespace sw {

// One problem found in a level file.
struct ContentError {
  std::string file;  // the file (or source name) the problem is in
  std::string path;  // JSON path of the offending value, e.g. levels[3].shelves[1][0].name
  int line = 0;      // 1-based position of a syntax error; 0 when the path says where
  int column = 0;
  std::string message;  // what is wrong and what is expected
  // Only on the closing entry of a file with very many problems: how many
  // more were found and not listed (the message says so too).
  size_t unlisted = 0;
};

// Reads and validates a level file (format in content/README.md). Every
// problem found is appended to `errors`, all of them in one pass, up to a
// hundred; beyond that one closing entry counts the rest. `out` is written
// only when the file has none, and the result says so. Any input is safe:
// the loader reports what it cannot use and never throws, and its time,
// memory and messages stay proportional to the file (names and keys are
// shown cut).
bool LoadGameContent(const std::filesystem::path& file, GameContent& out, std::vector<ContentError>& errors);

// The same for text already in memory; `sourceName` names it in the errors.
bool ParseGameContent(std::string_view text, const std::string& sourceName, GameContent& out,
                      std::vector<ContentError>& errors);

// How many problems `errors` stands for, the unlisted ones included.
size_t ProblemCount(const std::vector<ContentError>& errors);

// "file:path: message", "file:line:column: message" for syntax errors, or
// "file: message" for problems of the whole file.
std::string FormatContentError(const ContentError& error);

}  // namespace sw
