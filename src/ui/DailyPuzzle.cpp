/*
 * Fills the daily puzzle's map entry and card from the level manager and the stored streak, and
 * starts the puzzle from the card. Opening refreshes the texts before the panel shows, so the card
 * never appears with old ones. Playing closes the other cards and settles a waiting failure before
 * it restarts or starts a level.
 */
#include "ui/DailyPuzzle.h"

#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "ui/ContinueOffer.h"
#include "ui/DailyStreak.h"
#include "ui/InterfaceText.h"
#include "ui/LevelMap.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

// Replaces the first "{n}" alone: "STREAK: {n}" with 4 gives "STREAK: 4". A text without the mark
// comes back unchanged.
std::string WithNumber(std::string text, int n) {
  if (const size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

}  // namespace

bool DailyPuzzle::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"DailyOpen", &DailyPuzzle::DailyOpen}, {"DailyPlay", &DailyPuzzle::DailyPlay}});
}

void DailyPuzzle::Refresh() {
  const LevelManagerScript* levels = LevelManagerScript::Instance.get();
  const bool any = levels && levels->dailyLevel;
  if (entry) entry->SetActive(any);
  if (!any) return;
  const DailyStreak streak(engine().settings());
  const int run = streak.On(levels->dailyDay);
  const std::string line = WithNumber(InterfaceText(engine(), "daily_streak"), run);
  if (entryStreakText) entryStreakText->text = line;
  if (dateText) dateText->text = date;
  if (shopText) shopText->text = shop;
  if (streakText)
    streakText->text =
        streak.WonOn(levels->dailyDay) ? line + "\n" + InterfaceText(engine(), "daily_won") : line;
}

void DailyPuzzle::DailyOpen() {
  const LevelManagerScript* levels = LevelManagerScript::Instance.get();
  if (!levels || !levels->dailyLevel || !panel) return;
  Refresh();
  panel->SetActive(true);
}

// As a level chosen on the map: the cards over the game close first.
void DailyPuzzle::DailyPlay() {
  LevelManagerScript* levels = LevelManagerScript::Instance.get();
  UIManager2* ui = UIManager2::Instance.get();
  if (!levels || !ui || !levels->dailyLevel) return;
  if (panel) panel->SetActive(false);
  if (ui->levelMap && ui->levelMap->panel) ui->levelMap->panel->SetActive(false);
  // The waiting failure belongs to the level being left, so it is settled before another start
  // replaces that level.
  if (ui->continueOffer) ui->continueOffer->Declined();
  ui->successPanel->SetActive(false);
  ui->gameOverPanel->SetActive(false);
  ui->settingsPanel->SetActive(false);
  // The puzzle playing plays on; once decided it is dealt again, as a retry.
  if (levels->playingDaily()) {
    // An undecided puzzle is left as it stands, so PLAY in the middle of one just closes the cards
    // and loses no progress.
    if (levels->ResultDecided()) levels->RestartLevel();
    return;
  }
  levels->StartDaily();
}

}  // namespace sw
