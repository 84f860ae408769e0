#include "print/StickerCutAnimation.h"

#include <cmath>

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Renderer.h"
#include "core/Scene.h"

namespace sw {

namespace {
constexpr float kPi = 3.14159265358979f;
}

SceneObject* StickerCutAnimation::sticker() const {
  SceneObject* holder = object().parent();
  return holder ? holder->parent() : nullptr;
}

Vec3 StickerCutAnimation::LandingPoint() const {
  return destination ? destination->TransformPoint(landing) : Vec3::Zero();
}

void StickerCutAnimation::OnEnable() {
  clock_ = 0;
  phase_ = Phase::Cutting;
  bound_ = false;
}

void StickerCutAnimation::OnUpdate() {
  Animator::OnUpdate();
  SceneObject* s = sticker();
  if (!s) return;
  if (destination) bound_ = true;
  if (!destination) {
    // Its product went first: the sticker goes with it.
    if (bound_) scene().Destroy(Ref<SceneObject>(s));
    return;
  }
  clock_ += engine().clock().deltaTime;
  if (phase_ == Phase::Cutting) {
    // A product's parcel shows on the belt only as the product leaves the
    // band: the sticker waits on the strip for it.
    if (clock_ < liftTime) return;
    if (!destination->activeInHierarchy()) {
      clock_ = liftTime;
      return;
    }
    from_ = s->position();
    fromRotation_ = s->rotation();
    phase_ = Phase::Flying;
  }
  const Vec3 goal = LandingPoint();
  const Quat facing = destination->rotation() * landingTurn;
  const float u = flightTime > 0 ? Clamp01((clock_ - liftTime) / flightTime) : 1;
  if (u < 1) {
    const float t = u * u * (3 - 2 * u);
    s->SetPosition(Lerp(from_, goal, t) + Vec3{0, arcHeight * std::sin(kPi * u), 0});
    s->SetRotation(Nlerp(fromRotation_, facing, t));
    return;
  }
  s->SetPosition(goal);
  s->SetRotation(facing);
  Land();
}

void StickerCutAnimation::Land() {
  phase_ = Phase::Landed;
  SceneObject* label = object().parent();
  // The face shows a snapshot the printer takes anew for the next sticker;
  // the label keeps a copy of the picture it landed with.
  Renderer* face = label->child(1) ? label->child(1)->GetComponent<Renderer>() : nullptr;
  if (face && face->material && face->material->renderTexture) {
    const RenderTexture& shown = *face->material->renderTexture;
    auto own = std::make_shared<RenderTexture>();
    own->name = shown.name + " (label)";
    own->width = shown.width;
    own->height = shown.height;
    own->format = shown.format;
    CopyTexture(face->material->renderTexture, own);
    // The material is shared, so it is copied before its texture is swapped; other users keep the
    // live one.
    auto material = std::make_shared<Material>(*face->material);
    material->renderTexture = own;
    face->material = material;
  }
  label->SetParent(destination.get(), true);
  // After the new parenting sticker() answers the product, so a further update would move the
  // product itself.
  SetEnabled(false);
}

}  // namespace sw
