#pragma once

#include "core/Ref.h"
#include "core/SceneObject.h"

namespace sw {

// One slot of the keyboard's grid. Slots come in rows of four; a slot is
// addressed by its index in KeyboardScript::posGridList.
struct KeyboarGridClass {
  // The slot is taken by a key.
  bool isFull = false;
  // The slot's marker; its world position is the slot's position.
  Ref<SceneObject> gridList;
};

}  // namespace sw
