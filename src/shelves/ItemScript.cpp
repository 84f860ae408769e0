#include "shelves/ItemScript.h"

#include <algorithm>
#include <cmath>

#include "core/BoxCollider.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Preferences.h"
#include "core/Rigidbody.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "play/GameScript.h"
#include "shelves/ShelfScript.h"

namespace sw {

namespace {

// Grow-in progress per second: an item grows in over a third of a second.
constexpr float kGrowRate = 3;
// The shake: how long it lasts, when it starts settling, how high it lifts
// the item, the period of its swing and how fast it eases.
constexpr float kShakeTime = 1;
constexpr float kShakeSettle = 0.7f;
constexpr float kShakeLift = 0.3f;
constexpr float kSwingPeriod = 0.2f;
constexpr float kShakeEase = 5;
constexpr float kSettleEase = 15;
// The flight clock runs 0.1 slower over its first 0.4.
constexpr float kFlightSlowdown = 0.1f;
constexpr float kFlightSlowPart = 0.4f;
constexpr float kTurnEase = 15;
// The slide-back goes 2 units along -z in one second.
constexpr Vec3 kSlideBack{0, 0, -2};

}  // namespace

void ItemScript::OnStart() {
  startScale = object().localScale();
  timer = 0;
  if (!GameScript::Instance) return;
  GameScript& gs = *GameScript::Instance;
  if (std::find(gs.itemList.begin(), gs.itemList.end(), Ref<ItemScript>(this)) == gs.itemList.end())
    gs.itemList.push_back(this);
  auto name = std::find(gs.wordColorList.begin(), gs.wordColorList.end(), itemName);
  if (name == gs.wordColorList.end()) {
    gs.wordColorList.push_back(itemName);
    name = gs.wordColorList.end() - 1;
  }
  keyMaterialIdx = static_cast<int>(name - gs.wordColorList.begin());
}

bool ItemScript::IsFrontOfShelf() const {
  return shelf && !shelf->itemList.empty() && shelf->itemList.front().get() == this;
}

// With reduced motion the item does not shake.
void ItemScript::Vibrate() {
  if (engine().preferences().reducedMotion()) return;
  if (!vibratePos) {
    homePosition = object().position();
    homeRotation = object().rotation();
    vibratePos = true;
  }
  vibration = true;
  timer = 0;
}

void ItemScript::ShowNameTag(bool shown) {
  if (nameTag) nameTag->SetActive(shown);
  if (nameText) nameText->object().SetActive(shown);
}

void ItemScript::CompletedItem(Vec3 p, const Ref<ItemScript>& tagLeader) {
  if (!IsFrontOfShelf()) return;
  SceneObject& self = object();
  moveCompaleted = true;
  if (tagLeader && tagLeader.get() != this) ShowNameTag(false);
  timer = 0;
  startPos = self.position();
  // The item leaves the shelf's hierarchy so the shelf's later moves do not
  // carry it along its flight.
  SceneObject* home = GameScript::Instance ? GameScript::Instance->object().parent() : nullptr;
  self.SetParent(home, true);
  targetPos = p;
  midPos = (startPos + p) / 2 + Vec3(0, arcLift, 0);
  if (shadow) shadow->SetActive(false);
  self.SetLocalScale(Vec3::One());
  // An item its shelf had hidden and shrunk when it started recorded a zero
  // scale, and would vanish instead of swelling: it swells from the scale it
  // flies with.
  if (startScale == Vec3::Zero()) startScale = self.localScale();
  vibration = false;
}

void ItemScript::OnUpdate() {
  const float dt = engine().clock().deltaTime;
  GrowIn(dt);
  if (vibration) Shake(dt);
  if (moveCompaleted) {
    Fly(dt * engine().preferences().flightPace());
    // A finished flight has switched the item off; it no longer moves.
    if (!enabled()) return;
  }
  if (moveOrder) SlideBack(dt);
}

// An item completed while it still grows in goes on growing as it flies.
float ItemScript::Grown() const {
  return startCounter <= 1 ? Clamp01(startCounter) : 1.0f;
}

void ItemScript::GrowIn(float dt) {
  if (startCounter > 1) return;
  startCounter += kGrowRate * dt;
  object().SetLocalScale(Vec3::One() * Clamp01(startCounter));
}

void ItemScript::Shake(float dt) {
  SceneObject& self = object();
  timer += dt;
  if (timer < kShakeSettle) {
    const Vec3 p = self.position();
    const Vec3 t = homePosition + Vec3(0, kShakeLift, 0);
    self.SetPosition(p + (t - p) * EaseFactor(kShakeEase, dt));
    // A triangle wave between -shakeRot (at every whole period) and 0
    // (half-way through it).
    const float r = Repeat(timer, kSwingPeriod);
    const float w = kSwingPeriod / 2 - std::fabs(r - kSwingPeriod / 2);
    const float angle = shakeRot * (10 * w) - shakeRot;
    self.SetRotation(homeRotation * Quat::AngleAxis(angle, Vec3::Forward()));
  } else {
    const Vec3 p = self.position();
    self.SetPosition(p + (homePosition - p) * EaseFactor(kSettleEase, dt));
    self.SetRotation(Nlerp(self.rotation(), homeRotation, EaseFactor(kSettleEase, dt)));
  }
  if (timer >= kShakeTime) {
    vibration = false;
    self.SetPosition(homePosition);
    self.SetRotation(homeRotation);
  }
}

void ItemScript::Fly(float dt) {
  SceneObject& self = object();
  timer += kFlightRate * dt;
  if (timer < 1) {
    if (timer < kFlightSlowPart) timer -= kFlightSlowdown * dt;
    const float t = Clamp01(timer);
    self.SetPosition(Lerp(Lerp(startPos, midPos, t), Lerp(midPos, targetPos, t), t));
    self.SetRotation(Nlerp(self.rotation(), Quat::Identity(), EaseFactor(kTurnEase, dt)));
    self.SetLocalScale(Vec3::One() * (Grown() * (1 + (flightScale - 1) * t)));
  } else if (timer <= kShrinkStart) {
    self.SetLocalScale(Vec3::One() * (Grown() * flightScale));
  }
  if (timer > kShrinkStart) {
    const float g = Clamp01(timer - kShrinkStart);
    const Vec3 rest = startScale * flightScale;
    const Vec3 swollen = rest * kSwell;
    self.SetLocalScale(Lerp(Lerp(rest, swollen, g), Lerp(swollen, Vec3::Zero(), g), g));
  }
  if (timer > kLeaveTime) Leave();
}

void ItemScript::Leave() {
  if (GameScript::Instance) {
    auto& items = GameScript::Instance->itemList;
    auto it = std::find(items.begin(), items.end(), Ref<ItemScript>(this));
    if (it != items.end()) items.erase(it);
  }
  object().SetActive(false);
  SetEnabled(false);
  moveCompaleted = false;
}

void ItemScript::SlideBack(float dt) {
  timer += dt;
  if (timer < 1) object().SetPosition(Lerp(startPos, startPos + kSlideBack, Clamp01(timer)));
  if (timer >= 1) {
    timer = 0;
    moveOrder = false;
  }
}

void ItemScript::OnTriggerEnter(BoxCollider& other) {
  if (other.object().tag != "band") return;
  // On the belt the item rides with the belt instead of falling.
  if (auto* body = object().GetComponent<Rigidbody>()) body->isKinematic = true;
  if (auto* collider = object().GetComponent<BoxCollider>()) collider->SetEnabled(false);
}

}  // namespace sw
