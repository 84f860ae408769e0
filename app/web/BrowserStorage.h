#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::browser {

// The page's local storage. Reads answer nothing for a missing key or where
// storage is unavailable; writes answer false when the browser refused them
// (storage blocked or full).
std::optional<std::string> StorageGet(std::string_view key);
bool StorageSet(std::string_view key, std::string_view value);

// A line on the browser console.
void ConsoleLog(std::string_view line);
void ConsoleWarn(std::string_view line);

}  // namespace sw::browser
