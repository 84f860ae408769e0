#include "keyboard/KeyboardScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "rules/KeyLayout.h"
#include "rules/KeyShape.h"
#include "rules/Tutorial.h"
#include "shelves/ItemScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

// Where a new key is created before it flies to its slot.
const Vec3 kSpawnPosition{0, 1, 0};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// CloneKey is listed so that authored scene events can run it by name; the
// game itself never calls it.
bool KeyboardScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"Start2", &KeyboardScript::Start2},
                   {"CallCloneKey", &KeyboardScript::CallCloneKey},
                   {"CloneKey", &KeyboardScript::CloneKey}});
}

void KeyboardScript::OnEnable() {
  Instance = this;
  gs = object().GetComponentInParent<GameScript>();
}

void KeyboardScript::OnStart() {
  lastPress.clear();
  Invoke("Start2", engine().clock().deltaTime * kStartFrames);
}

void KeyboardScript::Start2() {
  PlaceKeys();
}

void KeyboardScript::CallCloneKey() {
  if (!gs->success) PlaceKeys();
}

bool KeyboardScript::LayoutPending() const {
  return IsInvoking("CallCloneKey");
}

// A count below one is read as one, so every name still makes a key.
std::vector<KeyboardScript::KeyColor> KeyboardScript::GetKeyWords(const std::string& itemName,
                                                                  int keywordcount, int color) {
  std::vector<KeyColor> words;
  for (key_layout::KeyWord& w : key_layout::KeyWords(itemName, keywordcount)) {
    KeyColor& word = words.emplace_back(std::move(w.letter), color, std::move(w.itemName));
    word.isLastLetter = w.isLastLetter;
  }
  return words;
}

std::vector<KeyboardScript::KeyColor>& KeyboardScript::Shuffle(std::vector<KeyColor>& ts) {
  if (ts.size() < 2) return ts;
  Random& random = engine().random();
  const int count = static_cast<int>(ts.size());
  for (int i = 0; i < count - 1; ++i)
    std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(random.Range(i, count))]);
  return ts;
}

Vec3 KeyboardScript::GetEmptyGrid(int keyType) {
  const int count = static_cast<int>(posGridList.size());
  const int start =
      KeyShape::FindSlot(keyType, count, [&](int i) { return posGridList[static_cast<size_t>(i)].isFull; });
  if (start < 0) return Vec3::Zero();
  for (int d : KeyShape::Offsets(keyType)) posGridList[static_cast<size_t>(start + d)].isFull = true;
  gridIndex = start;
  const Vec3 slot = posGridList[static_cast<size_t>(start)].gridList->position();
  return keyType == 1 ? slot + kDoubleKeyOffset : keyType == 3 ? slot + kSquareKeyOffset : slot;
}

// Lays out keys for the most frequent front names that are not on the
// keyboard yet, as the layout rules plan it (rules/KeyLayout.h): when the
// first name does not fit beside the keys in use, every key breaks first.
//
// Level data may name a word with more key words than even an empty grid
// holds. Breaking and retrying would then repeat without end, so the layout
// keeps the key words that fit, logs it once, and counts the name as on the
// keyboard, so that the name does not set off a rebuild of its own at every
// later layout.
void KeyboardScript::PlaceKeys() {
  if (gs->keyPrefabs.empty()) return;
  const int t = gs->keyPrefabs[0];
  if (t < 0 || static_cast<size_t>(t) >= gs->keyPrefabList.size() ||
      !gs->keyPrefabList[static_cast<size_t>(t)])
    return;
  KeyScript& keyTemplate = *gs->keyPrefabList[static_cast<size_t>(t)];

  key_layout::LayoutInput input;
  input.fronts = gs->FrontNames();
  input.onKeyboard = onKeyBoardItem;
  input.keyWordCount = gs->keyWordCount;
  input.slots = static_cast<int>(posGridList.size());
  input.cellsPerKey = keyTemplate.gridPlace;
  for (const Ref<KeyScript>& key : gs->keyList)
    if (key && !key->isEnter) input.slotsInUse += key->gridPlace;
  const key_layout::LayoutPlan plan = key_layout::Plan(input);
  if (plan.rebuild) gs->BreakAllKeys();

  if (!plan.clipped.empty()) engine().log().Line("Keys do not fit the grid: " + plan.clipped);
  onKeyBoardItem.insert(onKeyBoardItem.end(), plan.placed.begin(), plan.placed.end());

  std::vector<KeyColor> words;
  for (const key_layout::KeyWord& w : plan.words) {
    KeyColor& word = words.emplace_back(w.letter, gs->GetItemColor(w.itemName), w.itemName);
    word.isLastLetter = w.isLastLetter;
  }
  Shuffle(words);
  engine().log().Line("KEYWORDS " + std::to_string(words.size()));

  const Ref<SceneObject> templateObject = &keyTemplate.object();
  for (const KeyColor& word : words) {
    Ref<SceneObject> made = scene().Instantiate(templateObject, &object(), kSpawnPosition, Quat::Identity());
    KeyScript* key = made ? made->GetComponent<KeyScript>() : nullptr;
    if (!key) continue;
    const Vec3 slot = GetEmptyGrid(t);
    key->SetKey(slot, word.letter, gridIndex, word.color);
    key->itemName = word.itemName;
    if (word.isLastLetter && !Contains(onKeyBoardItem, word.itemName))
      onKeyBoardItem.push_back(word.itemName);
  }

  engine().log().Line("Empty :>" + std::to_string(plan.freeSlots));
}

