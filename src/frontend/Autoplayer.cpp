#include "frontend/Autoplayer.h"

#include <algorithm>
#include <map>

#include "core/SettingsStore.h"
#include "core/StableSort.h"
#include "frontend/GameLaunch.h"
#include "frontend/SimSession.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "presentation/OpeningFlightScript.h"
#include "rules/LevelPlay.h"
#include "rules/Progress.h"
#include "rules/WordRules.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/LessonTip.h"
#include "ui/UIManager2.h"

namespace sw {

nlohmann::json LevelResult::ToJson() const {
  nlohmann::json j = {{"level", level},     {"result", won ? "won" : "lost"},
                      {"moves", movesUsed}, {"budget", budget},
                      {"words", wordsSent}, {"combos", combos},
                      {"coins", coins},     {"seconds", seconds},
                      {"hash", hash}};
  // A run that stopped early also reads "lost", since `won` stays false; the note tells it from a
  // real loss.
  if (!note.empty()) j["note"] = note;
  return j;
}

// Nothing is flying in or breaking: the keyboard shows what a player can use.
bool Autoplayer::Settled() const {
  // A game that does not exist yet or has not started counts as unsettled, so the play loop keeps
  // stepping until it has.
  GameScript* gs = GameScript::Instance.get();
  if (!gs || !gs->gameStart) return false;
  // A player waits for the camera to come back from its look at the shelves.
  if (const auto* flight = gs->object().GetComponent<OpeningFlightScript>(); flight && flight->pending())
    return false;
  for (const auto& ref : gs->keyList)
    if (const KeyScript* k = ref.get(); k && (k->created || k->isBreaking())) return false;
  return true;
}

// The keyboard is still to lay out keys for the fronts a sent word left.
bool Autoplayer::LayoutPending() const {
  const KeyboardScript* keyboard = KeyboardScript::Instance.get();
  return keyboard && keyboard->LayoutPending();
}

void Autoplayer::Wait(float seconds, const std::function<bool()>& ended) {
  for (int i = 0; i < static_cast<int>(seconds / session_.dt()) && !ended(); ++i) session_.Step({});
}

// Resting letter keys whose letters, in order, spell `name` (a key may be
// used more than once). Depth first, keys in keyboard order.
bool Autoplayer::SpellWithKeys(const std::string& name, std::vector<KeyScript*>& keys) const {
  // Used without a null check: PlayCurrentLevel gets here only after Settled has found the
  // instance in the same pass.
  GameScript* gs = GameScript::Instance.get();
  std::vector<KeyScript*> usable;
  // Keys with an empty letter must stay out: they would match anywhere without advancing, and the
  // search would recurse without end.
  for (const auto& ref : gs->keyList)
    if (KeyScript* k = ref.get(); k && !k->isEnter && !k->letter.empty() && !k->created && !k->isBreaking())
      usable.push_back(k);
  struct Search {
    const std::string& name;
    const std::vector<KeyScript*>& usable;
    std::vector<KeyScript*>& path;
    bool From(size_t at) {
      if (at == name.size()) return true;
      for (KeyScript* k : usable) {
        // A key may carry several letters, so a match can lead to a dead end. For "ABC" with keys
        // "AB", "A" and "BC", "AB" leaves "C" unspellable and is popped, then "A" and "BC"
        // succeed. A key longer than the rest of the name does not match.
        if (name.compare(at, k->letter.size(), k->letter) != 0) continue;
        path.push_back(k);
        if (From(at + k->letter.size())) return true;
        path.pop_back();
      }
      return false;
    }
  };
  // Each failed push is popped again, so `keys` is empty whenever the answer is false.
  keys.clear();
  return Search{name, usable, keys}.From(0);
}

// Closes the pause menu (the settings panel) with its close button, as a
// player would; false with a note when the game stays paused.
bool Autoplayer::Resume(std::string& note) {
  const UIManager2* ui = UIManager2::Instance.get();
  if (!ui || !ui->settingsPanel || !ui->settingsPanel->activeInHierarchy()) {
    note = "the game is paused with no pause menu to close";
    return false;
  }
  std::string error;
  if (!session_.TapControl("Close", "", error)) {
    note = "the settings panel cannot be closed: " + error;
    return false;
  }
  return true;
}

LevelResult Autoplayer::PlayCurrentLevel(double timeLimitSeconds, int wordLimit) {
  Engine& engine = session_.engine();
  LevelResult r;
  const double start = engine.clock().time;
  // Frames are counted even while the game clock stands still.
  const uint64_t firstFrame = engine.clock().frameCount;
  const double frameLimit = timeLimitSeconds / static_cast<double>(session_.dt());
  if (LevelManagerScript* lm = LevelManagerScript::Instance.get()) r.level = lm->currentLvl;
  const int reloadsAtStart = engine.reloadCount();
  bool cutShort = false;

  auto ended = [&]() {
    UIManager2* ui = UIManager2::Instance.get();
    return ui && ((ui->successPanel && ui->successPanel->activeInHierarchy()) ||
                  (ui->gameOverPanel && ui->gameOverPanel->activeInHierarchy()));
  };

  while (!ended()) {
    if (static_cast<double>(engine.clock().frameCount - firstFrame) > frameLimit) {
      r.note = "time limit reached";
      break;
    }
    if (engine.reloadCount() != reloadsAtStart) {
      r.note = "the scene reloaded during play";
      break;
    }
    // The open pause menu stops the clock and keeps taps from the keys.
    const UIManager2* ui = UIManager2::Instance.get();
    if (engine.paused() || (ui && ui->settingsPanel && ui->settingsPanel->activeInHierarchy())) {
      if (!Resume(r.note)) break;
      continue;
    }
    // A lesson's tip card is read and tapped away.
    if (const LessonTip* tip = LessonTip::Instance.get(); tip && tip->Shown()) {
      Wait(pace_.keySeconds, ended);
      std::string error;
      if (!session_.TapControl("Dismiss", "", error)) {
        r.note = "the lesson tip cannot be tapped away: " + error;
        break;
      }
      continue;
    }
    const LessonTipCue* cue = LessonTipCue::Current.get();
    if (!Settled() || (cue && cue->pending())) {
      session_.Step({});
      continue;
    }
    GameScript* gs = GameScript::Instance.get();
    // The shelves as the rules see them, and where the level stands.
    std::vector<std::vector<std::string>> shelves;
    for (const auto& sref : gs->shelfScripts) {
      ShelfScript* shelf = sref.get();
      if (!shelf || shelf->itemList.empty() || !shelf->itemList[0]) continue;
      std::vector<std::string>& names = shelves.emplace_back();
      for (const auto& item : shelf->itemList)
        if (item) names.push_back(item->itemName);
    }
    const Board board(shelves);
    const LevelManagerScript* lm = LevelManagerScript::Instance.get();
    const LevelState now{board.Start(), gs->moveCount, gs->effectiveMoveBudget(), !lm || lm->moveEnabled,
                         Outcome::Playing};
    // Front names by how many shelves show them; ties in random order.
    std::vector<std::pair<std::string, int>> fronts = word_rules::CountFronts(board.FrontNames(now.places));
    for (int i = static_cast<int>(fronts.size()) - 1; i > 0; --i)
      std::swap(fronts[static_cast<size_t>(i)], fronts[static_cast<size_t>(random_.Range(0, i + 1))]);
    StableSort(fronts.begin(), fronts.end(),
               [](const auto& a, const auto& b) { return a.second > b.second; });

    std::vector<KeyScript*> path;
    const std::pair<std::string, int>* target = nullptr;
    if (choice_ == WordChoice::Random) {
      std::vector<const std::pair<std::string, int>*> spellable;
      for (const auto& f : fronts)
        if (SpellWithKeys(f.first, path)) spellable.push_back(&f);
      if (!spellable.empty()) {
        target = spellable[static_cast<size_t>(random_.Range(0, static_cast<int>(spellable.size())))];
        SpellWithKeys(target->first, path);
      }
    } else {
      for (const auto& f : fronts)
        if (SpellWithKeys(f.first, path)) {
          target = &f;
          break;
        }
    }
    if (!target) {  // the keyboard is still being laid out for the new fronts
      session_.Step({});
      continue;
    }
    const PlayStep step = SendWord(board, now, target->first);
    for (KeyScript* k : path) {
      session_.TapKey(*k);
      Wait(pace_.keySeconds, ended);
    }
    KeyScript* enter = session_.FindSpecialKey(false);
    if (!enter) {
      r.note = "no Enter key";
      break;
    }
    const int movesBefore = gs->moveCount;
    r.sent.push_back(target->first);
    session_.TapKey(*enter);
    if (gs->moveCount > movesBefore) {
      ++r.wordsSent;
      r.combos +=
          static_cast<int>(std::count_if(step.events.begin(), step.events.end(), [](const PlayEvent& e) {
            return e.kind == PlayEvent::Kind::Combo;
          }));
    }
    if (wordLimit > 0 && r.wordsSent >= wordLimit) {
      r.note = "word limit reached";
      cutShort = true;
      break;
    }
    // Let the sent word play out (breaking keys, the next layout after 0.9 s).
    Wait(pace_.enterSeconds, ended);
    // The new keys join the keyboard a step after their layout: a player
    // reads the keys once they are all there and have landed.
    if (pace_.waitForLayout) {
      for (int i = 0; i < static_cast<int>(5 / session_.dt()) && LayoutPending() && !ended(); ++i)
        session_.Step({});
      for (int i = 0; i < 2 && !ended(); ++i) session_.Step({});
    }
  }

  if (GameScript* gs = GameScript::Instance.get()) {
    r.movesUsed = gs->moveCount;
    r.budget = gs->effectiveMoveBudget();
  }
  if (UIManager2* ui = UIManager2::Instance.get()) {
    r.won = ui->successPanel && ui->successPanel->activeInHierarchy();
    // Let pending coin commits land before reading the balance, unless play
    // stopped while the last word plays out.
    if (!cutShort)
      for (int i = 0; i < static_cast<int>(1.0f / session_.dt()); ++i) session_.Step({});
    r.coins = ui->coin;
  }
  r.seconds = engine.clock().time - start;
  r.hash = StateHashText(engine);
  return r;
}

LevelResult AutoplayLevel(const LaunchOptions& options, std::shared_ptr<const GameContent> content, int level,
                          int coins, std::vector<std::string>& errors, WordChoice choice, AutoplayPace pace) {
  auto store = std::make_unique<MemorySettingsStore>();
  progress::SetNextLevel(*store, level);
  progress::StoreCoins(*store, coins);
  Services services;
  services.settings = std::move(store);
  LevelResult r;
  r.level = level;
  auto engine = MakeGameEngineWith(options, std::move(content), errors, std::move(services));
  if (!engine) {
    r.note = "no engine";
    return r;
  }
  SimSession session(*engine, options.dt);
  r = Autoplayer(session, choice, options.seed, pace).PlayCurrentLevel();
  r.level = level;
  return r;
}

std::vector<LevelResult> AutoplayLevels(const LaunchOptions& options, int from, int count, std::ostream& out,
                                        std::vector<std::string>& errors, WordChoice choice) {
  std::vector<LevelResult> results;
  auto content = LoadContent(options, errors, LevelReading::AllAtOnce);
  if (!content) return results;
  // With 8 levels, from 5 and count 10 give min(14, 8), so levels 5 to 8 are played; a start past
  // the end plays none.
  const int last = std::min(from + count - 1, static_cast<int>(content->LevelCount()));
  int coins = 0;
  for (int level = from; level <= last; ++level) {
    LevelResult r = AutoplayLevel(options, content, level, coins, errors, choice);
    // `errors` must come in empty, because any entry ends the series. The level just played is
    // then neither written nor returned.
    if (!errors.empty()) return results;
    coins = r.coins;
    out << r.ToJson().dump() << "\n";
    results.push_back(r);
  }
  return results;
}

int AutoplaySession(const LaunchOptions& options, int count, std::ostream& out,
                    std::vector<std::string>& errors) {
  std::shared_ptr<const GameContent> content;
  auto engine = MakeGameEngine(options, content, errors);
  if (!engine) return 0;
  SimSession session(*engine, options.dt);
  int played = 0;
  while (played < count) {
    const LevelResult r = Autoplayer(session).PlayCurrentLevel();
    ++played;
    // Each line as its level ends: whoever reads along sees the session's pace.
    out << r.ToJson().dump() << "\n" << std::flush;
    if (!r.note.empty()) break;
    std::string error;
    if (!session.TapControl(r.won ? "SuccessBtClick" : "RestartBtClick", "", error)) {
      errors.push_back("after level " + std::to_string(r.level) + ": " + error);
      break;
    }
    session.Step({});
  }
  return played;
}

}  // namespace sw
