#include "keyboard/KeyScript.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/Audio.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Preferences.h"
#include "core/Renderer.h"
#include "core/Rigidbody.h"
#include "core/Scene.h"
#include "core/TextMetrics.h"
#include "keyboard/KeyPalette.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "rules/KeyShape.h"

namespace sw {

namespace {

// Below this squared length a slot position counts as the zero vector, the
// layout's answer for "no slot".
constexpr float kNoSlotEpsilon = 9.9999994e-11f;
// Depth at or below which a released key counts as fully up.
constexpr float kRestDepth = 1;
// The label scales with the depth over this range.
constexpr float kLabelDepthRange = 500;
constexpr float kLightLabel = 0.5f;
constexpr float kMinPitch = 0.95f;
constexpr float kMaxPitch = 1.2f;
// A breaking key is destroyed once its clock passes a fresh draw in this range.
constexpr float kMinBreakTime = 0.4f;
constexpr float kMaxBreakTime = 1.0f;
constexpr Vec3 kFragmentLift{0, 1.5f, 0};
// A flashing key shows its colour this much of the way to white, glowing.
constexpr float kFlashLift = 0.45f;

Renderer* BodyRenderer(const Ref<SceneObject>& shape) {
  return shape ? shape->GetComponent<Renderer>() : nullptr;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void KeyScript::SetKey(Vec3 pos, std::string_view str, int gridIdx, int matIndex) {
  if (pos.SqrLength() < kNoSlotEpsilon) {
    // The layout found no slot: the key holds none, so it must not free one
    // when it breaks, and it rests where it was made.
    noSlot = true;
    return;
  }
  startPos = object().position();
  created = true;
  targetPos = pos + Vec3(0, kLandLift, 0);
  object().SetLocalRotation(Quat::Identity());
  letter = std::string(str);
  if (letterText) SetLabel(letterText->text + Upper(str));
  grdiIndex = gridIdx;
  KeyColoring(matIndex);
}

void KeyScript::KeyColoring(int materialIdx) {
  if (!GameScript::Instance) return;
  const Preferences& prefs = engine().preferences();
  const bool safe = prefs.colourSafeKeys() && !GameScript::Instance->colourSafeMaterialList.empty();
  const auto& materials =
      safe ? GameScript::Instance->colourSafeMaterialList : GameScript::Instance->materialList;
  if (materials.empty()) return;
  // Wrapped into range for negative indices too, which would otherwise read
  // before the list.
  const int count = static_cast<int>(materials.size());
  const size_t entry = static_cast<size_t>(((materialIdx % count) + count) % count);
  const MaterialRef& m = materials[entry];
  if (!m) return;
  coloured = true;
  materialIndex = materialIdx;
  // A flash in progress ends: it would otherwise put the old colour back.
  flashTime = 0;
  if (auto* r = BodyRenderer(keyShape)) r->material = m;
  // The mark stands on the key's colour.
  const Rgba onColour = m->mainColor.Luminance() > kLightLabel ? Rgba::Black() : Rgba::White();
  // Every label is white: on a rim of the key's own colour, darkened, which
  // reads on light and dark keys alike, or with high contrast on its dark
  // plate.
  if (letterText) {
    letterText->color = Rgba::White();
    letterText->outline = prefs.highContrast() ? Rgba::Clear() : LabelRim(m->mainColor);
    letterText->outlineWidth = kLabelRim;
  }
  if (markText) {
    markText->text =
        safe && entry < std::size(kColourSafeKeys) ? std::string(kColourSafeKeys[entry].mark) : "";
    markText->color = onColour;
  }
  // The mark's corner takes a band of the face the label keeps clear of.
  if (letterText)
    SetLabel(letterText->text);
  else
    LayOutFace();
  if (labelPlate) labelPlate->SetEnabled(prefs.highContrast());
  for (size_t i = 1; i < pieceList.size(); ++i)
    if (pieceList[i])
      if (auto* r = pieceList[i]->GetComponent<Renderer>()) r->material = m;
}

void KeyScript::LayOutFace() {
  const Vec3 cap = CapSize();
  const float faceWidth = cap.x * kFaceShare, faceDepth = cap.z * kFaceShare;
  if (markText) {
    const float side = faceDepth * kMarkShare, margin = faceDepth * kMarkMargin;
    markText->size = {side, side, 0};
    markText->fontSize = side;
    markText->object().SetLocalPosition(
        {(side - faceWidth) / 2 + margin, (faceDepth - side) / 2 - margin, 0});
  }
  if (!labelPlate || !letterText) return;
  // Just behind the letters, so a mark beside them keeps the key's colour.
  const float font = letterText->fontSize;
  // A long word is narrowed to the label's width.
  const float inkWidth = std::min(TextMetrics::Width(letterText->text) * font, letterText->size.x);
  labelPlate->size = {inkWidth + 2 * kPlatePad * font, (TextMetrics::kCapHeight + 2 * kPlatePad) * font, 0};
}

void KeyScript::Restyle() {
  if (coloured) {
    KeyColoring(materialIndex);
    return;
  }
  const Preferences& prefs = engine().preferences();
  if (labelPlate) labelPlate->SetEnabled(prefs.highContrast());
  if (!isEnter || !colourSafeMaterial) return;
  flashTime = 0;
  const bool safe = prefs.colourSafeKeys();
  if (Renderer* r = BodyRenderer(keyShape)) r->material = safe ? colourSafeMaterial : standardMaterial;
  // The authored label suits the authored colour; on a colour-safe one it
  // takes black or white as a letter key's does.
  if (!letterText) return;
  Rgba label = labelColour;
  if (safe) label = colourSafeMaterial->mainColor.Luminance() > kLightLabel ? Rgba::Black() : Rgba::White();
  letterText->color = prefs.highContrast() ? Rgba::White() : label;
}

void KeyScript::SetLabel(const std::string& text) {
  if (!letterText) return;
  letterText->text = text;
  fittedText = text;
  const Vec3 cap = CapSize();
  const float faceWidth = cap.x * kFaceShare, faceDepth = cap.z * kFaceShare;
  const float scale = engine().preferences().textScale();
  // The letters' band on the face, as shares of its depth from its centre:
  // short of the pointing finger at the front, of the mark at the back.
  const float back = 0.5f - (marked() ? kMarkShare : 0) - kMarkMargin;
  const float heightShare = std::min({kLabelHeightShare * scale, kLargestHeightShare, back + kLetterFront});
  letterText->size = {faceWidth * kLabelWidthShare, faceDepth, 0};
  letterText->minSqueeze = kLabelSqueeze;
  letterText->fontSize = TextMetrics::FittingSize(
      text, labelSize * scale, faceWidth * kLabelWidthShare / kLabelSqueeze, faceDepth * heightShare);
  // Centred on the face unless the band's back edge is nearer.
  const float capShare = letterText->fontSize * TextMetrics::kCapHeight / faceDepth;
  letterText->object().SetLocalPosition({0, std::min(0.0f, back - capShare / 2) * faceDepth, 0});
  LayOutFace();
}

Vec3 KeyScript::HomePosition() const {
  if (created) return targetPos;
  return started() ? startPos : object().position();
}

Vec3 KeyScript::CapSize() const {
  return keyShape ? keyShape->localScale() : Vec3::One();
}

Vec3 KeyScript::PointerSpot() const {
  return HomePosition() + PointerOffset(CapSize());
}

void KeyScript::Pressed() {
  // A key left without a slot carries no letters, and a breaking key's word
  // has already been sent: neither types anything.
  if (noSlot || breaking) return;
  if (auto* keyboard = object().GetComponentInParent<KeyboardScript>()) keyboard->KeyPress(*this);
  if (auto* sound = object().GetComponent<AudioSource>()) {
    sound->pitch = engine().random().Range(kMinPitch, kMaxPitch);
    sound->Play();
  }
  if (isEnter && enterAnimator) enterAnimator->SetBool("blink", false);
}

void KeyScript::PressAnim(float value) {
  if (keyShape)
    if (auto* r = keyShape->GetComponent<Renderer>()) r->SetBlendShapeWeight(0, value);
  if (canvas) {
    const float f = Clamp01(value / kLabelDepthRange);
    const Vec3 s = canvasStartScale;
    canvas->SetLocalScale(s + (s * (value / kLabelDepthRange) - s) * f);
  }
}

void KeyScript::BreakKey() {
  if (isEnter || pieceList.empty() || breaking) return;
  breaking = true;
  if (pieceList[0]) pieceList[0]->SetActive(false);

  if (!noSlot) {
    if (auto* keyboard = object().GetComponentInParent<KeyboardScript>()) {
      auto& slots = keyboard->posGridList;
      // Slots past the end of the grid (a key placed by hand) are skipped.
      auto free = [&slots](int i) {
        if (i >= 0 && static_cast<size_t>(i) < slots.size()) slots[static_cast<size_t>(i)].isFull = false;
      };
      const int shape = type == 3 ? 3 : doubleKey ? 1 : 0;
      for (int d : KeyShape::Offsets(shape)) free(grdiIndex + d);
    }
  }

  for (size_t i = 1; i < pieceList.size(); ++i) {
    if (!pieceList[i]) continue;
    SceneObject& piece = *pieceList[i];
    piece.SetActive(true);
    if (auto* body = piece.GetComponent<Rigidbody>()) {
      body->isKinematic = false;
      body->AddImpulse(engine().random().OnUnitSphere() + kFragmentLift);
    }
  }
}

void KeyScript::Flash() {
  Renderer* r = BodyRenderer(keyShape);
  if (!r || !r->material) return;
  if (!flashing()) flashBase = r->material;
  const Rgba c = flashBase->mainColor;
  MaterialRef lit = MakeMaterial(
      flashBase->name + " lit",
      {c.r + (1 - c.r) * kFlashLift, c.g + (1 - c.g) * kFlashLift, c.b + (1 - c.b) * kFlashLift, c.a});
  lit->EnableKeyword("_EMISSION");
  r->material = lit;
  flashTime = kFlashTime;
}

void KeyScript::StepFlash(float dt) {
  if (!flashing()) return;
  flashTime -= dt;
  if (flashing()) return;
  if (Renderer* r = BodyRenderer(keyShape)) r->material = flashBase;
  flashBase.reset();
}

void KeyScript::OnStart() {
  timer = 0;
  timer2 = 0;
  if (Renderer* r = BodyRenderer(keyShape); r && !coloured) standardMaterial = r->material;
  if (letterText) labelColour = letterText->color;
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s == Preferences::Setting::ColourSafeKeys || s == Preferences::Setting::HighContrast) Restyle();
    if (s == Preferences::Setting::TextSize && letterText) SetLabel(letterText->text);
  });
  Restyle();
  if (canvas) canvasStartScale = canvas->localScale();
  if (GameScript::Instance) {
    auto& keys = GameScript::Instance->keyList;
    if (std::find(keys.begin(), keys.end(), Ref<KeyScript>(this)) == keys.end()) keys.push_back(this);
  }
  // A key that is not flying in rests where it stands: the special keys, and
  // a letter key the layout could not place.
  if (!created) startPos = object().position();
  if (letterText) SetLabel(isEnter ? letterText->text : letter);
}

