#pragma once

#include <string_view>

namespace sw::tutorial {

// The tutorial level's walk: its ONION, cut into two key words, is typed
// as ONI, then ON, then sent with Enter.
inline constexpr std::string_view kName = "ONION";
inline constexpr int kKeyWordCount = 2;

// The key word the hand shows next after `typed`; empty when the walk's
// letters are all typed, or the player left the walk (the hand then shows
// the key that ends the typed text).
std::string_view NextKey(std::string_view typed);

}  // namespace sw::tutorial
