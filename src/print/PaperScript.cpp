#include "print/PaperScript.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Quat.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "play/GameScript.h"
#include "print/StickerCutAnimation.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

GameScript* Game() {
  return GameScript::Instance.get();
}

bool StickerMode() {
  const GameScript* game = Game();
  return game && game->Sticker_Mode;
}

// The parts of a sticker: the holder is its first child, the cut piece the
// holder's first child and the face the holder's second child.
Renderer* FaceOf(const Ref<SceneObject>& s) {
  SceneObject* holder = s ? s->child(0) : nullptr;
  SceneObject* face = holder ? holder->child(1) : nullptr;
  return face ? face->GetComponent<Renderer>() : nullptr;
}

Animator* CutPieceOf(const Ref<SceneObject>& s) {
  SceneObject* holder = s ? s->child(0) : nullptr;
  SceneObject* piece = holder ? holder->child(0) : nullptr;
  return piece ? piece->GetComponent<Animator>() : nullptr;
}

// A label still flying to its product, or waiting for it to show.
bool LabelOnItsWay(const Ref<SceneObject>& s) {
  const auto* cut = dynamic_cast<const StickerCutAnimation*>(CutPieceOf(s));
  return cut && cut->destination && cut->phase() != StickerCutAnimation::Phase::Landed;
}

void SetFace(const Ref<SceneObject>& s, const MaterialRef& m) {
  if (Renderer* face = FaceOf(s)) face->material = m;
}

}  // namespace

void PaperScript::OnCreate() {
  Instance = this;
}

void PaperScript::OnStart() {
  ShowMode(StickerMode());
}

void PaperScript::ShowMode(bool stickers) {
  if (receiptPaper) receiptPaper->SetActive(!stickers);
  if (stickerPaper) stickerPaper->SetActive(stickers);
  stickersShown = stickers;
}

void PaperScript::ResetPaper() {
  if (paperAnim) paperAnim->SetFloat("paperWrite", 0);
  paperAnimVal = 0;
}

void PaperScript::StickerGoItem(ItemScript* itemScript) {
  const GameScript* game = Game();
  if (!game || !game->gameStart || game->success) return;
  item = itemScript;
  // A good cut that takes over from a failed one still under way is a good
  // cut: its sticker goes to the item, not to the trash.
  failcut = false;
  CuttingPaperSet();
}

void PaperScript::FailSticker() {
  // With no front sticker left nothing is cut, and no failure may linger for
  // the next cut.
  if (!sticker) return;
  CuttingPaperSet();
  failcut = true;
}

void PaperScript::CuttingPaperSet() {
  if (!sticker) return;
  startScale = sticker->localScale();
  startPos = sticker->position();
  goSticker = sticker;
  sticker = sticker2;
  SetFace(sticker, mat);
  SetFace(goSticker, goStickerRRmat);
  sticker2 = CloneSticker();
  SetFace(sticker2, mat);
  if (Animator* piece = CutPieceOf(goSticker)) piece->SetEnabled(true);
  cutting = true;
}

Ref<SceneObject> PaperScript::CloneSticker() {
  if (!sticker) return nullptr;
  Ref<SceneObject> copy = scene().Instantiate(sticker, stickerPaper.get());
  if (copy && sticker2) copy->SetPosition(sticker2->position());
  return copy;
}

void PaperScript::StickerPlaced(ItemScript* target) {
  if (!target || !particle) return;
  Ref<SceneObject> burst = scene().Instantiate(Ref<SceneObject>(particle->object()), &target->object());
  if (!burst) return;
  burst->SetLocalPosition({0, 0, -1});
  if (auto* system = burst->GetComponent<ParticleSystem>()) system->Play();
}

