#pragma once

#include <string>
#include <vector>

#include "core/Animator.h"
#include "core/Material.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

class GameScript;
class ItemScript;

// Ties the print station to play. The printer, the paper texture and the
// belt only offer entry points; this binding listens to the active level's
// sent words and decides when they are used:
// - every completed item goes onto the conveyor belt as a parcel, a copy of
//   the product that is no longer an item of the level: the copy is made when
//   the word is sent and waits out of sight until its product swells and
//   shrinks away in the band, then grows on the belt as the product shrinks,
//   so the product is never seen twice; parcels stand a tag's width and a
//   gap apart, so their labels never run into one another;
// - sticker mode: the paper shows the word being typed and so does the front
//   sticker; a sent word snapshots the paper, the knife sweeps, and a word
//   that completed items cuts a sticker onto the parcel of the first of them,
//   a failed word cuts one to the trash;
// - receipt mode: the receipt prints the paper text, and every sent word
//   feeds it by a line (the word slides up) and feeds the paper out a little;
// - a parcel that comes off the belt's end falls and is gone soon after.
class PrintStationDriver : public SceneComponent {
  SW_COMPONENT(PrintStationDriver)
 public:
  float feedPerWord = 0.05f;  // "paperWrite" gained per sent word, up to the printer's limit
  // Swept across the sticker strip's slot by its trigger "cut".
  Ref<Animator> knife;
  // Faces of a cut sticker: the snapshot of the sent word, for a good word
  // and for a failed one.
  MaterialRef goodCutFace;
  MaterialRef failedCutFace;

  // Where a parcel goes onto the belt (along it, from its start: clear of the
  // printer's paper) unless another stands there, the gap between two
  // parcels' tags, and the parcels' size.
  static constexpr float kParcelStart = 4.2f;
  static constexpr float kTagGap = 0.25f;
  static constexpr float kParcelScale = 0.6f;
  // A parcel's origin is where its label goes, this high up the product (in
  // the product's units), so the printer's burst plays in front of it.
  static constexpr float kLabelHeight = 0.75f;
  // Where a sticker lands on a parcel, in the parcel's space: on the front
  // of the product, above its name tag, tipped back towards the player.
  static constexpr Vec3 kStickerLanding{0, 0, -0.75f};
  static constexpr float kLabelTip = 30;  // degrees
  // How long a parcel that came off the belt falls before it is gone.
  static constexpr float kFallTime = 1.2f;

 protected:
  void OnUpdate() override;

 private:
  void WordSent(const GameScript& level, const std::vector<Ref<ItemScript>>& completed);
  // A parcel of the product, hidden until PlaceParcel puts it on the belt;
  // its item, switched off, names it.
  ItemScript* MakeParcel(const ItemScript& item);
  void PlaceParcel(SceneObject& parcel);
  // Parcels waiting for their products to leave, then growing on the belt.
  void StepParcels(float dt);
  void CutSticker(ItemScript* parcel);

  struct Waiting {
    Ref<ItemScript> product;
    Ref<SceneObject> parcel;
  };
  struct Growing {
    Ref<SceneObject> parcel;
    float grown = 0;
  };
  std::vector<Waiting> waiting_;
  std::vector<Growing> growing_;
  Ref<GameScript> level_;
  Ref<SceneObject> line_;
  std::string typed_;
  Vec3 wordRest_;
  bool restTaken_ = false;
};

}  // namespace sw
