#pragma once

#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"

namespace sw {

class Text;

// The print station's typing screen: the typed text followed by a blinking
// cursor, or, for half a second after a word is sent, that word in the
// success or failure colour. It writes into the Text widget on its own object.
class ScreenScript : public SceneComponent {
  SW_COMPONENT(ScreenScript)
 public:
  // The screen of the scene; set when it is enabled.
  static inline Ref<ScreenScript> Instance;

  // Colour while typing and after a success.
  Rgba green{0.2f, 0.9f, 0.4f, 1};
  // Colour after a failure.
  Rgba red{0.95f, 0.25f, 0.25f, 1};
  // The same with the colour-safe palette: blue and orange, never green
  // beside red.
  Rgba safeSuccess{0.35f, 0.7f, 1.0f, 1};
  Rgba safeFailure{1.0f, 0.62f, 0.1f, 1};
  // With shape cues a sent word also shows a tick or a cross before it, and
  // the screen swells ("success") or shakes ("fail") on its animator unless
  // the player asked for reduced motion.
  static constexpr std::string_view kSuccessMark = "\xE2\x9C\x94 ";
  static constexpr std::string_view kFailureMark = "\xE2\x9C\x98 ";
  // Colour while the typed text begins no front name, and the caption that
  // then says so (optional).
  Rgba amber{1.0f, 0.72f, 0.2f, 1};
  Ref<Text> caption;
  static constexpr std::string_view kNoMatchCaptionKey = "no_such_item";  // an InterfaceText key

  // How long a sent word stays on show.
  static constexpr float kShowTime = 0.5f;
  // The cursor while it stands out, and while it blends into the dark screen.
  static constexpr std::string_view kBrightCursor = "|";
  static constexpr std::string_view kDarkCursor = "<color=#241F33>|</color>";

  void SetText(const std::string& text);
  // Whether the typed text begins the name of a front item. The screen turns
  // amber with its caption while it does not, nudging once as it turns; a
  // failed word shakes it (its Animator's "nudge" and "fail" triggers).
  void SetMatching(bool matching);
  bool matching() const { return matching_; }
  void ShowSuccess(const std::string& text);
  void ShowFail(const std::string& text);
  void ClearScreen();

  // The cursor markup shown at a time since the game started.
  static std::string_view CursorAt(double gameTime);

  const std::string& heldText() const { return keyboardText; }
  bool showingSentWord() const { return screenClear; }

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void ShowSent(const std::string& text, bool success);
  Text* widget() const;

  std::string keyboardText;
  bool screenClear = false;
  bool matching_ = true;
  // The screen's own font size: a sent word with its mark is drawn smaller
  // when they would not fit on one line, as the mark would wrap onto a line
  // of its own and push the word out of the screen.
  float fontSize_ = 0;
};

}  // namespace sw
