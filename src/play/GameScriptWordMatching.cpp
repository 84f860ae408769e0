#include <algorithm>
#include <string>

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "play/HapticFeedback.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/InterfaceText.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

constexpr float kSentSoundDelay = 0.1f;
// The gathering point lies this far below the controller, halfway towards
// the items' depth.
constexpr float kGatherDrop = 2.5f;
const Vec3 kConfettiOffset{0, 1, -0.5f};
constexpr size_t kComboSize = 3;
constexpr int kCoinsPerComboItem = 10;
constexpr std::string_view kMissKey = "miss";

bool BeginsWith(const std::string& name, const std::string& prefix) {
  return name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::vector<Ref<ItemScript>> GameScript::GetItems(const std::string& keyboardWord) {
  std::vector<Ref<ItemScript>> items;
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    ItemScript* item = it->get();
    if (item && item->IsFrontOfShelf() && item->itemName == keyboardWord) items.push_back(item);
  }
  return items;
}

bool GameScript::WordSent(std::string word) {
  if (auto* sound = object().GetComponent<AudioSource>()) sound->PlayDelayed(kSentSoundDelay);

  const size_t n = GetItems(word).size();
  if (n == 0) {
    if (!word.empty()) {
      HapticFeedback::ImpactOccurred(HapticFeedback::ImpactFeedbackStyle::Heavy);
      if (ScreenScript::Instance) ScreenScript::Instance->ShowFail(word);
    }
    wordSent.Emit({std::move(word), {}});
    return false;
  }

  HapticFeedback::ImpactOccurred(HapticFeedback::ImpactFeedbackStyle::Rigid);
  const std::vector<Ref<ItemScript>> items = GetItems(word);
  BreakingKey(word);

  // The items fly to a point between the controller and the front of the
  // shelves, measured before any of them leaves the list.
  const Vec3 p = object().position();
  const float z0 = itemList.front()->object().position().z;
  const Vec3 gather{p.x, p.y - kGatherDrop, (p.z + z0) / 2};
  if (confetti && !engine().preferences().reducedMotion()) {
    scene().Instantiate(confetti, object().parent(), gather + kConfettiOffset, confetti->rotation());
  }

  for (const Ref<ItemScript>& item : items) {
    item->CompletedItem(gather);
    if (item->shelf) item->shelf->DropItem();
    auto listed = std::find(itemList.begin(), itemList.end(), item);
    if (listed != itemList.end()) itemList.erase(listed);
  }

  Success();
  UpdateProgress();
  if (ScreenScript::Instance) ScreenScript::Instance->ShowSuccess(word);

  // An empty colour list would leave the combo without a colour; it shows in
  // white rather than failing.
  if (n >= kComboSize) {
    const Rgba colour =
        comboColors.empty() ? Rgba::White() : comboColors[(n - kComboSize) % comboColors.size()];
    UIManager2& ui = *UIManager2::Instance;
    ui.ShowMessage(std::to_string(n) + InterfaceText(engine(), "combo"), colour);
    ui.AddCoin(static_cast<int>(n) * kCoinsPerComboItem, true, -1);
  }
  wordSent.Emit({std::move(word), items});
  return true;
}

void GameScript::MatchedCheck(const std::string& word) {
  for (const Ref<KeyScript>& key : keyList) {
    if (Animator* a = key ? key->animator() : nullptr) a->SetTrigger("stophint");
  }

  bool matched = false;
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    ItemScript* item = it->get();
    if (!item || !item->IsFrontOfShelf() || !BeginsWith(item->itemName, word)) continue;
    item->Vibrate();
    HapticFeedback::ImpactOccurred(HapticFeedback::ImpactFeedbackStyle::Soft);
    matched = true;
  }

  if (!matched && !missspellShowed) {
    engine().log().Line("Missplled");
    missspellShowed = true;
    engine().settings().SetInt(kMissKey, 1);
  }
}

// A broken key stays listed until it is destroyed, so walking by index over
// the live length is safe.
void GameScript::BreakingKey(std::string str) {
  for (size_t i = 0; i < keyList.size(); ++i) {
    KeyScript* key = keyList[i].get();
    if (key && key->itemName == str) key->BreakKey();
  }
  KeyboardScript& keyboard = *KeyboardScript::Instance;
  auto onBoard = std::find(keyboard.onKeyBoardItem.begin(), keyboard.onKeyBoardItem.end(), str);
  if (onBoard != keyboard.onKeyBoardItem.end()) keyboard.onKeyBoardItem.erase(onBoard);
  keyboard.lastPress.clear();
}

// The letter keys leave the list at once, so the layout that follows counts
// none of their slots. The special keys never break and are never made
// again, so they stay listed: the hint and scripted players still find
// Enter and delete. The typed string outlives a rebuild, and so does its
// press record, which delete needs to take the letters back.
void GameScript::BreakAllKeys() {
  for (size_t i = 0; i < keyList.size(); ++i) {
    if (KeyScript* key = keyList[i].get()) key->BreakKey();
  }
  std::erase_if(keyList, [](const Ref<KeyScript>& key) { return !key || !key->isEnter; });
  KeyboardScript::Instance->onKeyBoardItem.clear();
}

// A name's colour is its place in the word colour list, the index every item
// of that name takes when it starts; asking an item instead could meet one
// of the name that has not started yet.
int GameScript::GetItemColor(const std::string& itemName) {
  auto name = std::find(wordColorList.begin(), wordColorList.end(), itemName);
  return name == wordColorList.end() ? 0 : static_cast<int>(name - wordColorList.begin());
}

}  // namespace sw
