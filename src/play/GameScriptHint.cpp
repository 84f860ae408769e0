#include <string>

#include "core/AnalyticsService.h"
#include "core/Animator.h"
#include "core/Engine.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/CoinWallet.h"
#include "play/GameScript.h"
#include "rules/HintRules.h"
#include "rules/WordRules.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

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
  CoinWallet& wallet = *CoinWallet::Instance;
  const int price = HintPrice();
  if (!hint_rules::CanBuy(!success, wallet.balance(), price)) return;

  Log& log = engine().log();
  const std::string& typed = KeyboardScript::Instance->keyBoardStr;
  std::vector<HintItem> candidates;
  // The letters of every key a completion may append, empty for the others.
  std::vector<std::string> letters;
  for (const Ref<KeyScript>& key : keyList)
    letters.push_back(key && !key->isEnter && Usable(*key) ? key->letter : std::string());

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

      HintItem candidate{item, {keyRef}};
      const hint_rules::Completion completion = hint_rules::Complete(name, w.size(), letters);
      for (size_t next : completion.keys) {
        candidate.keys.push_back(keyList[next]);
        log.Line("xx" + letters[next]);
      }
      if (completion.spells) candidates.push_back(std::move(candidate));
    }
  }

  KeyScript* hintKey = nullptr;
  if (!candidates.empty()) {
    hintKey = candidates.front().keys.front().get();
  } else if (!typed.empty()) {
    hintKey = KeyToEnd(typed);
  }

  if (!hintKey) return;
  if (price > 0) wallet.Pay(price);
  engine().analytics().HintBought(price);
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
