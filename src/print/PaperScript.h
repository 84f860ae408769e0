#pragma once

#include <string_view>

#include "core/Animator.h"
#include "core/Material.h"
#include "core/ParticleSystem.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

class ItemScript;

// The print station's printer. In receipt mode it eases the receipt's
// printing animation; in sticker mode it cuts the front sticker off the strip
// (onto an item, or into the trash pile), slides the strip on and clones a
// fresh sticker in behind.
//
// A sticker's first child holds the cut piece (first child, with the
// animation switched on at the cut) and the face renderer (second child).
class PaperScript : public SceneComponent {
  SW_COMPONENT(PaperScript)
 public:
  static inline Ref<PaperScript> Instance;
  Ref<Animator> paperAnim;
  float paperAnimVal = 0;
  Ref<SceneObject> receiptPaper;
  Ref<SceneObject> stickerPaper;
  // The front sticker, the next to be cut, and the one behind it.
  Ref<SceneObject> sticker;
  Ref<SceneObject> sticker2;

 private:
  Ref<SceneObject> goSticker;
  bool cutting = false;
  bool cuted = false;
  bool failcut = false;
  // Shared by the cut, the cut sticker's motion and the settling on the pile.
  float timer = 0;
  float slideTimer = 0;
  Vec3 startPos;
  Vec3 startScale;
  Ref<ItemScript> item;

 public:
  Ref<ParticleSystem> particle;

 private:
  bool particleShow = false;

 public:
  MaterialRef mat;
  MaterialRef rndTextureMat;
  MaterialRef goStickerRRmat;
  // Extra height of the next failed sticker on the trash pile.
  float adissonOrder = 0;

 private:
  bool paperSlide = false;
  bool adisson = false;
  // The mode the receipt and the strip were last shown for.
  bool stickersShown = false;

 public:
  static constexpr float kCutTime = 0.5f;
  // The cut sticker's burst and the strip's slide begin this far into its motion.
  static constexpr float kSlideStart = 0.25f;
  static constexpr float kReceiptLimit = 0.3f;
  static constexpr float kReceiptRate = 3;
  // Height above the trash at which a failed sticker flies in; from there it
  // drops into the bin through its lid, shrunk to pass it, onto a pile at the
  // trash's pile spot that grows by a step a sticker up to its top, all of it
  // below the lid, so the bin stays in sight.
  static constexpr float kTrashApproachHeight = 1.5f;
  static constexpr float kPileBaseHeight = 0;
  static constexpr float kPileStep = 0.1f;
  static constexpr float kPileTop = 0.4f;
  static constexpr float kInBinScale = 0.35f;

  // Cuts the front sticker for a good word; it goes to `itemScript`. Only
  // while the level runs and has not been won.
  void StickerGoItem(ItemScript* itemScript);
  // Cuts the front sticker as a failure; it goes to the trash.
  void FailSticker();
  // Rewinds the receipt's printing animation.
  void ResetPaper();
  void CuttingPaperSet();
  // A copy of the front sticker under the strip, placed on the sticker behind it.
  Ref<SceneObject> CloneSticker();
  // Plays the burst on the item.
  void StickerPlaced(ItemScript* target);

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Each phase answers false when the cut sticker has gone, which ends the
  // frame's steps.
  bool CutStep(float dt);
  bool CutStickerStep(float dt);
  void SlideStep(float dt);
  void PileStep(float dt);
  void ShowMode(bool stickers);
};

}  // namespace sw
