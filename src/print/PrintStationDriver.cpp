#include "print/PrintStationDriver.h"

#include "core/AutoDestroy.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/Widgets.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "print/PaperRenderTextureScript.h"
#include "print/PaperScript.h"
#include "print/ProductLineScript.h"
#include "shelves/ItemScript.h"

namespace sw {

void PrintStationDriver::OnUpdate() {
  GameScript* gs = GameScript::Instance.get();
  KeyboardScript* kb = KeyboardScript::Instance.get();
  if (!gs || !kb) return;
  PaperScript* paper = PaperScript::Instance.get();
  PaperRenderTextureScript* word = PaperRenderTextureScript::Instamce.get();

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
    if (word) {
      if (word->wordText) wordRest_ = word->wordText->object().localPosition();
      word->FillText("");
    }
  }

  if (!gs->Sticker_Mode && word && kb->keyBoardStr != typed_ && !kb->keyBoardStr.empty()) {
    // A new word starts on the paper where the first one stood; the slide of
    // the word sent before carried that one away.
    if (typed_.empty() && word->wordText) word->wordText->object().SetLocalPosition(wordRest_);
    word->FillText(kb->keyBoardStr);
  }
  typed_ = kb->keyBoardStr;
}

void PrintStationDriver::WordSent(const GameScript& level, const std::vector<Ref<ItemScript>>& completed) {
  PaperScript* paper = PaperScript::Instance.get();
  PaperRenderTextureScript* word = PaperRenderTextureScript::Instamce.get();
  ItemScript* item = completed.empty() ? nullptr : completed.front().get();
  if (level.Sticker_Mode) {
    if (paper) {
      if (item)
        paper->StickerGoItem(item);
      else
        paper->FailSticker();
    }
  } else if (item) {
    if (word) word->SlideSet();
    if (paper) paper->paperAnimVal += feedPerWord;
  }
  if (item) DropParcel(*item);
}

void PrintStationDriver::DropParcel(const ItemScript& item) {
  ProductLineScript* line = ProductLineScript::Instance.get();
  if (!line || !line->holder) return;
  SceneObject& parcel = scene().CreateObject("Parcel " + item.itemName, line->holder.get());
  parcel.SetLocalPosition({0, 0.35f, 0});
  parcel.SetLocalScale({0.5f, 0.4f, 0.5f});
  auto& r = parcel.AddComponent<Renderer>();
  r.mesh = "box";
  if (const Renderer* look = item.object().GetComponentInChildren<Renderer>()) r.material = look->material;
  parcel.AddComponent<AutoDestroy>().lifetime = 5;  // off the belt's end by then
}

}  // namespace sw
