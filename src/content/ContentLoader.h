#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.h"

namespace sw {

// Reads and validates a level file (format in content/README.md). Every
// problem found is appended to `errors`, all of them in one pass, up to a
// hundred; beyond that one closing entry counts the rest. `out` is written
// only when the file has none, and the result says so. Any input is safe:
// the loader reports what it cannot use and never throws, and its time,
// memory and messages stay proportional to the file (names and keys are
// shown cut).
//
// With WhenFirstAsked everything but the levels is read and checked at
// once, and the levels only found and counted (a syntax error anywhere is
// still reported here); each level is then read and checked the first time
// GameContent::Level asks for it, which reports its problems the same way.
enum class LevelReading { AllAtOnce, WhenFirstAsked };
bool LoadGameContent(const std::filesystem::path& file, GameContent& out, std::vector<ContentError>& errors,
                     LevelReading reading = LevelReading::AllAtOnce);

// The same for text already in memory; `sourceName` names it in the errors.
bool ParseGameContent(std::string_view text, const std::string& sourceName, GameContent& out,
                      std::vector<ContentError>& errors, LevelReading reading = LevelReading::AllAtOnce);

// How many problems `errors` stands for, the unlisted ones included.
size_t ProblemCount(const std::vector<ContentError>& errors);

// "file:path: message", "file:line:column: message" for syntax errors, or
// "file: message" for problems of the whole file.
std::string FormatContentError(const ContentError& error);

}  // namespace sw
