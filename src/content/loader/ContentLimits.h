#pragma once

#include <cstddef>
#include <cstdint>

namespace sw::loader {

// Bounds that keep a hand-written file from building an absurd scene. A level
// file is small (a few hundred kilobytes for hundreds of levels), so anything
// far larger is a mistake, and deep nesting is never meaningful.
inline constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
inline constexpr size_t kMaxDepth = 32;
inline constexpr int kMaxLevels = 1000;
inline constexpr int kMaxItemsPerShelf = 16;
inline constexpr int kMaxMoveCount = 999;
inline constexpr int kMaxColors = 64;
inline constexpr size_t kMaxEnvironmentName = 40;
// The item label is 1.6 units wide; beyond 14 capitals its text shrinks below
// what a phone screen shows legibly.
inline constexpr size_t kMaxNameLength = 14;
// With the shop camera a fourth row of slots, and the Enter and delete keys
// in front of it, falls below the bottom edge of the screen.
inline constexpr int kMaxSlotRows = 3;
// A file reports its first kMaxProblems problems in full and then only how
// many more there are: one mistake repeated a million times (a script gone
// wrong) is as clear from a hundred lines and costs no more than the file.
inline constexpr size_t kMaxProblems = 100;
// Names, keys and texts are shown cut to this many characters.
inline constexpr size_t kShown = 40;

}  // namespace sw::loader