void KeyScript::OnUpdate() {
  const float dt = engine().clock().deltaTime;
  if (letterText && letterText->text != fittedText) SetLabel(letterText->text);
  StepFlash(dt);
  if (created) FlyIn(dt * engine().preferences().flightPace());
  if (breaking) {
    // A step of no time (the game paused) draws nothing, so a pause leaves
    // the run as it would have been without it.
    if (dt > 0) StepBreak(dt);
    return;
  }
  StepPress(dt);
}

void KeyScript::FlyIn(float dt) {
  SceneObject& self = object();
  startTimer += dt;
  if (startTimer < 1) self.SetPosition(Lerp(self.position(), targetPos, Clamp01(startTimer)));
  if (startTimer > kLandingCue && !anim) {
    if (Animator* a = animator()) {
      a->SetEnabled(true);
      a->SetTrigger("keyPlacedAnim");
    }
    anim = true;
  }
  if (startTimer >= 1) {
    self.SetPosition(targetPos);
    startTimer = 0;
    startPos = targetPos;
    self.SetLocalRotation(Quat::Identity());
    // The first key to land opens touch input for the level.
    if (GameScript::Instance) GameScript::Instance->gameStart = true;
    created = false;
  }
}

void KeyScript::StepBreak(float dt) {
  timer2 += dt;
  if (timer2 <= engine().random().Range(kMinBreakTime, kMaxBreakTime)) return;
  if (GameScript::Instance) {
    auto& keys = GameScript::Instance->keyList;
    auto it = std::find(keys.begin(), keys.end(), Ref<KeyScript>(this));
    if (it != keys.end()) keys.erase(it);
  }
  scene().Destroy(Ref<SceneObject>(object()));
}

void KeyScript::StepPress(float dt) {
  SceneObject& self = object();
  if (isClick && timer < kFullDepth) {
    self.SetPosition(startPos - Vec3(0, kPressDrop, 0));
    timer += kPressRate * dt;
    PressAnim(timer);
  } else if (!isClick && timer > kRestDepth) {
    self.SetPosition(startPos);
    timer -= kPressRate * dt;
    PressAnim(timer);
  }
  // A press always reaches full depth before it comes back, however short
  // the touch.
  if (timer >= kFullDepth) {
    timer = kFullDepth;
    isClick = false;
  } else if (!isClick && timer <= kRestDepth) {
    timer = 0;
    PressAnim(0);
    isClick = false;
  }
}

}  // namespace sw
