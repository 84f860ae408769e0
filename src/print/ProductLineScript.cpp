#include "print/ProductLineScript.h"

#include "core/Engine.h"

namespace sw {

void ProductLineScript::OnStart() {
  Instance = this;
}

void ProductLineScript::OnUpdate() {
  if (!holder || holder->childCount() == 0) return;
  const float dt = engine().clock().deltaTime;
  // The child count is read on every pass because a detached child leaves
  // the holder; the products behind it wait for the next frame.
  for (size_t i = 0; i < holder->childCount(); ++i) {
    SceneObject& product = *holder->child(i);
    product.SetLocalPosition(product.localPosition() + Vec3::Right() * (kBeltSpeed * dt));
    if (product.localPosition().SqrLength() > kDropDistance * kDropDistance) {
      product.SetParent(nullptr, true);
      productLeft.Emit(&product);
      break;
    }
  }
  if (lineMat) lineMat->mainTextureOffset[1] -= dt;
}

}  // namespace sw
