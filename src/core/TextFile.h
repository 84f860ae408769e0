#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sw {

// Whole-file reads and appends through C streams: the web build carries no
// iostreams or locales, which file streams would bring.

// Reads the file into `text`, at most `maxBytes` and one more (so a caller
// sees that it is larger); false when it cannot be opened or read, with the
// system's reason in `reason` when given.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string* reason = nullptr,
                  size_t maxBytes = std::string::npos - 1);
// Appends `text` to the file, creating it; false when that fails.
bool AppendTextFile(const std::filesystem::path& file, const std::string& text);

// Where a service keeps lines of its own (analytics events as JSON lines).
using LineWriter = std::function<void(const std::string& line)>;
// Appends each line to the file, making its folder first; a line that
// cannot be written is left out.
LineWriter AppendingLinesTo(std::filesystem::path file);

}  // namespace sw
