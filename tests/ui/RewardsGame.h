/*
 * Runs a whole game without a screen for tests that need remote values, stored settings or a fixed
 * date. The constructor writes the remote values to a temporary file, fills the settings store and
 * only then builds the engine, so both are in place when the game is made. Run feeds script lines
 * to one lasting session, so each call carries on where the last one stopped.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"

namespace sw::testing {

// A simulated game on given content with remote values from a file (a JSON
// object) and stored settings in memory.
class RewardsGame {
 public:
  // The process id and a counter make up the file name, so tests running side by side, or two
  // games in one test, don't overwrite each other's values.
  RewardsGame(std::shared_ptr<const GameContent> content, const std::string& remote,
              const std::map<std::string, int>& stored = {}, std::optional<CalendarDate> date = {})
      : remote_(std::filesystem::temp_directory_path() /
                ("sw-rewards-" + std::to_string(::getpid()) + "-" + std::to_string(next_++) + ".json")) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // engine is made.
    std::ofstream(remote_) << remote;
    LaunchOptions o;
    o.memorySettings = true;
    o.remote = remote_;
    o.date = date;
    auto settings = std::make_unique<MemorySettingsStore>();
    for (const auto& [key, value] : stored) settings->SetInt(key, value);
    Services services;
    services.settings = std::move(settings);
    std::vector<std::string> errors;
    engine_ = MakeGameEngineWith(o, std::move(content), errors, std::move(services));
    EXPECT_TRUE(errors.empty()) << errors.front();
    session_ = std::make_unique<SimSession>(*engine_, o.dt);
  }
  ~RewardsGame() { std::filesystem::remove(remote_); }

  // Adds a dump to the end of the script and returns the last line of output parsed as JSON. Every
  // line of output must be JSON without an "error" key, or the test fails.
  nlohmann::json Run(const std::string& script) {
    std::istringstream in(script + "\ndump");
    std::ostringstream out;
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) session_->RunLine(line, ++n, out);
    nlohmann::json last;
    std::istringstream back(out.str());
    for (std::string line; std::getline(back, line);) {
      last = nlohmann::json::parse(line);
      EXPECT_FALSE(last.contains("error")) << line;
    }
    // Takes events from the last dump only, so a script leaves dumping to Run.
    for (const auto& e : last["events"]["analytics"]) events_.push_back(e["event"]);
    return last;
  }

  // The analytics events of the whole run so far (a dump holds those since
  // the last one).
  const std::vector<std::string>& events() const { return events_; }

  Engine& engine() { return *engine_; }

 private:
  static inline int next_ = 0;
  std::filesystem::path remote_;
  std::unique_ptr<Engine> engine_;
  // Declared after engine_ so that it is destroyed first: it was built on a reference to that
  // engine.
  std::unique_ptr<SimSession> session_;
  std::vector<std::string> events_;
};

}  // namespace sw::testing
