#pragma once

#include <string>

namespace sw {

class SettingsStore;

// The best stars of every level the player has won, kept in the settings
// store under "stars<level>" (the player-facing level number): 0 for a level
// never won, else 1 to 3. A stored value out of range reads as the nearest
// one in range.
class BestStars {
 public:
  explicit BestStars(SettingsStore& settings) : settings_(settings) {}

  int Of(int level) const;
  // Keeps `stars` when it beats the best so far; answers whether it did.
  bool Record(int level, int stars);

  static std::string KeyOf(int level);

 private:
  SettingsStore& settings_;
};

}  // namespace sw
