#include "print/PrintStationDriver.h"

#include "core/AutoDestroy.h"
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
}

void PrintStationDriver::WordSent(const GameScript& level, const std::vector<Ref<ItemScript>>& completed) {
  PaperScript* paper = PaperScript::Instance.get();
  PaperRenderTextureScript* word = PaperRenderTextureScript::Instamce.get();
  std::vector<ItemScript*> parcels;
  for (size_t i = 0; i < completed.size(); ++i)
    if (completed[i]) parcels.push_back(DropParcel(*completed[i], static_cast<int>(i)));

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

ItemScript* PrintStationDriver::DropParcel(const ItemScript& item, int place) {
  ProductLineScript* line = ProductLineScript::Instance.get();
  if (!line || !line->holder) return nullptr;
  const Ref<SceneObject> copy = scene().Instantiate(Ref<SceneObject>(&item.object()), line->holder.get());
  if (!copy) return nullptr;
  // The copy is a product on the belt, no longer one of the level's items.
  auto* parcel = copy->GetComponent<ItemScript>();
  if (parcel) parcel->SetEnabled(false);
  copy->name = "Parcel " + item.itemName;
  copy->SetLocalPosition(
      {kParcelStart + kParcelSpacing * static_cast<float>(place), kLabelHeight * kParcelScale, 0});
  copy->SetLocalRotation(Quat::Identity());
  copy->SetLocalScale(Vec3::One() * kParcelScale);
  for (SceneObject* part : copy->children())
    part->SetLocalPosition(part->localPosition() - Vec3{0, kLabelHeight, 0});
  return parcel;
}

}  // namespace sw
