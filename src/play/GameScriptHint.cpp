#include <string>

#include "core/Animator.h"
#include "core/Engine.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "rules/WordRules.h"
#include "shelves/ItemScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

// Whether `spelled` (already a beginning of `name`) continued by `letters`
// is still a beginning of `name`.
bool Continues(const std::string& name, size_t spelled, const std::string& letters) {
  return spelled + letters.size() <= name.size() && name.compare(spelled, letters.size(), letters) == 0;
}

// Keys a hint may point at or build on. A key left without letters (no free
// slot was found for it) would continue every beginning without ever
// finishing one, and a breaking key is about to vanish, so neither counts.
bool Usable(const KeyScript& key) {
  return !key.letter.empty() && !key.isBreaking();
}

}  // namespace

// Without a candidate the hint never points at Enter for a word that would
// fail (a lost move): Enter glows for a typed front name, the delete key for
// typed letters no key on the keyboard can finish, and with nothing typed
// (the next keys not yet in) nothing glows. The price is paid for a glowing
// key only.
void GameScript::Hint() {
  UIManager2& ui = *UIManager2::Instance;
  const int price = HintPrice();
  if (success || ui.coin < price) return;

  Log& log = engine().log();
  const std::string& typed = KeyboardScript::Instance->keyBoardStr;
  std::vector<HintItem> candidates;

  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    ItemScript* item = it->get();
    if (!item || !item->IsFrontOfShelf()) continue;
    const std::string& name = item->itemName;
    log.Line("item " + name);

    for (const Ref<KeyScript>& keyRef : keyList) {
      KeyScript* key = keyRef.get();
      if (!key || (!key->isEnter && !Usable(*key))) continue;
      const std::string w = typed + key->letter;
      log.Line("W:" + w);
      if (key->isEnter) {
        log.Line("Not match:" + w);
        continue;
      }
      if (w.size() > name.size()) continue;
      if (name.compare(0, w.size(), w) != 0) {
        log.Line("Not match:" + w);
        continue;
      }

      // Greedy completion: every appended key restarts the scan from the
      // first key, so a key earlier in the list can follow a later one. Each
      // appended key adds at least one letter, so the name's length bounds it.
      HintItem candidate{item, {keyRef}};
      size_t spelled = w.size();
      bool appended = true;
      while (appended) {
        appended = false;
        for (const Ref<KeyScript>& nextRef : keyList) {
          KeyScript* next = nextRef.get();
          if (!next || next->isEnter || !Usable(*next) || !Continues(name, spelled, next->letter)) continue;
          candidate.keys.push_back(nextRef);
          spelled += next->letter.size();
          log.Line("xx" + next->letter);
          appended = true;
          break;
        }
      }
      if (spelled == name.size()) candidates.push_back(std::move(candidate));
    }
  }

  KeyScript* hintKey = nullptr;
  if (!candidates.empty()) {
    hintKey = candidates.front().keys.front().get();
  } else if (!typed.empty()) {
    hintKey = KeyToEnd(typed);
  }

  if (!hintKey) return;
  if (price > 0) ui.AddCoin(-price, false, -1);
  freeHint = false;
  if (Animator* glow = hintKey->animator()) glow->SetEnabled(true);
  for (const Ref<KeyScript>& key : keyList) {
    Animator* a = key ? key->animator() : nullptr;
    if (a) a->SetTrigger(key.get() == hintKey ? "hint" : "stophint");
  }
  UpdateHint();
}

KeyScript* GameScript::KeyToEnd(const std::string& typed) {
  const bool wantDelete = word_rules::KeyToEnd(FrontNames(), typed) == word_rules::EndKey::Delete;
  KeyScript* found = nullptr;
  for (const Ref<KeyScript>& key : keyList)
    if (key && key->isEnter && key->isDel == wantDelete) found = key.get();
  return found;
}

}  // namespace sw
