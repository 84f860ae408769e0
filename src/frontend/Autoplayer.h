#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "core/Random.h"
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

// How the autoplayer chooses the next word among the front names the keys
// on screen can spell.
enum class WordChoice {
  MostShelves,  // the name standing at the front of the most shelves
  Random,       // any of them, each as likely (a player with no plan)
};

// Plays like a player who reads the front items and the keys on screen: it
// picks a front name that the resting keys can spell, taps those keys at
// their screen positions, then Enter, and waits for the keyboard and the
// camera to settle. It sees nothing a player could not.
class Autoplayer {
 public:
  // `seed` feeds a generator of the autoplayer's own (the game's is left
  // alone) for the random choice.
  explicit Autoplayer(SimSession& session, WordChoice choice = WordChoice::MostShelves, uint64_t seed = 1)
      : session_(session), choice_(choice), random_(seed) {}

  // Plays the level that is running until it is won or lost (or the time
  // limit passes).
  LevelResult PlayCurrentLevel(double timeLimitSeconds = 600);

 private:
  bool Settled() const;
  bool SpellWithKeys(const std::string& name, std::vector<class KeyScript*>& keys) const;

  SimSession& session_;
  WordChoice choice_;
  Random random_;
};

// Plays one level in a fresh engine started at it (its stored "clvl") with
// `coins` in the balance.
LevelResult AutoplayLevel(const LaunchOptions& options, std::shared_ptr<const GameContent> content, int level,
                          int coins, std::vector<std::string>& errors,
                          WordChoice choice = WordChoice::MostShelves);

// Plays levels from..from+count-1 (as far as the content goes), each in a
// fresh engine started at that level (its stored "clvl"), carrying the coin
// balance from one to the next, and writes one JSON line per level.
std::vector<LevelResult> AutoplayLevels(const LaunchOptions& options, int from, int count, std::ostream& out,
                                        std::vector<std::string>& errors,
                                        WordChoice choice = WordChoice::MostShelves);

}  // namespace sw
