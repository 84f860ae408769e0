#pragma once

#include "core/Animator.h"
#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

// The cut animation of a sticker, on its cut piece: the printer switches it
// on when it cuts the sticker. Once the knife has gone through and its
// destination is shown (a parcel waits out of sight at first), a sticker lifts off the strip, arcs over onto
// its product and lands there, turned to the product's face. There the animation ends: the sticker's label
// (the cut piece and the face, with a picture of its own) stays on the product and goes wherever it goes, and
// the printer is left an empty sticker to clear away. A sticker whose product is gone before it lands goes
// too. A sticker without a destination (a failed one) is left to the printer. It moves the whole sticker, the
// cut piece's grandparent.
class StickerCutAnimation : public Animator {
  SW_COMPONENT(StickerCutAnimation)
 public:
  enum class Phase { Cutting, Flying, Landed };

  // The product a good sticker goes onto, and where on it and how turned
  // (in its own space).
  Ref<SceneObject> destination;
  Vec3 landing;
  Quat landingTurn = Quat::Identity();
  // When the knife has gone through, how long the flight takes and how high
  // above the straight path it passes.
  float liftTime = 0.25f;
  float flightTime = 0.45f;
  float arcHeight = 1.2f;

  Phase phase() const { return phase_; }
  // Where the sticker lands, in the world, now.
  Vec3 LandingPoint() const;
  // The whole sticker while it is cut and flies; the product once landed.
  SceneObject* sticker() const;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Land();

  float clock_ = 0;
  Phase phase_ = Phase::Cutting;
  bool bound_ = false;  // it has had a destination since the cut
  Vec3 from_;
  Quat fromRotation_;
};

}  // namespace sw
