#include "print/PrintStationDriver.h"

#include <algorithm>
#include <cmath>

#include "core/AutoDestroy.h"
#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/Rigidbody.h"
#include "core/Scene.h"
#include "core/Widgets.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/ProductLineScript.h"
#include "print/StickerCutAnimation.h"
#include "shelves/ItemScript.h"

namespace sw {

void PrintStationDriver::OnUpdate() {
  GameScript* gs = GameScript::Instance.get();
  KeyboardScript* kb = KeyboardScript::Instance.get();
  if (!gs || !kb) return;
  PaperScript* paper = PaperScript::Instance.get();
  PaperRenderTextureScript* word = PaperRenderTextureScript::Instamce.get();
  ProductLineScript* line = ProductLineScript::Instance.get();

  if (line && line_.get() != &line->object()) {
    line_ = &line->object();
    line->productLeft.Connect(*this, [](const Ref<SceneObject>& parcel) {
      if (!parcel) return;
      // Off the end it tumbles down past the belt and is gone.
      auto& body = parcel->AddComponent<Rigidbody>();
      body.velocity = {ProductLineScript::kBeltSpeed, 1, 0};
      body.angularVelocity = {0, 0, -240};
      parcel->AddComponent<AutoDestroy>().lifetime = kFallTime;
    });
  }

  if (level_.get() != gs) {  // a new level: start from a fresh receipt
    level_ = gs;
    gs->wordSent.Connect(*this, [this](const GameScript::SentWord& sent) {
      if (level_) WordSent(*level_, sent.completed);
    });
    typed_.clear();
    // Parcels of the last level's products that never left stay out of sight.
    for (const Waiting& w : waiting_)
      if (w.parcel) scene().Destroy(w.parcel);
    waiting_.clear();
    if (paper) {
      paper->paperAnimVal = 0;
      paper->ResetPaper();
    }
    if (word && word->wordText) {
      // The word stands at rest when the first level starts; a later level
      // puts it back there, wherever the last feed left it.
      if (!restTaken_) wordRest_ = word->wordText->object().localPosition();
      restTaken_ = true;
      word->wordText->object().SetLocalPosition(wordRest_);
      word->FillText("");
    }
    // The receipt prints the level's paper text (none yet); a sticker only
    // the typed word.
    if (kb->keyboardText) {
      kb->keyboardText->text = kb->paperString;
      kb->keyboardText->object().SetActive(!gs->Sticker_Mode);
    }
  }

  if (gs->Sticker_Mode && word && kb->keyBoardStr != typed_) word->FillText(kb->keyBoardStr);
  typed_ = kb->keyBoardStr;
  StepParcels(engine().clock().deltaTime);
}

// A parcel grows while its product shrinks away: over the last part of the
// product's flight clock, at the flights' pace.
void PrintStationDriver::StepParcels(float dt) {
  for (size_t i = 0; i < waiting_.size();) {
    const Waiting& w = waiting_[i];
    if (w.product && !w.product->Leaving()) {
      ++i;
      continue;
    }
    if (w.parcel) {
      PlaceParcel(*w.parcel);
      growing_.push_back({w.parcel, 0});
    }
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const float growTime = (ItemScript::kLeaveTime - ItemScript::kShrinkStart) /
                         (ItemScript::kFlightRate * engine().preferences().flightPace());
  for (size_t i = 0; i < growing_.size();) {
    Growing& g = growing_[i];
    if (g.parcel) {
      g.grown = std::min(1.0f, g.grown + dt / growTime);
      g.parcel->SetLocalScale(Vec3::One() * (kParcelScale * g.grown));
    }
    if (!g.parcel || g.grown >= 1)
      growing_.erase(growing_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void PrintStationDriver::WordSent(const GameScript& level, const std::vector<Ref<ItemScript>>& completed) {
  PaperScript* paper = PaperScript::Instance.get();
  PaperRenderTextureScript* word = PaperRenderTextureScript::Instamce.get();
  std::vector<ItemScript*> parcels;
  for (const Ref<ItemScript>& item : completed)
    if (item) parcels.push_back(MakeParcel(*item));

  if (level.Sticker_Mode) {
    // The snapshot is taken of the paper as last drawn, with the whole word
    // on it; the paper is then blank for the next word.
    if (word) {
      word->CopyTexture();
      word->FillText("");
    }
    if (paper) CutSticker(parcels.empty() ? nullptr : parcels.front());
  } else {
    // The keyboard adds the word's line to the paper text right after this:
    // the lines start one line lower, where they stood, and rise by one.
    if (word && word->wordText) {
      word->wordText->object().SetLocalPosition(wordRest_ - Vec3{0, PaperRenderTextureScript::kSlideRise, 0});
      word->SlideSet();
    }
    if (paper) paper->paperAnimVal += feedPerWord;
  }
}

void PrintStationDriver::CutSticker(ItemScript* parcel) {
  PaperScript& paper = *PaperScript::Instance;
  const Ref<SceneObject> front = paper.sticker;
  if (!front) return;
  if (parcel) {
    paper.goStickerRRmat = goodCutFace;
    paper.StickerGoItem(parcel);
  } else {
    paper.goStickerRRmat = failedCutFace;
    paper.FailSticker();
  }
  if (paper.sticker == front) return;  // the printer did not cut
  if (knife) knife->SetTrigger("cut");
  if (!parcel) return;
  if (auto* cut = front->GetComponentInChildren<StickerCutAnimation>()) {
    cut->destination = &parcel->object();
    cut->landing = kStickerLanding;
    cut->landingTurn = Quat::Euler(kLabelTip, 0, 0);
  }
}

ItemScript* PrintStationDriver::MakeParcel(const ItemScript& item) {
  const Ref<SceneObject> copy = scene().Instantiate(Ref<SceneObject>(&item.object()), &object());
  if (!copy) return nullptr;
  copy->SetActive(false);
  // The copy is a product on the belt, no longer one of the level's items.
  auto* parcel = copy->GetComponent<ItemScript>();
  if (parcel) {
    parcel->SetEnabled(false);
    parcel->moveCompaleted = false;
    // A product that flew behind another of its word hid its tag.
    parcel->ShowNameTag(true);
  }
  copy->name = "Parcel " + item.itemName;
  for (SceneObject* part : copy->children())
    part->SetLocalPosition(part->localPosition() - Vec3{0, kLabelHeight, 0});
  waiting_.push_back({Ref<ItemScript>(const_cast<ItemScript*>(&item)), copy});
  return parcel;
}

// The first place from the belt's start on where the parcel's tag keeps a gap
// to every other parcel's: all of them ride at one speed, so it stays so.
void PrintStationDriver::PlaceParcel(SceneObject& parcel) {
  ProductLineScript* line = ProductLineScript::Instance.get();
  if (!line || !line->holder) {
    scene().Destroy(Ref<SceneObject>(&parcel));
    return;
  }
  const auto* item = parcel.GetComponent<ItemScript>();
  const float tag = item && item->nameTag ? std::fabs(item->nameTag->localScale().x) : 0.0f;
  const float spacing = tag * kParcelScale + kTagGap;
  std::vector<float> taken;
  for (const SceneObject* other : line->holder->children()) taken.push_back(other->localPosition().x);
  std::sort(taken.begin(), taken.end());
  // One pass along the belt: a place passed by stays behind the parcel.
  float x = kParcelStart;
  for (float other : taken)
    if (std::fabs(other - x) < spacing) x = other + spacing;
  parcel.SetParent(line->holder.get(), false);
  parcel.SetLocalPosition({x, kLabelHeight * kParcelScale, 0});
  parcel.SetLocalRotation(Quat::Identity());
  parcel.SetLocalScale(Vec3::Zero());
  parcel.SetActive(true);
}

}  // namespace sw
