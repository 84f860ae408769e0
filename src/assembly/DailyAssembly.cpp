/*
 * Prepares the daily puzzle in two independent parts: an inactive level root whose content waits
 * for its first use, and the interface through which it is opened and played. One DailyPuzzle
 * component on the card's panel ties the interface together, holding the texts, the map entry and
 * the target of the open and play buttons. The shops' rooms must be built before the level root,
 * and the level map before the card, since the entry is hung on an object looked up by name.
 */
#include "assembly/InterfacePalette.h"
#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/PlayOnEnable.h"
#include "core/Widgets.h"
#include "level/LevelScript.h"
#include "ui/DailyPuzzle.h"
#include "ui/LevelMap.h"
#include "ui/PanelCloser.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"

namespace sw {

using namespace palette;

// The daily puzzle's root beside the authored ones, out of the level order:
// its content is built when it is first played.
void SceneAssembler::BuildDailyLevel() {
  if (!daily_) return;
  SceneObject& root = scene_.CreateObject("Daily Level");
  auto& level = root.AddComponent<LevelScript>();
  // A room name with no match leaves the level's environment at its default instead of failing.
  if (auto it = environments_.find(daily_->level.environment); it != environments_.end())
    level.environment = it->second;
  root.SetActive(false);
  // The captured shared pointer keeps the assembler alive until the deferred build runs. The
  // puzzle is read only then, so daily_ must still be set.
  root.DeferContent(
      [self = shared_from_this()](SceneObject& r) { self->BuildLevelContent(self->daily_->level, r); });
  dailyRoot_ = &root;
}

// The map's entry (in its top left corner, the streak under its name) and
// the card it opens: the title, the day's date, its shop, the streak, PLAY
// and the close control. Built without a puzzle too, hidden then.
void SceneAssembler::BuildDailyCard(UIManager2& ui, SceneObject& root) {
  SceneObject& panel = scene_.CreateObject("DailyPanel", &root);
  panel.layer = Layers::kInterface;
  auto& closer = panel.AddComponent<PanelCloser>();
  closer.panel = &panel;
  closer.name = "daily";
  auto& daily = panel.AddComponent<DailyPuzzle>();
  daily.panel = &panel;
  if (daily_) {
    daily.date = FormatCalendarDate(daily_->date);
    daily.shop = daily_->level.environment;
    // Only ASCII letters change, so "Bakery" becomes "BAKERY" and the bytes of accented UTF-8
    // letters stay intact.
    for (char& c : daily.shop)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  UiButton(UiDim("DailyDim", panel), closer, "CloseOutside");
  SceneObject& card = UiObject("DailyCard", &panel, 0.5f, 0.5f, {0, layout::kResultCardY, 0},
                               {layout::kResultCardWidth, 760, 0});
  Image& cardImage = UiImage(card, "panel", kCard);
  cardImage.cornerRadius = 48;
  closer.card = &cardImage;
  card.AddComponent<Animator>().motions.push_back(
      {"show", "", Animator::MotionKind::PopIn, 0.3f, {0.6f, 0, 0}, {}});
  UiImage(UiObject("DailyStar", &card, 0.5f, 0.5f, {0, 270, 0}, {110, 110, 0}), "star", kGold);
  UiCardLine("DailyTitle", card, 160, {800, 100, 0}, 66, "daily_title", kGold);
  daily.dateText = &UiCardLine("DailyDate", card, 70, {700, 70, 0}, 48, "", Rgba::White());
  daily.shopText = &UiCardLine("DailyShop", card, -5, {700, 64, 0}, 44, "", kCardText);
  daily.streakText = &UiCardLine("DailyStreak", card, -80, {760, 110, 0}, 42, "", kCardText);
  SceneObject& play = UiObject("DailyPlayButton", &card, 0.5f, 0.5f, {0, -220, 0}, {520, 130, 0});
  UiImage(play, "panel", kGreen).cornerRadius = 40;
  UiButton(play, daily, "DailyPlay");
  UiCardLine("DailyPlayText", play, -220, {480, 100, 0}, 60, "daily_play", Rgba::White());
  // Offsets count from the screen's anchor, not the parent, so the button's text below repeats
  // -345.
  SceneObject& close = UiObject("DailyClose", &card, 0.5f, 0.5f, {0, -345, 0}, {300, 80, 0});
  UiImage(close, "panel", kSecondary).cornerRadius = 30;
  UiButton(close, closer, "Close", -1);
  UiLocalText(UiObject("DailyCloseText", &close, 0.5f, 0.5f, {0, -345, 0}, {270, 64, 0}, 40), "close",
              Rgba::White());
  Sound(card, "success", 0.5f);
  // Sound adds the PlayOnEnable fetched here, so it must come first; the trigger matches the
  // motion's name above.
  card.GetComponent<PlayOnEnable>()->trigger = "show";
  // This walks the card's children, so parts added later would miss the lift.
  LiftOnWideScreens(card, layout::kResultCardLiftWide);
  panel.SetActive(false);

  // The entry on the map's card, over its level path.
  SceneObject& mapCard = *scene_.Find("LevelMapCard");
  SceneObject& entry = UiObject("LevelMapDaily", &mapCard, 0.5f, 0.5f, {-330, 760, 0}, {290, 120, 0});
  UiWide(entry, {-720, 450, 0}, {290, 120, 0});
  UiImage(entry, "panel", kGreen).cornerRadius = 36;
  UiButton(entry, daily, "DailyOpen");
  // Shifts a line from the entry's centre in both layouts: dy 22 gives 782 in portrait and 472 in
  // landscape.
  const auto line = [&](const std::string& name, float dy, Vec3 size, float font) -> SceneObject& {
    SceneObject& o = UiObject(name, &entry, 0.5f, 0.5f, {-330, 760 + dy, 0}, size, font);
    UiWide(o, {-720, 450 + dy, 0}, size);
    return o;
  };
  Text& name = UiLocalText(line("LevelMapDailyText", 22, {260, 60, 0}, 44), "daily", Rgba::White());
  name.outline = kInk;
  name.outlineWidth = 0.06f;
  daily.entryStreakText = &UiText(line("LevelMapDailyStreak", -30, {260, 40, 0}, 30), "", Rgba::White());
  daily.entry = &entry;
  ui.dailyPuzzle = &daily;
}

}  // namespace sw
