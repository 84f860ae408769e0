#pragma once

#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// The frame of an upgrade shop: the scene's upgrade records with their level
// and price rules. It neither spends coins nor stores levels.
class UpgradeManager : public SceneComponent {
  SW_COMPONENT(UpgradeManager)
 public:
  struct UpgradeData {
    int level = -1;
    bool fixedPrice = false;
    int price = -1;

    // `price` when fixed, else `price` x (`level` + 1), held to the int range.
    int GetPrice() const;
    // Positive: set the level; 0: one level up; negative: one level down,
    // never below 0.
    void ApplyLevel(int lvl);
    // Refresh hook of one entry; the records carry no derived state.
    void UpdateLevel() {}
  };

  static inline Ref<UpgradeManager> Instance;
  std::vector<UpgradeData> upgradeList;

  // Seconds after the start at which the buttons are drawn a second time.
  static constexpr float kRedrawDelay = 0.25f;

  void DrawButtons();
  void upgradeBtClick(int i);

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void RefreshEntries();
};

}  // namespace sw
