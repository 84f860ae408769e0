#include "ui/UpgradeManager.h"

#include <cstdint>
#include <limits>

#include "core/Operations.h"

namespace sw {

int UpgradeManager::UpgradeData::GetPrice() const {
  if (fixedPrice) return price;
  // Levels have no upper bound, so the product is formed in 64 bits and held
  // to the int range instead of wrapping into a negative price.
  const int64_t total = static_cast<int64_t>(price) * (static_cast<int64_t>(level) + 1);
  if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(total);
}

void UpgradeManager::UpgradeData::ApplyLevel(int lvl) {
  if (lvl > 0)
    level = lvl;
  else if (lvl == 0)
    level = level < std::numeric_limits<int>::max() ? level + 1 : level;
  else if (level >= 1)
    --level;
}

void UpgradeManager::OnCreate() {
  Instance = this;
  RefreshEntries();
}

void UpgradeManager::OnStart() {
  DrawButtons();
  Invoke("DrawButtons", kRedrawDelay);
}

void UpgradeManager::DrawButtons() {
  RefreshEntries();
}

void UpgradeManager::upgradeBtClick(int /*i*/) {
  DrawButtons();
}

void UpgradeManager::RefreshEntries() {
  for (UpgradeData& entry : upgradeList) entry.UpdateLevel();
}

bool UpgradeManager::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(
      *this, name, arg, run,
      {{"DrawButtons", &UpgradeManager::DrawButtons}, {"upgradeBtClick", &UpgradeManager::upgradeBtClick}});
}

}  // namespace sw
