#include "frontend/StateDump.h"

#include "frontend/LayoutReport.h"

#include <cstdio>

#include "core/AnalyticsService.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/HapticDevice.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

using nlohmann::json;

const char* GameStateName(LevelManagerScript::GameState s) {
  switch (s) {
    case LevelManagerScript::GameState::LevelStarted:
      return "LevelStarted";
    case LevelManagerScript::GameState::LevelFailed:
      return "LevelFailed";
    case LevelManagerScript::GameState::LevelCompleted:
      return "LevelCompleted";
  }
  return "Unknown";
}

std::string Hex(Rgba c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
  return buf;
}

bool Shown(const Ref<SceneObject>& o) {
  return o && o->activeInHierarchy();
}
std::string TextOf(const Ref<Text>& t) {
  return t ? t->text : "";
}

json Keys(Engine& engine, GameScript& gs) {
  json keys = json::array();
  Camera* cam = engine.scene().mainCamera();
  for (const auto& ref : gs.keyList) {
    KeyScript* k = ref.get();
    if (!k) continue;
    const char* state = k->isBreaking()                      ? "breaking"
                        : k->created                         ? "flying"
                        : (!k->isEnter && k->letter.empty()) ? "unset"
                                                             : "resting";
    json screen = nullptr;
    if (cam) {
      const Vec3 s = cam->WorldToScreenPoint(k->object().position());
      screen = {std::round(s.x * 10) / 10, std::round(s.y * 10) / 10};
    }
    const Animator* glow = k->animator();
    const Renderer* body = k->keyShape ? k->keyShape->GetComponent<Renderer>() : nullptr;
    const json color = body && body->material ? json(Hex(body->material->mainColor)) : json(nullptr);
    keys.push_back({{"letter", k->letter},
                    {"itemName", k->itemName},
                    {"slot", k->grdiIndex},
                    {"special", k->isEnter},
                    {"state", state},
                    {"glowing", glow && glow->activeMotion() == "hint"},
                    {"color", color},
                    {"screen", screen}});
  }
  return keys;
}

}  // namespace

json StateDump::Dump(Engine& engine) {
  json j;
  j["frame"] = engine.clock().frameCount;
  j["time"] = engine.clock().time;

  if (LevelManagerScript* lm = LevelManagerScript::Instance.get()) {
    j["level"] = lm->currentLvl;
    j["realLvl"] = lm->realLvl;
    j["gameState"] = GameStateName(lm->gameState);
    j["levelOrder"] = lm->levelOrder();
    int root = 0;
    for (size_t i = 0; i < lm->levels.size(); ++i)
      if (lm->levels[i] && lm->levels[i]->object().activeInHierarchy()) root = static_cast<int>(i) + 1;
    j["root"] = root;
  }

  if (UIManager2* ui = UIManager2::Instance.get()) {
    j["coins"] = ui->coin;
    j["pendingCoins"] = ui->tempCoinAmount;
    j["coinText"] = TextOf(ui->coinPanelText);
    j["movesLeft"] = TextOf(ui->movesLeftCount);
    j["movesShown"] = Shown(ui->movesPanel);
    j["progress"] = ui->progress ? ui->progress->fillAmount : 0.0f;
    Button* hint = ui->HintBt ? ui->HintBt->GetComponent<Button>() : nullptr;
    j["hintInteractable"] = hint && hint->interactable;
    j["levelText"] = TextOf(ui->levelText);
    j["message"] = TextOf(ui->messageText);
    j["panels"] = {
        {"game", Shown(ui->gamePanel)},
        {"success", Shown(ui->successPanel)},
        {"gameOver", Shown(ui->gameOverPanel)},
        {"settings", Shown(ui->settingsPanel)},
        {"message", ui->messagePanelAnimator && ui->messagePanelAnimator->object().activeInHierarchy()},
        {"levelSelector", Shown(ui->levelSelector)}};
  }

  if (KeyboardScript* kb = KeyboardScript::Instance.get()) {
    j["typed"] = kb->keyBoardStr;
    j["paper"] = kb->paperString;
    j["onKeyBoardItem"] = kb->onKeyBoardItem;
  }
  if (ScreenScript* screen = ScreenScript::Instance.get()) {
    const Text* t = screen->object().GetComponent<Text>();
    j["screen"] = {{"text", t ? t->text : ""},
                   {"color", t ? Hex(t->color) : ""},
                   {"matching", screen->matching()},
                   {"caption", TextOf(screen->caption)}};
  }

  if (GameScript* gs = GameScript::Instance.get()) {
    json shelves = json::array();
    for (const auto& sref : gs->shelfScripts) {
      json row = json::array();
      if (ShelfScript* shelf = sref.get())
        for (const auto& iref : shelf->itemList)
          if (ItemScript* item = iref.get())
            row.push_back({{"name", item->itemName},
                           {"front", item->IsFrontOfShelf()},
                           {"active", item->object().activeInHierarchy()}});
      shelves.push_back(row);
    }
    j["shelves"] = shelves;
    j["keys"] = Keys(engine, *gs);
    j["moveCount"] = gs->moveCount;
    j["success"] = gs->success;
    j["gameStart"] = gs->gameStart;
  }

  j["layout"] = LayoutReport(engine);
  j["listenerVolume"] = engine.audio().listenerVolume;

  json settings = json::object();
  for (const auto& [k, v] : engine.settings().All()) settings[k] = v;
  j["settings"] = settings;

  json events;
  json log = json::array();
  const Log& l = engine.log();
  if (logSeen_ < l.dropped()) logSeen_ = l.dropped();
  for (size_t i = logSeen_; i < l.total(); ++i) log.push_back(l.lines()[i - l.dropped()]);
  logSeen_ = l.total();
  events["log"] = log;

  json analytics = json::array();
  const auto& ev = engine.analytics().events();
  for (size_t i = analyticsSeen_; i < ev.size(); ++i)
    analytics.push_back({{"event", AnalyticsEventName(ev[i].type)}, {"level", ev[i].level}});
  analyticsSeen_ = ev.size();
  events["analytics"] = analytics;

  json haptics = json::array();
  const auto& hp = engine.haptics().pulses();
  for (size_t i = hapticsSeen_; i < hp.size(); ++i) haptics.push_back(HapticStrengthName(hp[i]));
  hapticsSeen_ = hp.size();
  events["haptics"] = haptics;

  json sounds = json::array();
  const auto& played = engine.audio().played;
  if (soundsSeen_ > played.size()) soundsSeen_ = 0;  // a front end drained the list
  for (size_t i = soundsSeen_; i < played.size(); ++i) sounds.push_back(played[i].clip);
  soundsSeen_ = played.size();
  events["sounds"] = sounds;

  events["reloads"] = engine.reloadCount() - reloadsSeen_;
  reloadsSeen_ = engine.reloadCount();
  j["events"] = events;
  return j;
}

}  // namespace sw
