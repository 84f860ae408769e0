#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Audio.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "rules/UpgradeEffect.h"

namespace sw {

class Button;
class SceneObject;
class Text;
class UpgradeManager;

// The upgrade shop behind the success panel. Each offer has one record in
// the upgrade manager's list, which gives its level and price; buying spends
// coins through the UI manager, raises the record one level and stores the
// level in the settings store under "upg_" and the offer's id. The play
// controller asks the shop what the bought levels are worth.
class UpgradeShop : public SceneComponent {
  SW_COMPONENT(UpgradeShop)
 public:
  using Effect = UpgradeEffect;

  struct Offer {
    std::string id;
    // Shown as it is in every language; empty: the effect's name in the
    // player's language.
    std::string title;
    Effect effect = Effect::ExtraMoves;
    int amount = 1;
    int maxLevel = 1;
    Ref<Text> titleText;
    // What the offer gives at the level bought, or at its first level.
    Ref<Text> effectText;
    Ref<Text> levelText;
    Ref<Text> priceText;
    Ref<Button> button;
  };

  // A press of a buy button, as it ended.
  struct Purchase {
    int offer = 0;
    bool bought = false;
    int level = 0;        // the offer's level afterwards
    int price = 0;        // paid, or asked for when refused
    std::string refusal;  // in English, whatever the player's language
  };

  static inline Ref<UpgradeShop> Instance;
  static constexpr std::string_view kKeyPrefix = "upg_";
  static constexpr float kNoticeSeconds = 1.5f;

  // Its upgradeList holds one record per offer, in the same order.
  Ref<UpgradeManager> manager;
  std::vector<Offer> offers;
  Ref<SceneObject> panel;
  Ref<Text> balanceText;
  // Shown under the offers after a press; its AudioSource plays the clip.
  Ref<Text> noticeText;
  AudioClipRef coinClip;
  AudioClipRef refusedClip;
  // Announced for every press of a buy button, bought or refused.
  Signal<Purchase> purchased;

  // Control handlers.
  void ShopBtClick();
  void ShopCloseClick();
  void BuyClick(int i);
  void HideNotice();

  // The level bought of offer i (0 when none).
  int Level(size_t i) const;
  int ExtraMoves() const;
  int HintDiscount() const;
  // Every how many levels a free hint comes; 0 without one.
  int FreeHintInterval() const;
  // What offer i gives at `level` (at least 1).
  int Gives(size_t i, int level) const;
  bool FreeHintOn(int levelNumber) const;

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Refresh();
  std::string Describe(size_t i) const;
  void Notice(const std::string& text, bool good);
  int Sum(Effect effect) const;
};

}  // namespace sw
