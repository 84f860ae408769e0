/*
 * Stores the best star count per level, clamped on both read and write.
 */
#include "ui/BestStars.h"

#include <algorithm>

#include "core/SettingsStore.h"
#include "ui/StarRule.h"

namespace sw {

std::string BestStars::KeyOf(int level) {
  return "stars" + std::to_string(level);
}

int BestStars::Of(int level) const {
  return std::clamp(settings_.GetInt(KeyOf(level), 0), 0, kMaxStars);
}

bool BestStars::Record(int level, int stars) {
  stars = std::clamp(stars, 1, kMaxStars);
  // A first win reads 0 here, so even 0 stars, raised to 1, is recorded.
  if (stars <= Of(level)) return false;
  settings_.SetInt(KeyOf(level), stars);
  return true;
}

}  // namespace sw
