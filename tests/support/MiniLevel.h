#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.h"
#include "core/InputState.h"
#include "core/Rgba.h"
#include "core/SettingsStore.h"
#include "play/KeyTextClass.h"

namespace sw {
class GameScript;
class ItemScript;
class KeyScript;
class KeyboardScript;
class LevelManagerScript;
class SceneObject;
class ScreenScript;
class UIManager2;
}  // namespace sw

namespace sw::testing {

// One level of a small test game.
struct MiniLevelData {
  // Item names of each shelf, front first.
  std::vector<std::vector<std::string>> shelves;
  int totalMoveCount = 10;
  int keyWordCount = 2;
  // Shape code of the letter keys: 0 one slot, 1 two side by side, 3 two by two.
  int keyShape = 0;
  // Rows of four slots.
  int slotRows = 3;
  bool Sticker_Mode = false;
  bool isTutorial = false;
  std::vector<Rgba> comboColors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<KeyTextClass> keyTextList;
};

// A whole scene as the game runs it: level manager, UI manager with every
// widget, typing screen, and one level root per MiniLevelData with its camera
// and play controller, keyboard (slots, Enter and delete keys, key templates
// of every shape) and shelves of items. The scene is rebuilt from the same
// data at every reload, like authored data.
//
// Geometry: the level camera looks along +z from (0, 0, -12); slots lie at
// z = 0 in rows of four, one unit apart, from (-1.5, -1.5); the Enter key
// sits right and the delete key left under the grid; shelves stand at z = 6.
class MiniLevel {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit MiniLevel(std::vector<MiniLevelData> levels, std::unique_ptr<SettingsStore> settings = nullptr,
                     uint64_t seed = 1);
  explicit MiniLevel(MiniLevelData level) : MiniLevel(std::vector<MiniLevelData>{std::move(level)}) {}

  Engine& engine() { return *engine_; }
  Log& log() { return engine_->log(); }
  GameScript& game() const;
  KeyboardScript& keyboard() const;
  UIManager2& ui() const;
  LevelManagerScript& levelManager() const;
  ScreenScript& screen() const;

  void Step(const InputState& input = {});
  void Wait(float seconds);
  // Steps until every key of the keyboard has landed and touch input is
  // open (at most a few seconds).
  void WaitForKeys();

  // Letter keys of the key list that are not breaking, in list order.
  std::vector<KeyScript*> LetterKeys() const;
  // The first letter key with exactly these letters, or null.
  KeyScript* Key(std::string_view letters) const;
  KeyScript& Enter() const;
  KeyScript& Delete() const;
  // Letter keys whose letters spell `word` in order, or none.
  std::vector<KeyScript*> KeysSpelling(const std::string& word) const;
  // Front item of shelf i (in the order shelves started), or null.
  ItemScript* FrontItem(size_t shelf) const;

  // A player's tap: the pointer goes down at the key's screen point through
  // the level camera, is held for a frame and released.
  // A press and release at a screen point, one frame each.
  void TapAt(float x, float y);
  void Tap(const KeyScript& key);
  // Taps the keys that spell `word`, then Enter. False when the keyboard
  // cannot spell it (nothing is tapped then).
  bool TapWord(const std::string& word);
  // A tap on an interface button at its screen position.
  void TapButton(const SceneObject& button);

  // A letter key made the way the layout makes one that found no slot.
  KeyScript& AddUnsetKey();

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace sw::testing
