#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Animator.h"
#include "core/Material.h"
#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"
#include "core/Widgets.h"

namespace sw {

class AudioSource;

// One key of the 3D keyboard. Letter keys are copied from a template, given
// their letters by SetKey and fly into their slot; the Enter and delete keys
// are authored and stand still. A touched key sinks to full depth and springs
// back; a broken key hides its body, throws its fragments, frees its slots
// and is destroyed a moment later.
//
// The key's own Animator (triggers "keyPlacedAnim", "hint", "stophint") and
// its click AudioSource sit on the key's object; `keyShape` carries the
// Renderer with the key material, whose blend shape 0 is the pressed shape.
class KeyScript : public SceneComponent {
  SW_COMPONENT(KeyScript)
 public:
  std::string letter;
  // Set on both special keys, Enter and delete.
  bool isEnter = false;
  // The key also takes the slot after its first one.
  bool doubleKey = false;
  bool isDel = false;
  // Touched this frame; set by the play controller, cleared by the key.
  bool isClick = false;
  // Press depth, 0 (up) to 30 (fully down).
  float timer = 0;
  // Seconds since the fly-in began.
  float startTimer = 0;
  Ref<Text> letterText;
  Ref<SceneObject> canvas;
  Ref<SceneObject> keyShape;
  // Element 0 is the whole body; the rest are fragments shown on a break.
  std::vector<Ref<SceneObject>> pieceList;
  // Shape code of the template; 3 is the two-by-two shape.
  int type = 0;
  // The key's first slot in the keyboard's slot list.
  int grdiIndex = 0;
  // Flying in to its slot (touch input ignores it).
  bool created = false;
  Ref<Animator> enterAnimator;
  // Slots a key of this template takes.
  int gridPlace = 1;
  // The item name whose key word this key carries.
  std::string itemName;
  // A small mark in the face's back left corner, shown with the colour-safe
  // palette (authored on the letter key templates).
  Ref<Text> markText;
  // A dark plate just behind the label's letters, shown with high-contrast
  // labels.
  Ref<Image> labelPlate;
  // The special keys' look with the colour-safe palette (authored).
  MaterialRef colourSafeMaterial;
  // The largest size its label may take at the designed text size (the
  // player's text size scales it); longer key words get the largest size
  // at which they fit the key's face.
  float labelSize = 0.5f;

  // Share of the cap's width and depth that its top face offers the label:
  // the cap narrows towards its top and rounds off at its edges.
  static constexpr float kFaceShare = 0.84f;
  // Of the face, the label may take this much of the width and, for the
  // height of its capitals, of the depth; a larger text size lets it grow
  // up to the largest share the face holds.
  static constexpr float kLabelWidthShare = 0.9f;
  static constexpr float kLabelHeightShare = 0.46f;
  static constexpr float kLargestHeightShare = 0.62f;
  // A long word is narrowed down to this share of its width before it is
  // made smaller, so that it stays readable (BRUSH on a one-slot key).
  static constexpr float kLabelSqueeze = 0.8f;
  // The colour-safe mark: a square of this share of the face's depth, in
  // its back left corner; the label's letters move towards the front to
  // keep clear of its band.
  static constexpr float kMarkShare = 0.24f;
  static constexpr float kMarkMargin = 0.03f;
  // Where a pointing finger touches the face, in front of its centre (share
  // of the face's depth); the letters end short of it.
  static constexpr float kPointerShare = 0.4f;
  static constexpr float kLetterFront = 0.3f;
  // The high-contrast plate reaches this far (in ems) past the letters.
  static constexpr float kPlatePad = 0.18f;
  // The label's rim, in ems, and how much of the key's colour it keeps.
  static constexpr float kLabelRim = 0.09f;
  static constexpr float kRimShade = 0.42f;
  // The rim colour of a label on a key of this colour.
  static Rgba LabelRim(Rgba key) { return {key.r * kRimShade, key.g * kRimShade, key.b * kRimShade, 1}; }

  static constexpr float kFullDepth = 30;
  // Depth change per second while going down or coming back.
  static constexpr float kPressRate = 200;
  // How far the body sinks while pressed.
  static constexpr float kPressDrop = 0.25f;
  // Height above the slot marker where a new key lands.
  static constexpr float kLandLift = 0.5f;
  // Fly-in time after which the landing animation starts.
  static constexpr float kLandingCue = 0.4f;
  static constexpr float kFlashTime = 0.25f;

  // Sets up a new letter key flying to pos; a zero pos leaves it unset.
  void SetKey(Vec3 pos, std::string_view str, int gridIdx, int matIndex);
  // Gives the key, its label and its fragments the key material: from the
  // play controller's material list, or its colour-safe list with the
  // entry's mark when the player chose the colour-safe palette.
  void KeyColoring(int materialIdx);
  // A touch began on the key.
  void Pressed();
  // Shows a press depth on the mesh and the label.
  void PressAnim(float value);
  // Starts the break (letter keys with pieces only).
  void BreakKey();
  // Lights the key up for a moment, so a player typing on a physical
  // keyboard sees which key a letter picked.
  void Flash();
  bool flashing() const { return flashTime > 0; }
  // Sets the label's text at the player's text size, or the largest size
  // below it that fits the face (beside the mark, if one shows).
  void SetLabel(const std::string& text);

  // Where the key rests: its slot while it flies in, else where it stands.
  Vec3 HomePosition() const;
  // The cap's width, height and depth (scene units).
  Vec3 CapSize() const;
  // Where a finger pointing at the key touches it without covering the
  // label: on the top face, between the label and the front edge, at the
  // key's home.
  Vec3 PointerSpot() const;
  // The same from the key's home, for a cap of this size.
  static Vec3 PointerOffset(Vec3 cap) { return {0, cap.y * 0.5f, -cap.z * kFaceShare * kPointerShare}; }

  // The key's own animation state machine, or null.
  Animator* animator() const { return object().GetComponent<Animator>(); }
  bool isBreaking() const { return breaking; }
  bool landingTriggered() const { return anim; }
  Vec3 restPosition() const { return startPos; }
  Vec3 landingPosition() const { return targetPos; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void FlyIn(float dt);
  void StepBreak(float dt);
  void StepPress(float dt);
  void StepFlash(float dt);
  // Shows the player's palette and label contrast again.
  void Restyle();
  // Places the mark in its corner and fits the label and its plate.
  void LayOutFace();
  bool marked() const { return markText && !markText->text.empty(); }

  float timer2 = 0;
  Vec3 canvasStartScale = Vec3::One();
  Vec3 targetPos;
  Vec3 startPos;
  bool breaking = false;
  bool anim = false;
  // SetKey found no slot for the key: it holds no slot and carries no letters.
  bool noSlot = false;
  float flashTime = 0;
  // Set by KeyColoring: the colour index the key shows.
  bool coloured = false;
  int materialIndex = 0;
  // A special key's authored look, for the standard palette.
  MaterialRef standardMaterial;
  // The label's text as last fitted: a text set from outside (a language
  // change on Enter) is fitted anew.
  std::string fittedText;
  Rgba labelColour;  // a special key's authored label colour
  // The body's own material while a lit copy of it shows.
  MaterialRef flashBase;
};

}  // namespace sw