// Entries and templates that are missing make no key; a key without a shape
// or material entry takes 0.
void KeyboardScript::CloneKey(int itemOrder) {
  const size_t entry = static_cast<size_t>(itemOrder) + 1;
  if (itemOrder < -1 || entry >= gs->keyTextList.size()) return;
  const KeyTextClass& keys = gs->keyTextList[entry];
  for (size_t i = 0; i < keys.keyString.size(); ++i) {
    const int type = i < keys.keyType.size() ? keys.keyType[i] : 0;
    if (type < 0 || static_cast<size_t>(type) >= gs->keyPrefabList.size() ||
        !gs->keyPrefabList[static_cast<size_t>(type)])
      continue;
    const Ref<SceneObject> templateObject = &gs->keyPrefabList[static_cast<size_t>(type)]->object();
    Ref<SceneObject> made = scene().Instantiate(templateObject, &object(), kSpawnPosition, Quat::Identity());
    KeyScript* key = made ? made->GetComponent<KeyScript>() : nullptr;
    if (!key) continue;
    const Vec3 slot = GetEmptyGrid(type);
    const int material = i < keys.materialIndex.size() ? keys.materialIndex[i] : 0;
    key->SetKey(slot, keys.keyString[i], gridIndex, material);
  }
}

void KeyboardScript::KeyPress(KeyScript& key) {
  if (Animator* a = key.animator()) a->SetTrigger("stophint");

  if (gs->isTutorial && key.isEnter && !key.isDel) {
    if (SceneObject* hand = UIManager2::Instance->tutorialHand->object().parent()) hand->SetActive(false);
    tutorialCompleted = true;
  }

  if (key.isEnter || key.isDel) {
    // Delete only ever takes letters back; a press it cannot serve (nothing
    // typed since the last word) does nothing.
    if (key.isDel) {
      if (!lastPress.empty() && keyBoardStr.size() >= lastPress.back().size()) {
        keyBoardStr.erase(keyBoardStr.size() - lastPress.back().size());
        lastPress.pop_back();
        ShowTyped();
      }
    } else if (!keyBoardStr.empty()) {
      if (gs->SendWord(keyBoardStr)) {
        if (gs->Sticker_Mode)
          paperString.clear();
        else
          paperString += "\n";
        paperWordList.push_back(keyBoardStr);
        keyBoardStr.clear();
        Invoke("CallCloneKey", kCloneKeyDelay);
      } else {
        FailString();
      }
    }
  } else if (!key.letter.empty()) {
    // A key left without a slot carries no letters and types nothing.
    keyBoardStr += key.letter;
    lastPress.push_back(key.letter);
    paperString += key.letter;
    gs->MatchedCheck(keyBoardStr);
    ShowTyped();
  }

  if (gs->isTutorial && !tutorialCompleted) GuideTutorialHand();
  if (keyboardText) keyboardText->text = paperString;
  keyPressed.Emit({&key});
}

// The tutorial walks ONI, ON, Enter; after each press the hand shows the
// step that follows what is typed now. A press off that walk (ON first, ONI
// twice) sends the hand to the delete key: pointing at Enter then would lead
// the player into a failed word and a lost move.
void KeyboardScript::GuideTutorialHand() {
  UIManager2& ui = *UIManager2::Instance;
  const std::string_view next = tutorial::NextKey(keyBoardStr);
  if (!next.empty()) {
    // With several such keys the last one wins, as where the tutorial began.
    KeyScript* target = nullptr;
    for (const Ref<KeyScript>& k : gs->keyList)
      if (k && k->letter == next) target = k.get();
    if (target) ui.PointHandAtKey(*target);
    return;
  }
  if (KeyScript* end = gs->KeyToEnd(keyBoardStr)) ui.PointHandAtKey(*end);
}

// The typing screen shows the typed text, and whether it could still become
// the name of a front item.
void KeyboardScript::ShowTyped() {
  ScreenScript* screen = ScreenScript::Instance.get();
  if (!screen) return;
  screen->SetText(keyBoardStr);
  screen->SetMatching(keyBoardStr.empty() || gs->FrontNameBegins(keyBoardStr));
}

// The line being typed is replaced by the typed string, struck through; its
// raw letters, deleted ones included, are dropped.
void KeyboardScript::FailString() {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = paperString.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(paperString.substr(start, end - start));
  lines.push_back(paperString.substr(start));
  lines.back() = "<s>" + keyBoardStr + "</s>";

  paperString.clear();
  for (const std::string& line : lines) paperString += line + "\n";
  keyBoardStr.clear();
  if (gs->Sticker_Mode)
    paperString.clear();
  else
    paperString += "\n";
}

}  // namespace sw
