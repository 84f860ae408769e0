#pragma once

#include "core/Material.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Signal.h"

namespace sw {

// A conveyor belt: the children of `holder` ride along its local x axis and
// drop off once they are more than 10 units from its origin; while anything
// rides, the belt's texture scrolls.
class ProductLineScript : public SceneComponent {
  SW_COMPONENT(ProductLineScript)
 public:
  MaterialRef lineMat;
  Ref<SceneObject> holder;
  static inline Ref<ProductLineScript> Instance;

  // Units per second along the holder's x axis.
  static constexpr float kBeltSpeed = 3;
  // A child farther than this from the holder's origin leaves the line.
  static constexpr float kDropDistance = 10;

  // A product has come off the end of the line (it is no longer a child of
  // the holder).
  Signal<Ref<SceneObject>> productLeft;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace sw
