#include "shelves/ShelfScript.h"

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Quat.h"
#include "core/SceneObject.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"

namespace sw {

namespace {

Quat FrontTilt() {
  return Quat::Euler(ShelfScript::kFrontTilt, 0, 0);
}

// Sets an item upright, or leaning back as the front item does. It leans
// about its model's back bottom edge, which stays on the board, so no
// corner of the product sinks into the shelf.
void Lean(ItemScript& item, bool front) {
  const Quat tilt = front ? FrontTilt() : Quat::Identity();
  item.object().SetRotation(tilt);
  if (!item.model) return;
  const Vec3 centre{0, ItemScript::kCentreHeight, 0};
  const Vec3 edge = centre + Vec3{0, -ItemScript::kProductSize.y / 2, ItemScript::kProductSize.z / 2};
  item.model->SetLocalPosition(centre + tilt.Inverse() * edge - edge);
}

}  // namespace

void ShelfScript::OnStart() {
  SceneObject& self = object();
  self.SetPosition(self.position() + Vec3(0, kRaise, 0));
  if (GameScript::Instance) GameScript::Instance->shelfScripts.push_back(this);

  itemList.clear();
  for (SceneObject* child : self.children())
    if (auto* item = child->GetComponent<ItemScript>()) itemList.push_back(item);

  const Vec3 origin = self.position();
  for (size_t i = 0; i < itemList.size(); ++i) {
    ItemScript& item = *itemList[i];
    item.object().SetPosition(origin + offsetItem * static_cast<float>(i));
    item.shelf = this;
    item.object().SetActive(false);
    Lean(item, false);
  }

  // A row shorter than two items shows what it has: the layout never reads
  // past the end of the row.
  for (size_t i = 0; i < itemList.size(); ++i) {
    ItemScript& item = *itemList[i];
    item.startCounter = 0;
    item.ShowNameTag(i == 0);
    if (i < 2) {
      Lean(item, i == 0);
      item.object().SetActive(true);
      item.object().SetLocalScale(Vec3::One());
    } else {
      item.object().SetLocalScale(Vec3::Zero());
    }
  }
}

void ShelfScript::ArrangeItems() {
  const Vec3 origin = object().position();
  for (size_t i = 0; i < itemList.size(); ++i) {
    // An empty reference is skipped but still takes up its slot.
    if (ItemScript* item = itemList[i].get()) {
      item->shelfPos = origin + offsetItem * static_cast<float>(i);
      item->shelf = this;
    }
  }
  arrange = true;
  arrangeCounter = 0;
}

void ShelfScript::Shift(Vec3 by) {
  SceneObject& self = object();
  self.SetPosition(self.position() + by);
  for (const Ref<ItemScript>& item : itemList)
    if (item) item->shelfPos = item->shelfPos + by;
}

void ShelfScript::DropItem() {
  if (itemList.empty()) return;
  itemList.erase(itemList.begin());
  ArrangeItems();
  if (!itemList.empty() && itemList[0]) {
    itemList[0]->object().SetActive(true);
    Lean(*itemList[0], true);
    itemList[0]->ShowNameTag(true);
  }
  if (itemList.size() >= 2 && itemList[1]) {
    itemList[1]->object().SetActive(true);
    itemList[1]->ShowNameTag(false);
  }
}

void ShelfScript::OnUpdate() {
  if (!arrange) return;
  arrangeCounter += kArrangeRate * engine().clock().deltaTime;
  const float c = Clamp01(arrangeCounter);
  // The new front item always slides in from the slot-1 position.
  if (!itemList.empty() && itemList[0]) {
    // Interpolating from a fixed start keeps the slide independent of where the item was. At rate
    // 2 it lasts half a second: after 0.25 seconds c is 0.5 and the item is midway between the
    // slots.
    const Vec3 from = object().position() + offsetItem;
    itemList[0]->object().SetPosition(from + (itemList[0]->shelfPos - from) * c);
  }
  for (size_t i = 1; i < itemList.size(); ++i)
    if (ItemScript* item = itemList[i].get()) item->object().SetPosition(item->shelfPos);
  // Progress is clamped to 1 above, so the front item is already on its slot when the move ends.
  if (arrangeCounter >= 1) arrange = false;
}

}  // namespace sw
