#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Camera.h"
#include "core/Material.h"
#include "core/Physics.h"
#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "core/Vec3.h"
#include "play/KeyTextClass.h"

namespace sw {

class ItemScript;
class KeyScript;
class ShelfScript;
class SceneObject;

// The play controller of one level. It sits on the level's camera object:
// touch rays are cast through the Camera on its own object, and the
// AudioSource on that object plays the sent-word sound. The level's keyboard
// hangs below it.
//
// Start-up, touch input, the move budget, item sort, progress and the hint's
// offer live in GameScript.cpp; the word matching in
// GameScriptWordMatching.cpp; the hint in GameScriptHint.cpp.
class GameScript : public SceneComponent {
  SW_COMPONENT(GameScript)
 public:
  // A hint candidate: the front item it spells and the keys that, appended
  // in order to the typed string, spell that item's name.
  struct HintItem {
    Ref<ItemScript> item;
    std::vector<Ref<KeyScript>> keys;
  };

  // A word sent with Enter, once judged: the front items it completed, none
  // when it named no front item.
  struct SentWord {
    std::string word;
    std::vector<Ref<ItemScript>> completed;
  };

  // A combo a sent word cleared: how many items, and the coins it pays.
  struct Combo {
    int items = 0;
    int coins = 0;
  };

  // The next hint as offered: its price (nothing while the free hint is
  // left) and whether the level still plays; hint_rules::CanBuy says with
  // the balance whether it can be bought.
  struct HintOffer {
    int price = 0;
    bool free = false;
    bool levelPlays = false;
  };

  // Seconds from a level's last word to its result card: the last items'
  // flight, or the failed word's flash, plays out first.
  static constexpr int kResultDelay = 1;

  // The controller of the active level; set whenever one is enabled.
  static inline Ref<GameScript> Instance;

  int totalMoveCount = 10;
  int moveCount = 0;
  bool success = false;
  bool Sticker_Mode = false;
  bool gameStart = false;
  bool gameOver = false;
  bool isTutorial = false;
  std::vector<Ref<ItemScript>> itemList;
  std::vector<Ref<KeyScript>> keyList;
  std::vector<KeyTextClass> keyTextList;
  std::vector<Ref<KeyScript>> keyPrefabList;
  std::vector<MaterialRef> materialList;
  // The colour-safe palette's materials, shown instead when the player asks.
  std::vector<MaterialRef> colourSafeMaterialList;
  Ref<SceneObject> trash;
  std::vector<Ref<ShelfScript>> shelfScripts;
  bool missspellShowed = false;
  std::vector<int> keyPrefabs;
  int keyWordCount = 2;
  std::vector<Rgba> comboColors;
  std::vector<std::string> wordColorList;
  Ref<SceneObject> confetti;
  int totalItemCount = 0;
  // Announced by WordSent for every word, matched or not.
  Signal<SentWord> wordSent;
  // Announced by WordSent for a combo, before wordSent; the coin wallet pays it.
  Signal<Combo> comboCleared;
  // Announced by UpdateHint whenever the hint's offer may have changed (a
  // level start or end, a continue, a hint used, an upgrade bought); the
  // interface's hint button shows it against the balance.
  Signal<HintOffer> hintChanged;

  // The effective move budget (base budget plus the remote addition and the
  // bought extra moves).
  int effectiveMoveBudget() const { return _totalMoveCount; }
  // The level shows lessons of its own with scene hands; the interface's
  // pointing hand then leaves the hint button alone.
  bool ownLessons = false;
  // This level's free hint is not used yet (the upgrade shop grants one every
  // few levels).
  bool freeHint = false;
  // What the next hint costs: the remote price less the bought discount,
  // nothing while the free hint is left.
  int HintPrice() const;

  // Start-up and level state (GameScript.cpp).
  // Decides the hint's offer anew and announces it on hintChanged.
  void UpdateHint();
  void ShowTut();
  void ItemSort();
  void UpdateProgress();
  void Success();
  void Moved();
  void CheckFail();
  // A lost level goes on with `moves` more (a bought continue).
  void ContinueWithMoves(int moves);

  // Word matching (GameScriptWordMatching.cpp).
  // A word sent with Enter: judged by WordSent, then counted as a move,
  // which may decide the level. True when it completed items.
  bool SendWord(const std::string& word);
  bool WordSent(std::string word);
  void MatchedCheck(const std::string& word);
  // The names of the front items, one entry an item, in the list's order.
  std::vector<std::string> FrontNames() const;
  // Whether some front item's name begins with the typed text.
  bool FrontNameBegins(const std::string& typed) const;
  std::vector<Ref<ItemScript>> GetItems(const std::string& keyboardWord);
  // The special key that deals with typed text no letter key goes on with:
  // Enter when the text names a front item, the delete key otherwise (the
  // last such key listed; null without one). Hints and the tutorial point
  // here, never at Enter for a word that would fail.
  KeyScript* KeyToEnd(const std::string& typed);
  void BreakingKey(std::string str);
  void BreakAllKeys();
  int GetItemColor(const std::string& itemName);

  // Hint (GameScriptHint.cpp).
  void Hint();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The key collider under the pointer, or null.
  KeyScript* KeyUnderPointer();
  // Where completed items fly, and how high their flight may arc.
  Vec3 GatheringPoint(float& scale) const;
  float ArcLift(Vec3 from, Vec3 to) const;
  static void ProductExtent(const Camera::Projection& camera, Vec3 origin, float scale, float& low,
                            float& high);

  int _totalMoveCount = 10;
  RaycastHit hit;
};

}  // namespace sw
