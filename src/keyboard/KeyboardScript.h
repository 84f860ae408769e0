#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "core/Vec3.h"
#include "core/Widgets.h"
#include "keyboard/KeyboarGridClass.h"
#include "rules/KeyLayout.h"

namespace sw {

class GameScript;
class KeyScript;

// The level's keyboard. It makes the letter keys itself: it cuts the names of
// the front items into key words, shuffles them and lays one key per key word
// into the slot grid. It also turns key presses into the typed string and the
// paper text, and sends words to the play controller.
class KeyboardScript : public SceneComponent {
  SW_COMPONENT(KeyboardScript)
 public:
  // Where a key of a shape stands from its first slot (a wider key reaches
  // over the slots after it).
  static constexpr Vec3 kDoubleKeyOffset{0.75f, 0, 0};
  static constexpr Vec3 kSquareKeyOffset{0.7f, -0.3f, -0.56f};

  // One key word: a chunk of an item name carried by one key.
  struct KeyColor {
    // Set on the last key word of its item name.
    bool isLastLetter = false;
    std::string letter;
    std::string itemName;
    // Material index of the item name.
    int color = 0;

    KeyColor(std::string letters, int colour, std::string name)
        : letter(std::move(letters)), itemName(std::move(name)), color(colour) {}

    // Key words are the same key word when their letters are equal.
    friend bool operator==(const KeyColor& a, const KeyColor& b) { return a.letter == b.letter; }
  };

  // One press handled by KeyPress, announced once its effects are done.
  struct KeyPressed {
    Ref<KeyScript> key;
  };

  // The keyboard of the playing level; set when it is enabled.
  static inline Ref<KeyboardScript> Instance;

  // Delay between a sent word and the layout of keys for the new front names.
  static constexpr float kCloneKeyDelay = 0.9f;
  // The first layout waits this many frame steps after the keyboard starts.
  static constexpr int kStartFrames = 3;
  // How many of the most frequent front names one layout considers.
  static constexpr int kRankedNames = key_layout::kRankedNames;

  // The key slots, in rows of four.
  std::vector<KeyboarGridClass> posGridList;
  // Names whose keys are on the keyboard.
  std::vector<std::string> onKeyBoardItem;

  // Typing state.
  std::string keyBoardStr;
  std::string paperString;
  Ref<Text> keyboardText;
  std::vector<std::string> paperWordList;
  // The letters of each letter-key press, newest last.
  std::vector<std::string> lastPress;
  Signal<KeyPressed> keyPressed;

  // Cuts a name into at most `keywordcount` consecutive key words; an empty
  // name gives none.
  std::vector<KeyColor> GetKeyWords(const std::string& itemName, int keywordcount, int color);
  // Shuffles in place with the shared generator and answers the same list.
  std::vector<KeyColor>& Shuffle(std::vector<KeyColor>& ts);

  // Handles one press of a key.
  void KeyPress(KeyScript& key);

  bool tutorialDone() const { return tutorialCompleted; }
  GameScript* game() const { return gs.get(); }
  // Keys for the fronts a sent word left are still to be laid out.
  bool LayoutPending() const;

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void PlaceKeys();
  void Start2();
  void CallCloneKey();
  Vec3 GetEmptyGrid(int keyType);
  void CloneKey(int itemOrder);
  void FailString();
  void ShowTyped();
  void GuideTutorialHand();

  int gridIndex = 0;
  Ref<GameScript> gs;
  bool tutorialCompleted = false;
};

}  // namespace sw
