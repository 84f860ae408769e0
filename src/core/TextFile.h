#pragma once

#include <filesystem>
#include <string>

namespace sw {

// Whole-file reads and appends through C streams: the web build carries no
// iostreams or locales, which file streams would bring.

// Reads the file into `text`; false when it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& file, std::string& text);
// Appends `text` to the file, creating it; false when that fails.
bool AppendTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace sw
