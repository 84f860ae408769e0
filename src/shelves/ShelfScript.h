#pragma once

#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class ItemScript;

// A row of items at evenly spaced slots. The first item is the front item,
// tilted 15 degrees about x and the only one showing its name tag; the
// second stands upright in the next slot; the rest are hidden at zero scale
// until they move up. Dropping the front item moves every other item one
// slot forward.
class ShelfScript : public SceneComponent {
  SW_COMPONENT(ShelfScript)
 public:
  // The row, front first; rebuilt from the item children when started.
  std::vector<Ref<ItemScript>> itemList;
  // World-space step from one slot to the next.
  Vec3 offsetItem;

  // Tilt of the front item about x, in degrees: it leans back towards the
  // item behind it, and at more than about 9 degrees the top of a product
  // the full size of its place would reach into the one behind.
  static constexpr float kFrontTilt = 8;
  // Height the shelf is raised by when it starts.
  static constexpr float kRaise = 0.2f;
  // Rate of the move-up (its progress per second).
  static constexpr float kArrangeRate = 2;

  // Removes the front item and moves the row up.
  void DropItem();
  // Gives every item its slot position and starts the move-up.
  void ArrangeItems();
  // Moves the shelf with its items, their slots included, by `by`.
  void Shift(Vec3 by);

  bool arranging() const { return arrange; }
  float arrangeProgress() const { return arrangeCounter; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool arrange = false;
  float arrangeCounter = 0;
};

}  // namespace sw