void PaperScript::OnUpdate() {
  const float dt = engine().clock().deltaTime;
  const bool stickers = StickerMode();
  // The mode belongs to the level being played, and levels follow one another
  // within one scene, so the receipt or the strip is shown anew when it
  // changes (also when the printer started before any level's controller).
  if (stickers != stickersShown) ShowMode(stickers);

  if (paperAnimVal <= kReceiptLimit && !stickers && paperAnim) {
    const float v = paperAnim->GetFloat("paperWrite");
    const float next = v + (paperAnimVal - v) * EaseFactor(kReceiptRate, dt);
    // The animation records every write; once the value has settled there is
    // nothing left to write.
    if (next != v) paperAnim->SetFloat("paperWrite", next);
  }
  if (!stickers) return;

  if (cutting && !CutStep(dt)) return;
  if (cuted && !Game()->gameOver && !CutStickerStep(dt)) return;
  if (paperSlide) SlideStep(dt);
  if (adisson) PileStep(dt);
}

bool PaperScript::CutStep(float dt) {
  if (!goSticker) return false;
  timer += dt;
  if (timer >= kCutTime) {
    timer = 0;
    cutting = false;
    cuted = true;
  }
  return true;
}

bool PaperScript::CutStickerStep(float dt) {
  if (!goSticker) return false;
  const GameScript& game = *Game();
  timer += dt;
  if (timer < 1) {
    const float t = Clamp01(timer);
    if (failcut) {
      goSticker->SetRotation(Nlerp(goSticker->rotation(), Quat::Euler(90, 0, 0), t));
      if (game.trash) {
        const Vec3 p = goSticker->position();
        const Vec3 goal = game.trash->position() + Vec3{0, kTrashApproachHeight, 0};
        goSticker->SetPosition(p + (goal - p) * t);
      }
    } else {
      // A good sticker shrinks to half size in the first 0.2 s; its travel to
      // the item comes from its cut animation.
      goSticker->SetLocalScale(startScale + (startScale * 0.5f - startScale) * Clamp01(5 * timer));
    }
  }
  if (timer > kSlideStart && !particleShow) {
    // The burst plays where a good sticker lands, once its label has left
    // the sticker for the product.
    if (!failcut && !LabelOnItsWay(goSticker)) {
      StickerPlaced(item.get());
      particleShow = true;
    }
    paperSlide = true;
  }
  if (timer >= 1) {
    timer = 0;
    cutting = false;
    cuted = false;
    particleShow = false;
    if (failcut) {
      if (game.trash) goSticker->SetParent(game.trash.get(), true);
      failcut = false;
      adisson = true;
    } else {
      scene().Destroy(goSticker);
    }
  }
  return true;
}

void PaperScript::SlideStep(float dt) {
  slideTimer += dt;
  if (!Game()->itemList.empty()) SetFace(sticker, rndTextureMat);
  if (slideTimer < 1) {
    if (sticker) {
      const Vec3 p = sticker->position();
      sticker->SetPosition(p + (startPos - p) * Clamp01(slideTimer));
    }
  } else {
    paperSlide = false;
    timer = 0;
    slideTimer = 0;
  }
}

void PaperScript::PileStep(float dt) {
  timer += dt;
  if (timer < 1 && goSticker) {
    const GameScript& game = *Game();
    SceneObject* spot = game.trash ? game.trash->child(0) : nullptr;
    const Vec3 base = spot ? spot->localPosition() : Vec3::Zero();
    const Vec3 goal = base + Vec3{0, std::min(adissonOrder, kPileTop) + kPileBaseHeight, 0};
    const Vec3 p = goSticker->localPosition();
    goSticker->SetLocalPosition(p + (goal - p) * Clamp01(timer));
    // Shrunk within the first half of the drop, before it reaches the lid.
    const Vec3 s = goSticker->localScale();
    goSticker->SetLocalScale(s + (startScale * kInBinScale - s) * Clamp01(2 * timer));
  } else {
    timer = 0;
    adisson = false;
    adissonOrder += kPileStep;
  }
}

bool PaperScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"FailSticker", &PaperScript::FailSticker}, {"ResetPaper", &PaperScript::ResetPaper}});
}

}  // namespace sw
