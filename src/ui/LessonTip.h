#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class Animator;
class LocalText;
class SceneObject;

// A one-line lesson on a card over the game, shown when a level that brings
// a new idea starts (the level's "tip") and tapped away: a tap anywhere, on
// the card or around it, hides it. The text is the interface text
// "tip_" + the tip's id, in the player's language. With reduced motion the
// card appears as it is, without popping in.
class LessonTip : public SceneComponent {
  SW_COMPONENT(LessonTip)
 public:
  static inline Ref<LessonTip> Instance;
  // Every tip a level may name, in the order the game teaches them.
  static constexpr std::array<std::string_view, 10> kTips = {
      "combo",     "stickers",  "three_keys", "twins", "hidden_rows",
      "save_name", "two_words", "four_keys",  "mixed", "no_spare"};
  static bool Known(std::string_view id);
  static std::string KnownList();

  Ref<SceneObject> panel;
  Ref<LocalText> text;
  Ref<Animator> cardAnimator;

  void Show(const std::string& id);
  void Dismiss();
  bool Shown() const;
  const std::string& tip() const { return tip_; }

  bool LookUpOperation(std::string_view operation, int arg, bool run) override;

 protected:
  void OnEnable() override;

 private:
  std::string tip_;
};

// Shows its level's tip once the level's first keys have landed, no menu
// is open (a pause menu opened at the start keeps it waiting) and `holdWhile`,
// when given, no longer holds: the level's opening look over the shelves
// ends before the card covers them. It stands on the level's root, which is
// built afresh each time the level is played.
class LessonTipCue : public SceneComponent {
  SW_COMPONENT(LessonTipCue)
 public:
  static inline Ref<LessonTipCue> Current;
  std::string tip;
  std::function<bool()> holdWhile;

  // The tip is still to show: a player waits for it before typing.
  bool pending() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool shown_ = false;
};

}  // namespace sw
