#pragma once

#include <string>

#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class SceneObject;
class ShelfScript;
class Text;

// One product on a shelf. It carries the name the player types, shakes while
// the typed text begins its name, and when its name is sent flies off along
// an arc, swells, shrinks to nothing and leaves the level. The item's object
// is a child of its shelf's object; the shelf writes `shelf`, `shelfPos` and
// `startCounter`.
class ItemScript : public SceneComponent {
  SW_COMPONENT(ItemScript)
 public:
  // Sort key of the level's item list, largest first.
  int order = 0;
  std::string itemName;
  // While set the item slides back 2 units along -z from `startPos`.
  bool moveOrder = false;
  // True while the completion flight runs.
  bool moveCompaleted = false;
  // Phase clock shared by the shake, the flight and the slide-back.
  float timer = 0;
  Vec3 startPos;
  Vec3 midPos;
  Vec3 targetPos;
  // Local scale when the item started; the final shrink starts from it.
  Vec3 startScale;
  Ref<ShelfScript> shelf;
  Vec3 shelfPos;
  // Index of `itemName` in the play controller's word colour list.
  int keyMaterialIdx = 0;
  // Grow-in progress, 0 to 1 (it runs on while it is at most 1).
  float startCounter = 0;
  // The product's model and its name tag (the tag board and the name on it);
  // any may be missing.
  Ref<SceneObject> model;
  Ref<SceneObject> nameTag;
  Ref<Text> nameText;
  // Its shadow on the shelf, left behind when it flies off; may be missing.
  Ref<SceneObject> shadow;

  // The swing of the shake in degrees.
  static constexpr float kShakeRot = 5;
  // Height of the flight's control point above the straight path's midpoint.
  static constexpr float kArcLift = 5;
  // The lift this item's next flight uses; the play controller lowers it so
  // the flight stays under the interface's top bar.
  float arcLift = kArcLift;
  // The product's model: its size and how far above the item's origin its
  // middle is.
  static constexpr Vec3 kProductSize{1.25f, 1.25f, 1.0f};
  static constexpr float kCentreHeight = 0.6f;
  // The scale the product shrinks to on its next flight, so that it fits the
  // band it gathers in; the final swell starts from it.
  float flightScale = 1;
  // How much the product swells before it shrinks away.
  static constexpr float kSwell = 1.4f;
  // The flight clock's rate per second.
  static constexpr float kFlightRate = 3;
  // On the flight clock: the product rests in the band until
  // kShrinkStart, then swells and shrinks to nothing by kLeaveTime.
  static constexpr float kShrinkStart = 2;
  static constexpr float kLeaveTime = 3;

  // Starts the completion flight towards world position p (front items only).
  // The products of one word gather at one point, where their tags would lie
  // over one another: one flying with another word's product as its
  // `tagLeader` hides its tag, so the word shows one name as it flies.
  void CompletedItem(Vec3 p, const Ref<ItemScript>& tagLeader = nullptr);
  // True once a running flight has come to its swell and shrink, and after
  // it: the product is leaving the band it gathered in.
  bool Leaving() const { return !moveCompaleted || timer > kShrinkStart; }
  // True when this item is the first entry of its shelf's row.
  bool IsFrontOfShelf() const;
  // Starts the shake, or restarts a running one.
  void Vibrate();
  // Shows or hides the name tag: only a front product shows its name, a
  // tag behind it would be half hidden.
  void ShowNameTag(bool shown);

  bool vibrating() const { return vibration; }
  // The rest pose taken at the first shake.
  Vec3 restPosition() const { return homePosition; }
  Quat restRotation() const { return homeRotation; }
  bool restPoseTaken() const { return vibratePos; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(BoxCollider& other) override;

 private:
  void GrowIn(float dt);
  float Grown() const;
  void Shake(float dt);
  void Fly(float dt);
  void SlideBack(float dt);
  void Leave();

  bool vibration = false;
  Vec3 homePosition;
  Quat homeRotation;
  float shakeRot = kShakeRot;
  bool vibratePos = false;
};

}  // namespace sw
