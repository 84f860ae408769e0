#pragma once

#include <functional>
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
  int wordsSent = 0;              // words that completed items
  int combos = 0;                 // sends of three or more items
  int coins = 0;                  // balance when the level ended
  double seconds = 0;             // game time the level took
  std::string hash;               // the state hash when the level ended (StateHash)
  std::vector<std::string> sent;  // the words sent, in order
  std::string note;               // why play stopped, when it did not end in a result

  nlohmann::json ToJson() const;
};

// How the autoplayer chooses the next word among the front names the keys
// on screen can spell.
enum class WordChoice {
  MostShelves,  // the name standing at the front of the most shelves
  Random,       // any of them, each as likely (a player with no plan)
};

// How fast the autoplayer plays. The fast pace taps a word's keys in
// consecutive frames and reads the keys again a second after Enter: the
// biggest-group autoplayer plays that way, so that the replay hashes, the
// sessions and the soak keep their frames and stay quick. The human pace is
// the checker's random player: a key every 0.3 s, 0.6 s after Enter, and the
// next word only once the keys laid out for the new fronts have landed, as a
// player who reads the keyboard waits for them.
struct AutoplayPace {
  float keySeconds = 0;    // after each letter key
  float enterSeconds = 1;  // after Enter, before the keys are read again
  bool waitForLayout = false;

  static AutoplayPace Fast() { return {}; }
  static AutoplayPace Human() { return {0.3f, 0.6f, true}; }
};

// Plays like a player who reads the front items and the keys on screen: it
// picks a front name that the resting keys can spell (by default the one
// standing on the most shelves), taps those keys at their screen positions,
// then Enter, and waits for the keyboard and the camera to settle. It sees
// nothing a player could not. Among names on equally many shelves it picks
// at random, from a generator of its own on `seed` (the game's generator is
// left alone), so that every seed plays a game of its own.
class Autoplayer {
 public:
  explicit Autoplayer(SimSession& session, uint64_t seed = 1)
      : Autoplayer(session, WordChoice::MostShelves, seed) {}
  Autoplayer(SimSession& session, WordChoice choice, uint64_t seed = 1,
             AutoplayPace pace = AutoplayPace::Fast())
      : session_(session), choice_(choice), pace_(pace), random_(seed) {}

  // Plays the level that is running until it is won or lost, the time limit
  // passes or, with a limit above 0, that many words have been sent (it
  // stops right after the last of them, while it plays out). The limit
  // counts frame steps, timeLimitSeconds at the session's step, paused ones
  // too: a stopped game clock cannot keep it going. An open pause menu is
  // closed, as a player would, and play goes on.
  LevelResult PlayCurrentLevel(double timeLimitSeconds = 600, int wordLimit = 0);

 private:
  bool Settled() const;
  bool Resume(std::string& note);
  bool SpellWithKeys(const std::string& name, std::vector<class KeyScript*>& keys) const;
  bool LayoutPending() const;
  void Wait(float seconds, const std::function<bool()>& ended);

  SimSession& session_;
  WordChoice choice_;
  AutoplayPace pace_;
  Random random_;
};

// Plays one level in a fresh engine started at it (its stored "clvl") with
// `coins` in the balance.
LevelResult AutoplayLevel(const LaunchOptions& options, std::shared_ptr<const GameContent> content, int level,
                          int coins, std::vector<std::string>& errors,
                          WordChoice choice = WordChoice::MostShelves,
                          AutoplayPace pace = AutoplayPace::Fast());

// Plays levels from..from+count-1 (as far as the content goes), each in a
// fresh engine started at that level (its stored "clvl"), carrying the coin
// balance from one to the next, and writes one JSON line per level.
std::vector<LevelResult> AutoplayLevels(const LaunchOptions& options, int from, int count, std::ostream& out,
                                        std::vector<std::string>& errors,
                                        WordChoice choice = WordChoice::MostShelves);

// Plays `count` levels in one engine the way a player's session goes: from
// the stored level, on through the success panel's button after a win, and
// again through the game-over panel's button after a loss (which replays
// the level). Its analytics are a player's: started, then completed or
// failed. One JSON line per level played, written as the level ends; the
// results are not kept (a session may run for thousands of levels). Answers
// how many levels were played.
int AutoplaySession(const LaunchOptions& options, int count, std::ostream& out,
                    std::vector<std::string>& errors);

}  // namespace sw
