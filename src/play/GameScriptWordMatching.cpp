#include <algorithm>
#include <string>

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/Camera.h"
#include "core/CameraFit.h"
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
#include "rules/WordRules.h"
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
// With a fitted camera, the gathering point's depth as a share of the
// farthest framed point's.
constexpr float kGatherDepth = 0.92f;
// How much of the band's height a swollen product may take.
constexpr float kBandShare = 0.85f;
const Vec3 kConfettiOffset{0, 1, -0.5f};
constexpr std::string_view kMissKey = "miss";

}  // namespace

// The items fly up into the wall band (see CameraFit), between the shop's
// content and the top bar, to the middle of the band's width, at about the
// depth of the farthest shelf, so they do not swell towards the camera,
// shrunk so that even swollen they fit the band. Without a fitted camera
// they fly at their size to a point between the controller and the front of
// the shelves, measured before any of them leaves the list.
Vec3 GameScript::GatheringPoint(float& scale) const {
  scale = 1;
  const Camera* camera = object().GetComponent<Camera>();
  const CameraFit* fit = object().GetComponent<CameraFit>();
  if (!camera || !fit || fit->shownPoints().empty()) {
    const Vec3 p = object().position();
    const float z0 = itemList.front()->object().position().z;
    return {p.x, p.y - kGatherDrop, (p.z + z0) / 2};
  }
  const Camera::Projection projection = camera->projection();
  float depth = 0;
  for (const Vec3& point : fit->shownPoints()) depth = std::max(depth, projection.ToScreen(point).z);
  const CameraFit::Band& band = fit->gatherBand();
  const float bottom = fit->contentTop(), top = fit->topBarBottom();
  const Vec3 centre =
      camera->ScreenToWorldPoint({(band.left + band.right) / 2, (bottom + top) / 2, depth * kGatherDepth});
  float low = 0, high = 0;
  ProductExtent(projection, centre - Vec3(0, ItemScript::kCentreHeight, 0), 1, low, high);
  if (high > low) scale = std::min(1.0f, kBandShare * (top - bottom) / (ItemScript::kSwell * (high - low)));
  // The swell grows the product from its base: the swollen product is
  // centred in the band.
  return centre - Vec3(0, ItemScript::kCentreHeight * scale * ItemScript::kSwell, 0);
}

// Screen bottom and top of a product standing upright at `origin` with `scale`.
void GameScript::ProductExtent(const Camera::Projection& camera, Vec3 origin, float scale, float& low,
                               float& high) {
  low = 1e30f;
  high = -1e30f;
  const Vec3 half = ItemScript::kProductSize * (0.5f * scale);
  const Vec3 middle = origin + Vec3(0, ItemScript::kCentreHeight * scale, 0);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner =
        middle + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const float y = camera.ToScreen(corner).y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
}

// The highest lift, up to the items' own, that keeps the product at the
// flight's control point clear of the top bar: the path never rises above
// its highest control point on screen, and the product shrinks on the way.
float GameScript::ArcLift(Vec3 from, Vec3 to) const {
  const Camera* camera = object().GetComponent<Camera>();
  const CameraFit* fit = object().GetComponent<CameraFit>();
  if (!camera || !fit || fit->shownPoints().empty()) return ItemScript::kArcLift;
  const Vec3 mid = (from + to) / 2;
  const float ceiling = fit->topBarBottom();
  const Camera::Projection projection = camera->projection();
  const auto top = [&](float lift) {
    float low = 0, high = 0;
    ProductExtent(projection, mid + Vec3(0, lift, 0), 1, low, high);
    return high;
  };
  float low = 0, high = ItemScript::kArcLift;
  if (top(high) <= ceiling) return high;
  // Ten halvings find the lift to 1/1024 of the item's own, far finer than
  // a pixel of the arc; each costs eight projections on the word's frame.
  for (int i = 0; i < 10; ++i) {
    const float lift = 0.5f * (low + high);
    (top(lift) <= ceiling ? low : high) = lift;
  }
  return low;
}

std::vector<Ref<ItemScript>> GameScript::GetItems(const std::string& keyboardWord) {
  std::vector<Ref<ItemScript>> items;
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    ItemScript* item = it->get();
    if (item && item->IsFrontOfShelf() && item->itemName == keyboardWord) items.push_back(item);
  }
  return items;
}

bool GameScript::SendWord(const std::string& word) {
  const bool matched = WordSent(word);
  Moved();
  return matched;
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

  float flightScale = 1;
  const Vec3 gather = GatheringPoint(flightScale);
  for (const Ref<ItemScript>& item : items) {
    item->arcLift = ArcLift(item->object().position(), gather);
    item->flightScale = flightScale;
  }
  if (confetti && !engine().preferences().reducedMotion()) {
    scene().Instantiate(confetti, object().parent(), gather + kConfettiOffset, confetti->rotation());
  }

  for (const Ref<ItemScript>& item : items) {
    item->CompletedItem(gather, items.front());
    if (item->shelf) item->shelf->DropItem();
    auto listed = std::find(itemList.begin(), itemList.end(), item);
    if (listed != itemList.end()) itemList.erase(listed);
  }

  Success();
  UpdateProgress();
  if (ScreenScript::Instance) ScreenScript::Instance->ShowSuccess(word);

  // An empty colour list would leave the combo without a colour; it shows in
  // white rather than failing.
  const int cleared = static_cast<int>(n);
  if (word_rules::IsCombo(cleared)) {
    const size_t shade = static_cast<size_t>(cleared - word_rules::kComboSize);
    const Rgba colour = comboColors.empty() ? Rgba::White() : comboColors[shade % comboColors.size()];
    UIManager2::Instance->ShowMessage(std::to_string(n) + InterfaceText(engine(), "combo"), colour);
    comboCleared.Emit({cleared, word_rules::ComboCoins(cleared)});
  }
  wordSent.Emit({std::move(word), items});
  return true;
}

std::vector<std::string> GameScript::FrontNames() const {
  std::vector<std::string> fronts;
  for (const Ref<ItemScript>& item : itemList)
    if (item && item->IsFrontOfShelf()) fronts.push_back(item->itemName);
  return fronts;
}

bool GameScript::FrontNameBegins(const std::string& typed) const {
  return word_rules::AnyFrontBegins(FrontNames(), typed);
}

void GameScript::MatchedCheck(const std::string& word) {
  for (const Ref<KeyScript>& key : keyList) {
    if (Animator* a = key ? key->animator() : nullptr) a->SetTrigger("stophint");
  }

  bool matched = false;
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    ItemScript* item = it->get();
    if (!item || !item->IsFrontOfShelf() || !item->itemName.starts_with(word)) continue;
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
