#include "keyboard/LetterTyping.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/StableSort.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

// Pending letters show on the typing screen after the typed text, paler.
constexpr std::string_view kPendingOpen = "<color=#B8B4D8>";
constexpr std::string_view kPendingClose = "</color>";
constexpr std::string_view kRefusalMark = "<color=#FF9E1A>\xE2\x9C\x98</color>";
constexpr float kRefusalMarkTime = 0.4f;
constexpr float kLayoutMargin = 0.1f;

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

bool LetterTyping::Spellable(std::string_view rest, const std::vector<std::string>& words) {
  // ok[i]: the rest from position i can be spelt.
  std::vector<char> ok(rest.size() + 1, 0);
  ok[rest.size()] = 1;
  for (size_t i = rest.size(); i-- > 0;)
    for (const std::string& w : words)
      if (!w.empty() && rest.substr(i, w.size()) == w && ok[i + w.size()]) {
        ok[i] = 1;
        break;
      }
  return ok[0] != 0;
}

bool LetterTyping::Continues(const std::string& typed, const std::string& word,
                             const std::vector<std::string>& names, const std::vector<std::string>& words) {
  const std::string head = typed + word;
  for (const std::string& name : names)
    if (name.size() >= head.size() && name.compare(0, head.size(), head) == 0 &&
        Spellable(std::string_view(name).substr(head.size()), words))
      return true;
  return false;
}

KeyboardScript* LetterTyping::keyboard() const {
  return object().GetComponent<KeyboardScript>();
}

void LetterTyping::OnStart() {
  // Whatever presses a key (a tap included) starts the pending letters over;
  // a press not made here ends the run of key words typed here.
  if (KeyboardScript* kb = keyboard())
    kb->keyPressed.Connect(*this, [this, kb](const KeyboardScript::KeyPressed&) {
      pending_.clear();
      if (!pressing_) typedWords_.clear();
      // A sent word's keys are laid out anew after the keyboard's delay; a
      // little longer here, so the new keys have been made by then.
      if (kb->paperWordList.size() != wordsSent_) {
        wordsSent_ = kb->paperWordList.size();
        layoutDue_ = KeyboardScript::kCloneKeyDelay + kLayoutMargin;
      }
    });
}

void LetterTyping::OnUpdate() {
  layoutDue_ = std::max(0.0f, layoutDue_ - engine().clock().deltaTime);
  const InputState& in = engine().input();
  const bool space = in.KeyDown(Key::Space);
  if (held_.empty() && in.text.empty() && !space && !in.KeyDown(Key::Backspace) && !in.KeyDown(Key::Enter))
    return;
  UIManager2* ui = UIManager2::Instance.get();
  if (ui && ui->ModalPanelShown()) return;
  const GameScript* gs = keyboard() ? keyboard()->game() : nullptr;
  if (!gs || gs->success) {
    held_.clear();
    return;
  }
  if (!held_.empty() && !KeysLanding()) TypeHeld();

  for (char c : in.text)
    if (c > ' ' && c < 127) Type(c);
  if (space) {
    KeyScript *whole = nullptr, *ahead = nullptr;
    if (!held_.empty())
      Type(' ');
    else if (!pending_.empty() && Pick(pending_ + ' ', whole, ahead))
      Type(' ');
    else if (ui)
      ui->SettingsBtClick();
  }
  if (in.KeyDown(Key::Backspace)) Backspace();
  if (in.KeyDown(Key::Enter)) Enter();
}

std::vector<KeyScript*> LetterTyping::LandedKeys() const {
  std::vector<KeyScript*> keys;
  const GameScript* gs = keyboard() ? keyboard()->game() : nullptr;
  if (!gs) return keys;
  for (const Ref<KeyScript>& ref : gs->keyList) {
    KeyScript* k = ref.get();
    if (k && !k->isEnter && !k->created && !k->isBreaking() && !k->letter.empty() &&
        k->object().activeInHierarchy())
      keys.push_back(k);
  }
  StableSort(keys.begin(), keys.end(),
             [](const KeyScript* a, const KeyScript* b) { return a->grdiIndex < b->grdiIndex; });
  return keys;
}

KeyScript* LetterTyping::SpecialKey(bool del) const {
  const GameScript* gs = keyboard() ? keyboard()->game() : nullptr;
  if (!gs) return nullptr;
  for (const Ref<KeyScript>& ref : gs->keyList)
    if (KeyScript* k = ref.get(); k && k->isEnter && k->isDel == del && k->object().activeInHierarchy())
      return k;
  return nullptr;
}

