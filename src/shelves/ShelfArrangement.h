#pragma once

#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "core/Vec3.h"

namespace sw {

class ShelfScript;

// Stands a level's shelves where the screen's shape wants them: behind the
// counter on a portrait screen, where they were built, and each moved by its
// `wideShifts` entry (beside the counter) on a landscape one, with
// `wideOnly` (what they stand on there) shown only then. The arrangement follows the screen
// when it turns; items keep their places on their shelves, the ones in
// flight fly on.
class ShelfArrangement : public SceneComponent {
  SW_COMPONENT(ShelfArrangement)
 public:
  std::vector<Ref<ShelfScript>> shelves;
  std::vector<Vec3> wideShifts;  // one a shelf
  std::vector<Ref<SceneObject>> wideOnly;

  // Announced whenever the shelves move, true when they go beside the counter.
  Signal<bool> moved;

  bool wide() const { return wide_; }

 protected:
  void OnEnable() override { Arrange(); }
  void OnUpdate() override { Arrange(); }

 private:
  void Arrange();

  bool wide_ = false;
};

}  // namespace sw
