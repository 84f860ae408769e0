/*
 * Holds the word on the paper, lifts it in a short timed slide and copies the live texture into
 * two snapshots. SlideSet arms the slide and OnUpdate carries it out, sharing timer and
 * wordTxtStartPos.
 */
#include "print/PaperRenderTextureScript.h"

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "play/GameScript.h"

namespace sw {
namespace {
// Without a level controller this answers false, so slides run as in receipt mode.
bool StickerMode() {
  const GameScript* game = GameScript::Instance.get();
  return game && game->Sticker_Mode;
}
}  // namespace

void PaperRenderTextureScript::OnCreate() {
  Instamce = this;
}

void PaperRenderTextureScript::OnStart() {
  if (wordText) wordTxtStartPos = wordText->object().localPosition();
}

void PaperRenderTextureScript::FillText(const std::string& word) {
  if (wordText) wordText->text = word;
}

void PaperRenderTextureScript::CopyTexture() {
  if (!rr) return;
  // Each copy stands on its own: a snapshot of a mismatched size is refused
  // by the device copy and leaves that target as it was.
  ::sw::CopyTexture(rr, rr2);
  ::sw::CopyTexture(rr, rr3);
}

void PaperRenderTextureScript::SlideSet() {
  if (!StickerMode()) wordTextSlide = true;
  // The slide rises from this position, so a caller that wants another start must move the word
  // first, as PrintStationDriver does.
  if (wordText) wordTxtStartPos = wordText->object().localPosition();
}

void PaperRenderTextureScript::OnUpdate() {
  if (!wordTextSlide || StickerMode()) return;
  // At rate 3 a slide takes a third of a second; with timer at 0.5 the word stands 25 units up.
  timer += kSlideRate * engine().clock().deltaTime;
  if (timer < 1) {
    if (wordText)
      wordText->object().SetLocalPosition(
          {wordTxtStartPos.x, wordTxtStartPos.y + kSlideRise * Clamp01(timer), kSlideDepth});
  } else {
    timer = 0;
    wordTextSlide = false;
  }
}

bool PaperRenderTextureScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"CopyTexture", &PaperRenderTextureScript::CopyTexture},
                   {"SlideSet", &PaperRenderTextureScript::SlideSet}});
}

}  // namespace sw