LetterTyping::Board LetterTyping::Survey() const {
  Board board;
  const GameScript* gs = keyboard() ? keyboard()->game() : nullptr;
  if (!gs) return board;
  board.keys = LandedKeys();
  for (const KeyScript* k : board.keys)
    if (!Contains(board.words, k->letter)) board.words.push_back(k->letter);
  for (const Ref<ItemScript>& ref : gs->itemList)
    if (const ItemScript* item = ref.get();
        item && item->IsFrontOfShelf() && !Contains(board.names, item->itemName))
      board.names.push_back(item->itemName);
  return board;
}

bool LetterTyping::Pick(const Board& board, const std::string& typed, const std::string& letters,
                        KeyScript*& whole, KeyScript*& ahead) {
  whole = ahead = nullptr;
  for (KeyScript* k : board.keys) {
    const bool equal = k->letter == letters;
    const bool begins = !equal && k->letter.compare(0, letters.size(), letters) == 0;
    if ((equal && whole) || (begins && ahead) || (!equal && !begins)) continue;
    if (!Continues(typed, k->letter, board.names, board.words)) continue;
    (equal ? whole : ahead) = k;
  }
  return whole || ahead;
}

bool LetterTyping::Pick(const std::string& letters, KeyScript*& whole, KeyScript*& ahead) const {
  const KeyboardScript* kb = keyboard();
  return kb && Pick(Survey(), kb->keyBoardStr, letters, whole, ahead);
}

bool LetterTyping::KeysLanding() const {
  const KeyboardScript* kb = keyboard();
  const GameScript* gs = kb ? kb->game() : nullptr;
  if (!gs) return false;
  if (layoutDue_ > 0) return true;
  for (const Ref<KeyScript>& ref : gs->keyList)
    if (const KeyScript* k = ref.get(); k && !k->isEnter && k->created) return true;
  return false;
}

// Typed again one by one: a sent word among them lays out keys anew, and
// what follows it is held again.
void LetterTyping::TypeHeld() {
  std::string held;
  held.swap(held_);
  for (size_t i = 0; i < held.size(); ++i) {
    if (!held_.empty()) {
      held_ += held.substr(i);
      break;
    }
    if (held[i] == '\n')
      Enter();
    else
      Type(held[i]);
  }
  ShowPending();
}

bool LetterTyping::Type(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!held_.empty()) {
    held_ += upper;
    ShowPending();
    return true;
  }
  const std::string letters = pending_ + upper;
  KeyScript *whole = nullptr, *ahead = nullptr;
  if (!Pick(letters, whole, ahead)) {
    if (Resegment(letters)) return true;
    if (KeysLanding()) {
      held_ += upper;
      ShowPending();
      return true;
    }
    Refuse();
    return false;
  }
  if (whole) {
    typedWords_.push_back(whole->letter);
    Press(*whole);
  } else {
    pending_ = letters;
    ahead->Flash();
    ShowPending();
  }
  return true;
}

