#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw::loader {

using json = nlohmann::json;

// How a key shape is written in a level file, for messages about one.
inline constexpr const char* kShapeCodes = "0 (one slot), 1 (two slots side by side) or 3 (two by two)";

// A text quoted for a message, cut to kShown characters, with its quotes,
// backslashes and bytes that are not printable ASCII escaped.
std::string Quote(std::string_view s);
// A short description of a value for messages; never the whole of a list or
// an object, which may be huge.
std::string Describe(const json& v);
bool IsIdentifier(std::string_view s);
// The path of a field of the object at `path`, and of an entry of a list.
std::string Join(const std::string& path, std::string_view key);
std::string At(const std::string& path, size_t index);
// Edit distance ignoring case, a swap of two neighbouring letters counting
// as one edit (the commonest typo), for "did you mean" hints.
size_t Distance(std::string_view a, std::string_view b);
// " (did you mean X?)" when a candidate is close enough to be a likely typo.
// `budget` bounds the comparison work over a whole file, so a file of many
// thousands of misspelt names still loads at once (later ones get no hint).
std::string Hint(std::string_view word, const std::vector<std::string>& candidates, size_t& budget);
// The words quoted: "A", "B" and "C".
std::string List(const std::vector<std::string>& words);

}  // namespace sw::loader
