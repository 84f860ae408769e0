#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/LaunchOptions.h"

namespace sw {

class SimSession;

// What one level's play came to.
struct LevelResult {
  int level = 0;
  bool won = false;
  int movesUsed = 0;
  int budget = 0;
  int wordsSent = 0;   // words that completed items
  int combos = 0;      // sends of three or more items
  int coins = 0;       // balance when the level ended
  double seconds = 0;  // game time the level took
  std::string note;    // why play stopped, when it did not end in a result

  nlohmann::json ToJson() const;
};

// Plays like a player who reads the front items and the keys on screen: it
// picks the front name standing on the most shelves that the resting keys
// can spell, taps those keys at their screen positions, then Enter, and
// waits for the keyboard to settle. It sees nothing a player could not.
class Autoplayer {
 public:
  explicit Autoplayer(SimSession& session) : session_(session) {}

  // Plays the level that is running until it is won or lost, the time limit
  // passes or, with a limit above 0, that many words have been sent (it
  // stops right after the last of them, while it plays out).
  LevelResult PlayCurrentLevel(double timeLimitSeconds = 600, int wordLimit = 0);

 private:
  bool Settled() const;
  bool SpellWithKeys(const std::string& name, std::vector<class KeyScript*>& keys) const;

  SimSession& session_;
};

// Plays levels from..from+count-1 (as far as the content goes), each in a
// fresh engine started at that level (its stored "clvl"), carrying the coin
// balance from one to the next, and writes one JSON line per level.
std::vector<LevelResult> AutoplayLevels(const LaunchOptions& options, int from, int count, std::ostream& out,
                                        std::vector<std::string>& errors);

}  // namespace sw