// Pressing a key word as soon as the letters spell it can take a way the
// name being typed does not go: WAFERS' WAF before WAFFLES' WAFF. Before a
// letter is refused the letters typed here since the word began are read
// again, with the key words cut otherwise; the first reading that takes the
// new letter and keeps the most of what was pressed replaces it: delete
// takes back the key words that differ and the new ones are pressed.
bool LetterTyping::Resegment(const std::string& pendingWithLetter) {
  KeyboardScript* kb = keyboard();
  if (!kb || typedWords_.empty()) return false;
  std::string joined;
  for (const std::string& w : typedWords_) joined += w;
  // Delete takes them back only while they are the newest entries of the
  // press record and the end of the typed text.
  const std::string& typed = kb->keyBoardStr;
  const std::vector<std::string>& record = kb->lastPress;
  if (typed.size() < joined.size() ||
      typed.compare(typed.size() - joined.size(), joined.size(), joined) != 0 ||
      record.size() < typedWords_.size() ||
      !std::equal(typedWords_.begin(), typedWords_.end(),
                  record.end() - static_cast<std::ptrdiff_t>(typedWords_.size()))) {
    typedWords_.clear();
    return false;
  }
  const std::string base = typed.substr(0, typed.size() - joined.size());
  const std::string letters = joined + pendingWithLetter;
  const Board board = Survey();

  struct Reading {
    std::vector<std::string> words;
    std::string rest;
    size_t kept = 0;  // leading key words shared with those pressed
  };
  std::optional<Reading> best;
  std::vector<std::string> words;
  // Depth first, longer key words at each place first.
  std::vector<std::string> byLength = board.words;
  StableSort(byLength.begin(), byLength.end(),
             [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::function<void(size_t, const std::string&)> read = [&](size_t at, const std::string& soFar) {
    const std::string rest = letters.substr(at);
    KeyScript *whole = nullptr, *ahead = nullptr;
    const bool ends = rest.empty() || (Pick(board, soFar, rest, whole, ahead) && !whole);
    if (ends && words != typedWords_) {
      size_t kept = 0;
      while (kept < words.size() && kept < typedWords_.size() && words[kept] == typedWords_[kept]) ++kept;
      if (!best || kept > best->kept) best = Reading{words, rest, kept};
    }
    for (const std::string& w : byLength) {
      if (w.size() > rest.size() || rest.compare(0, w.size(), w) != 0) continue;
      if (!Continues(soFar, w, board.names, board.words)) continue;
      words.push_back(w);
      read(at + w.size(), soFar + w);
      words.pop_back();
    }
  };
  read(0, base);
  if (!best) return false;

  KeyScript* del = SpecialKey(true);
  if (!del) return false;
  while (typedWords_.size() > best->kept) {
    typedWords_.pop_back();
    Press(*del);
  }
  for (size_t i = best->kept; i < best->words.size(); ++i) {
    KeyScript* key = nullptr;
    for (KeyScript* k : board.keys)
      if (k->letter == best->words[i]) {
        key = k;
        break;
      }
    if (!key) return false;
    typedWords_.push_back(key->letter);
    Press(*key);
  }
  pending_ = best->rest;
  KeyScript *whole = nullptr, *ahead = nullptr;
  if (!pending_.empty() && Pick(board, kb->keyBoardStr, pending_, whole, ahead) && ahead) ahead->Flash();
  ShowPending();
  return true;
}

void LetterTyping::Backspace() {
  if (!held_.empty()) {
    held_.pop_back();
    ShowPending();
    return;
  }
  if (!pending_.empty()) {
    pending_.pop_back();
    ShowPending();
    return;
  }
  if (!typedWords_.empty()) typedWords_.pop_back();
  if (KeyScript* del = SpecialKey(true)) Press(*del);
}

void LetterTyping::Enter() {
  if (!held_.empty()) {
    held_ += '\n';
    ShowPending();
    return;
  }
  pending_.clear();
  typedWords_.clear();
  if (KeyScript* enter = SpecialKey(false)) Press(*enter);
}

// As a tap presses it: the press itself, then the key held down for a frame.
void LetterTyping::Press(KeyScript& key) {
  pending_.clear();
  key.Flash();
  pressing_ = true;
  key.Pressed();
  pressing_ = false;
  key.isClick = true;
}

// The shake is motion; with shape cues, or in its place with reduced
// motion, a cross stands after the letters for a moment.
void LetterTyping::Refuse() {
  if (!ScreenScript::Instance) return;
  const Preferences& prefs = engine().preferences();
  if (!prefs.reducedMotion())
    if (auto* shake = ScreenScript::Instance->object().GetComponent<Animator>())
      shake->SetTrigger(kRefuseTrigger);
  if (prefs.shapeCues() || prefs.reducedMotion()) {
    ShowLetters(true);
    CancelInvoke("ShowPending");
    Invoke("ShowPending", kRefusalMarkTime);
  }
}

void LetterTyping::ShowPending() {
  ShowLetters(false);
}

void LetterTyping::ShowLetters(bool refused) {
  KeyboardScript* kb = keyboard();
  if (!kb || !ScreenScript::Instance) return;
  std::string shown = kb->keyBoardStr;
  // Held letters show with the pending ones; a held Enter does not show.
  std::string waiting = pending_ + held_;
  std::erase(waiting, '\n');
  if (!waiting.empty()) shown += std::string(kPendingOpen) + waiting + std::string(kPendingClose);
  if (refused) shown += kRefusalMark;
  ScreenScript::Instance->SetText(shown);
}

bool LetterTyping::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"ShowPending", &LetterTyping::ShowPending}});
}

}  // namespace sw
