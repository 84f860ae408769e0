#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"

namespace sw::testing {

// One level of a small game: the item names of each shelf, front first, on
// a grid of `slotRows` rows of four slots.
// Items are given by name; a name may carry its sort order after a colon
// ("PEAR:9").
inline std::shared_ptr<GameContent> OneLevel(const std::vector<std::vector<std::string>>& shelves,
                                             int slotRows = 3, int keyWordCount = 2, int keyShape = 0) {
  auto c = std::make_shared<GameContent>();
  c->loopStartingLevel = 0;
  c->keyColors = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.4f, 0.8f, 0.4f, 1},
                  {0.9f, 0.8f, 0.3f, 1}, {0.7f, 0.4f, 0.9f, 1}, {0.3f, 0.9f, 0.8f, 1}};
  c->environments = {EnvironmentDef{}};
  LevelDef l;
  l.environment = c->environments[0].name;
  l.totalMoveCount = 20;
  l.keyWordCount = keyWordCount;
  l.keyShape = keyShape;
  l.slotRows = slotRows;
  l.comboColors = {{1, 0, 0, 1}};
  for (const auto& names : shelves) {
    ShelfDef shelf;
    for (const std::string& name : names) {
      const size_t colon = name.find(':');
      const int order = colon == std::string::npos ? 0 : std::stoi(name.substr(colon + 1));
      shelf.items.push_back(ItemDef{name.substr(0, colon), order, {}});
    }
    l.shelves.push_back(shelf);
  }
  c->AddLevel(l);
  return c;
}

// A game driven by simulator scripts, with its settings in memory. Without
// content it plays the shipped levels.
class ScriptedGame {
 public:
  explicit ScriptedGame(std::shared_ptr<const GameContent> content = nullptr,
                        const std::map<std::string, int>& stored = {}, int width = 1080, int height = 1920,
                        const std::string& systemLanguage = "") {
    LaunchOptions o;
    o.memorySettings = true;
    o.language = systemLanguage;
    o.screenWidth = width;
    o.screenHeight = height;
    // A fixed day, as the screenshot suite's: the same daily puzzle every run.
    o.date = CalendarDate{2027, 1, 4};
    auto settings = std::make_unique<MemorySettingsStore>();
    for (const auto& [key, value] : stored) settings->SetInt(key, value);
    Services services;
    services.settings = std::move(settings);
    std::vector<std::string> errors;
    engine_ = content ? MakeGameEngineWith(o, content, errors, std::move(services))
                      : MakeGameEngine(o, content_, errors, std::move(services));
    EXPECT_TRUE(errors.empty()) << errors.front();
    session_ = std::make_unique<SimSession>(*engine_, o.dt);
  }

  // Runs a script; every command must succeed. Answers the output lines.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (!session_->RunLine(line, ++n, out)) break;
    std::vector<nlohmann::json> lines;
    std::istringstream back(out.str());
    for (std::string line; std::getline(back, line);) {
      lines.push_back(nlohmann::json::parse(line));
      EXPECT_FALSE(lines.back().contains("error")) << line;
    }
    return lines;
  }
  nlohmann::json Dump() { return Run("dump").back(); }

  Engine& engine() { return *engine_; }

 private:
  std::shared_ptr<const GameContent> content_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SimSession> session_;
};

// The letters of the dumped keys, in key list order.
inline std::vector<std::string> KeyLetters(const nlohmann::json& dump) {
  std::vector<std::string> letters;
  for (const auto& key : dump["keys"]) letters.push_back(key["letter"]);
  return letters;
}

// How often a sound was played in the events of a dump.
inline size_t SoundCount(const nlohmann::json& dump, const std::string& clip) {
  size_t n = 0;
  for (const auto& sound : dump["events"]["sounds"]) n += sound == clip;
  return n;
}

}  // namespace sw::testing
