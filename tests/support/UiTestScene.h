/*
 * Assembles engines whose scenes hold hand-built interface and level objects, so that tests run
 * the real scripts on known objects. A test passes MakeEngine a factory that calls AddUiManager or
 * AddLevelManager, moves time on with the step helpers, then reads the result from the scene, the
 * log or the scripts' static Instance. The position constants place the widgets and also serve the
 * tests' expected coin paths, so both change together.
 */
#pragma once

// Small scenes shared by the level, play and interface tests: a UI manager
// with every widget it uses, and a level manager over bare level roots.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/RemoteValues.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "support/LibraryJson.h"
#include "ui/CoinAnimScript.h"
#include "ui/UIManager2.h"

namespace sw::test {

// One frame at 60 frames a second, the default step of the helpers below.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr Vec3 kEarningLabelPos{540, 1200, 0};
inline constexpr Vec3 kCoinPanelPos{900, 1800, 0};
inline constexpr Vec3 kHintButtonPos{120, 150, 0};

// The position is set after parenting and an omitted one sets the origin, so a widget meant to sit
// on a placed panel passes the panel's position again, as CoinText does.
inline SceneObject& UiObject(Scene& s, const char* name, SceneObject* parent, Vec3 pos = {}) {
  SceneObject& o = s.CreateObject(name, parent);
  o.layer = Layers::kInterface;
  o.SetPosition(pos);
  return o;
}

// Returns the new component; its scene object is reached through object().
template <class W>
W& UiWidget(Scene& s, const char* name, SceneObject* parent, Vec3 pos = {}) {
  return UiObject(s, name, parent, pos).AddComponent<W>();
}

// The UI manager with all its widgets, and the coin wallet it shows. The
// hand, the selector and the end panels start hidden.
inline UIManager2& AddUiManager(Scene& s) {
  s.CreateObject("Wallet").AddComponent<CoinWallet>();
  SceneObject& canvas = UiObject(s, "Canvas", nullptr);
  UIManager2& ui = canvas.AddComponent<UIManager2>();
  ui.gamePanel = UiObject(s, "GamePanel", &canvas);
  ui.successPanel = UiObject(s, "SuccessPanel", &canvas);
  ui.successPanel->SetActive(false);
  ui.gameOverPanel = UiObject(s, "GameOverPanel", &canvas);
  ui.gameOverPanel->SetActive(false);
  // Hidden at the start too, and the three toggles with it, as they are its children.
  ui.settingsPanel = UiObject(s, "SettingsPanel", &canvas);
  ui.settingsPanel->SetActive(false);
  ui.toggleSound = UiObject(s, "ToggleSound", ui.settingsPanel.get());
  ui.toggleSound->AddComponent<Animator>();
  ui.toggleHaptic = UiObject(s, "ToggleHaptic", ui.settingsPanel.get());
  ui.toggleHaptic->AddComponent<Animator>();
  ui.toggleMusic = UiObject(s, "ToggleMusic", ui.settingsPanel.get());
  ui.toggleMusic->AddComponent<Animator>();
  ui.levelText = UiWidget<Text>(s, "LevelText", ui.gamePanel.get());
  ui.coinPanel = UiObject(s, "CoinPanel", ui.gamePanel.get(), kCoinPanelPos);
  ui.coinPanelText = UiWidget<Text>(s, "CoinText", ui.coinPanel.get(), kCoinPanelPos);

  // A scale of 2 differs from the 1 that a launched coin must show, so the flight test notices a
  // coin that keeps the template's scale. No landing target is set here, which makes the coins
  // land on the counter.
  SceneObject& coin = s.CreateTemplate("Coin");
  coin.layer = Layers::kInterface;
  coin.SetLocalScale(Vec3(2, 2, 2));
  coin.AddComponent<Image>().sprite = "coin";
  coin.AddComponent<CoinAnimScript>();
  ui.coinPrefab = coin;

  ui.earrningCoinPanel = UiObject(s, "EarningPanel", ui.gamePanel.get(), kEarningLabelPos);
  ui.earrningCoinPanel->SetActive(false);
  ui.earrningCoin = UiWidget<Text>(s, "EarningText", ui.earrningCoinPanel.get(), kEarningLabelPos);
  ui.levelSelector = UiObject(s, "LevelSelector", &canvas);
  ui.levelSelector->SetActive(false);
  UiWidget<Dropdown>(s, "LevelDropdown", ui.levelSelector.get());
  ui.progressPanel = UiObject(s, "ProgressPanel", ui.gamePanel.get());
  ui.progress = UiWidget<Image>(s, "ProgressBar", ui.progressPanel.get());
  SceneObject& message = UiObject(s, "MessagePanel", &canvas);
  ui.messagePanelAnimator = message.AddComponent<Animator>();
  ui.messageText = UiWidget<Text>(s, "MessageText", &message);
  ui.tutorialPanel = UiObject(s, "TutorialPanel", &canvas);
  // The image and its Animator sit on a child, so activating this parent shows the hand without
  // touching the image's own object.
  SceneObject& hand = UiObject(s, "Hand", &canvas);
  hand.SetActive(false);
  ui.tutorialHand = UiWidget<Image>(s, "HandImage", &hand);
  ui.tutorialHand->object().AddComponent<Animator>();
  ui.HintBt = UiObject(s, "HintButton", ui.gamePanel.get(), kHintButtonPos);
  ui.HintBt->AddComponent<Button>();
  ui.movesPanel = UiObject(s, "MovesPanel", ui.gamePanel.get());
  ui.movesLeftCount = UiWidget<Text>(s, "MovesLeft", ui.movesPanel.get());
  ui.hintPrice = UiWidget<Text>(s, "HintPrice", ui.HintBt.get());
  return ui;
}

// A level manager over `count` level roots named "Level 1", "Level 2", ...
// `fill` may add content under each root.
inline LevelManagerScript& AddLevelManager(Scene& s, int count, int loopStartingLevel,
                                           const std::function<void(Scene&, SceneObject&, int)>& fill = {}) {
  SceneObject& manager = s.CreateObject("LevelManager");
  LevelManagerScript& levels = manager.AddComponent<LevelManagerScript>();
  levels.loopStartingLevel = loopStartingLevel;
  // Names count from 1 and the list from 0: "Level 3" is levels[2]. A root is already in the list
  // when `fill` gets it.
  for (int i = 1; i <= count; ++i) {
    SceneObject& root = s.CreateObject("Level " + std::to_string(i));
    levels.levels.push_back(root.AddComponent<LevelScript>());
    if (fill) fill(s, root, i);
  }
  return levels;
}

inline std::unique_ptr<Engine> MakeEngine(SceneFactory factory,
                                          nlohmann::json remote = nlohmann::json::object(),
                                          const std::map<std::string, int>& stored = {},
                                          EngineConfig config = {}) {
  Services services;
  auto settings = std::make_unique<MemorySettingsStore>();
  // Filled while the store is still owned here: the move below leaves `settings` null. The engine
  // is built later, so it starts with these values in place; {"s_haptic", 0}, for example, starts
  // it with haptics off.
  for (const auto& [key, value] : stored) settings->SetInt(key, value);
  services.settings = std::move(settings);
  services.remote = std::make_unique<JsonRemoteValues>(sw::testing::FromLibrary(remote));
  return std::make_unique<Engine>(std::move(services), std::move(factory), config);
}

inline void StepFrames(Engine& engine, int frames, float dt = kFrame) {
  for (int i = 0; i < frames; ++i) engine.Step(dt, InputState{});
}

inline void StepSeconds(Engine& engine, float seconds, float dt = kFrame) {
  StepFrames(engine, static_cast<int>(seconds / dt + 0.5f), dt);
}

// Matches case, and only at the start of a line; an empty prefix counts every line.
inline size_t LinesStartingWith(const Log& log, std::string_view prefix) {
  return static_cast<size_t>(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [&](const std::string& line) { return line.starts_with(prefix); }));
}

// The level number (from 1) of the only active level root; 0 when none is
// active, -1 when several are.
inline int ActiveRoot() {
  // 0 also means "none seen yet", which works because level numbers start at 1. With only
  // levels[2] active the result is 3. A LevelManagerScript must exist before the call.
  int found = 0;
  const auto& levels = LevelManagerScript::Instance->levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Looks at the root's own flag, not at whether its parents are active.
    if (!levels[i]->object().activeSelf()) continue;
    if (found) return -1;
    found = static_cast<int>(i) + 1;
  }
  return found;
}

}  // namespace sw::test
