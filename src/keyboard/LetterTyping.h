#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SceneComponent.h"

namespace sw {

class KeyScript;
class KeyboardScript;

// Typing on a physical keyboard, for the keyboard on the same object. Each
// typed character extends the pending letters; as soon as they equal the key
// word of a key that continues the typed text, that key is pressed as a tap
// would press it (the first such key by slot when several carry it). A key
// word continues the typed text when the two together begin a front item's
// name whose rest the landed keys can still spell: so the tutorial's O, N
// wait for the I of ONI instead of pressing ON, after which ONION could not
// be finished. A character that continues no key word is refused: nothing
// changes and the typing screen gives a small shake. The key a character
// picks flashes.
//
// A letter that the pressed key words leave no way for may still fit the
// letters typed since the word began cut into key words otherwise (WAFERS'
// WAF was pressed, WAFFLES' WAFF was meant): then the differing key words
// are taken back and the others pressed.
//
// A letter that no landed key takes while the keyboard lays out new keys (a
// sent word's keys break, the new ones are made and land) is held, and so is
// everything typed after it, Enter included: once the keys have landed the
// held keys are typed in their order.
//
// Backspace takes back the newest pending letter, or else presses delete;
// Enter drops the pending letters and presses Enter; Space is a letter where
// a key word goes on with a space, and otherwise opens the pause menu. While
// a panel covers the game the keys are left to it.
class LetterTyping : public SceneComponent {
  SW_COMPONENT(LetterTyping)
 public:
  // The trigger the typing screen's animator shakes to.
  static constexpr std::string_view kRefuseTrigger = "refuse";

  // Letters typed that do not make a key word yet, then those held while
  // keys land (an Enter among them as a line break).
  std::string pending() const { return pending_ + held_; }

  // One typed character; answers whether it was taken.
  bool Type(char c);
  void Backspace();
  void Enter();

  // Whether `rest` can be spelt by key words in a row, each used any number
  // of times.
  static bool Spellable(std::string_view rest, const std::vector<std::string>& words);
  // Whether `word` continues `typed` towards one of `names`.
  static bool Continues(const std::string& typed, const std::string& word,
                        const std::vector<std::string>& names, const std::vector<std::string>& words);

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  KeyboardScript* keyboard() const;
  // Landed letter keys, by slot.
  std::vector<KeyScript*> LandedKeys() const;
  KeyScript* SpecialKey(bool del) const;
  // New keys are on their way: the layout after a sent word is due, or a
  // key has been made and not landed yet.
  bool KeysLanding() const;
  void TypeHeld();
  // What the letters can go to: the landed keys by slot, their distinct
  // words, the distinct front names.
  struct Board {
    std::vector<KeyScript*> keys;
    std::vector<std::string> words;
    std::vector<std::string> names;
  };
  Board Survey() const;
  // The first key by slot whose word equals `letters` and continues
  // `typed`, and the first whose word `letters` begin; false for neither.
  static bool Pick(const Board& board, const std::string& typed, const std::string& letters,
                   KeyScript*& whole, KeyScript*& ahead);
  bool Pick(const std::string& letters, KeyScript*& whole, KeyScript*& ahead) const;
  bool Resegment(const std::string& pendingWithLetter);
  void Press(KeyScript& key);
  void Refuse();
  void ShowPending();
  void ShowLetters(bool refused);

  std::string pending_;
  std::string held_;
  // The words the keyboard has sent, and how long until it lays out the
  // keys after the last of them.
  size_t wordsSent_ = 0;
  float layoutDue_ = 0;
  // The key words pressed here since the word began, and whether a press
  // being made is one of them.
  std::vector<std::string> typedWords_;
  bool pressing_ = false;
};

}  // namespace sw
