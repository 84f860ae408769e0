#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;

// Marks a level root. The level manager activates `environment` (a
// background set that several levels may share) while this level plays.
class LevelScript : public SceneComponent {
  SW_COMPONENT(LevelScript)
 public:
  Ref<SceneObject> environment;
};

}  // namespace sw
