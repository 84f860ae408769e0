/*
 * Shows a level's one-line lesson at the right moment. LessonTipCue checks each frame whether the
 * game has started, no modal panel is open and its hold is over, then hands its tip once to
 * LessonTip, which owns the card until it is dismissed.
 */
#include "ui/LessonTip.h"

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "play/GameScript.h"
#include "ui/InterfaceText.h"
#include "ui/UIManager2.h"

namespace sw {

bool LessonTip::Known(std::string_view id) {
  for (std::string_view t : kTips)
    if (t == id) return true;
  return false;
}

std::string LessonTip::KnownList() {
  std::string list;
  for (std::string_view t : kTips) list += (list.empty() ? "\"" : ", \"") + std::string(t) + "\"";
  return list;
}

void LessonTip::OnEnable() {
  Instance = this;
}

void LessonTip::Show(const std::string& id) {
  if (!panel || !text) return;
  tip_ = id;
  // The key is set before the panel shows, so "twins" looks up "tip_twins". Apply then runs again
  // below, because a panel that is already active would not be enabled anew and would keep the old
  // text.
  text->key = "tip_" + id;
  panel->SetActive(true);
  text->Apply();
  if (cardAnimator && !engine().preferences().reducedMotion()) cardAnimator->SetTrigger("show");
}

void LessonTip::Dismiss() {
  if (panel) panel->SetActive(false);
}

bool LessonTip::Shown() const {
  return panel && panel->activeInHierarchy();
}

bool LessonTip::LookUpOperation(std::string_view operation, int arg, bool run) {
  return Dispatch(*this, operation, arg, run, {{"Dismiss", &LessonTip::Dismiss}});
}

void LessonTipCue::OnStart() {
  Current = this;
}

bool LessonTipCue::pending() const {
  return !shown_ && object().activeInHierarchy();
}

void LessonTipCue::OnUpdate() {
  if (shown_) return;
  const GameScript* game = GameScript::Instance.get();
  const UIManager2* ui = UIManager2::Instance.get();
  if (!game || !game->gameStart || (ui && ui->ModalPanelShown()) || (holdWhile && holdWhile())) return;
  // Marked even when there is no card to show it, so pending() cannot hold a player up forever.
  shown_ = true;
  if (LessonTip* lesson = LessonTip::Instance.get()) lesson->Show(tip);
}

}  // namespace sw
