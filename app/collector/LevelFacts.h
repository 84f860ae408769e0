#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw::collector {

// What the tuning needs to know of each level of the level file the games
// play: its authored budget, the fewest words that clear it (the level
// analysis), and whether it teaches the game.
struct LevelFacts {
  int authoredMoves = 0;
  int fewestWords = 0;
  bool tutorial = false;
  // The lowest "move_counts_add" entry that still leaves the fewest words.
  int LowestAddition() const { return fewestWords - authoredMoves; }
};

// The level file the game plays when none is named: $SHELFWORD_LEVELS, else
// the one shipped in content/.
std::filesystem::path DefaultLevelFile();

// Reads a level file as the game does; false with `error` naming the file
// and its first problem. Without `analyse` the fewest words are left at 0:
// the level analysis takes its time, and a collector that starts need not
// wait for it before it takes events.
bool LoadLevelFacts(const std::filesystem::path& file, std::vector<LevelFacts>& levels, std::string& error,
                    bool analyse = true);

}  // namespace sw::collector
