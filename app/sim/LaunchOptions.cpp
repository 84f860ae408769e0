#include "app/sim/LaunchOptions.h"

#include <iostream>

#include "assembly/ContentLoader.h"
#include "assembly/SceneAssembly.h"
#include "core/JsonSettingsStore.h"
#include "core/NumberParse.h"

namespace sw {
namespace {}  // namespace

std::filesystem::path DefaultLevelsFile() {
  if (const char* env = std::getenv("SHELFWORD_LEVELS"); env && *env) return env;
  return std::filesystem::path(SW_CONTENT_DIR) / "levels.json";
}

bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value,
                     std::string& error) {
  if (i + 1 >= args.size()) {
    error = args[i] + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

bool ParseLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o,
                       std::string& error) {
  error.clear();
  const std::string& a = args[i];
  auto value = [&](std::string& v) { return TakeOptionValue(args, i, v, error); };
  std::string v;
  if (a == "--levels") {
    if (!value(v)) return false;
    o.levels = v;
  } else if (a == "--data-dir") {
    if (!value(v)) return false;
    o.dataDir = v;
  } else if (a == "--remote") {
    if (!value(v)) return false;
    o.remote = v;
  } else if (a == "--seed") {
    if (!value(v)) return false;
    if (!ParseNumber(v, o.seed)) error = "--seed expects a whole number, got '" + v + "'";
  } else if (a == "--dt") {
    if (!value(v)) return false;
    // Below a ten-thousandth of a second a frame count is no longer a useful
    // measure of game time; above the engine's longest frame step the step
    // would be cut anyway.
    float dt = 0;
    if (!ParseNumber(v, dt) || !(dt >= kMinFrameStep) || dt > Clock::kMaxFrameStep)
      error = "--dt expects seconds from 0.0001 to 0.333 (a third of a second), got '" + v + "'";
    else
      o.dt = dt;
  } else if (a == "--screen") {
    if (!value(v)) return false;
    const auto x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
        w < 64 || h < 64 || w > 16384 || h > 16384)
      error = "--screen expects WIDTHxHEIGHT in pixels (64 to 16384), got '" + v + "'";
    else {
      o.screenWidth = w;
      o.screenHeight = h;
    }
  } else {
    return false;
  }
  return error.empty();
}

std::shared_ptr<const GameContent> LoadContent(const LaunchOptions& o, std::vector<std::string>& errors) {
  auto loaded = std::make_shared<GameContent>();
  std::vector<ContentError> problems;
  const auto levels = o.levels.empty() ? DefaultLevelsFile() : o.levels;
  if (!LoadGameContent(levels, *loaded, problems)) {
    for (const auto& p : problems) errors.push_back(FormatContentError(p));
    if (errors.empty()) errors.push_back(levels.string() + ": cannot be loaded");
    return nullptr;
  }
  return loaded;
}

std::unique_ptr<Engine> MakeGameEngine(const LaunchOptions& o, std::shared_ptr<const GameContent>& content,
                                       std::vector<std::string>& errors, Services services) {
  content = LoadContent(o, errors);
  if (!content) return nullptr;
  return MakeGameEngineWith(o, content, errors, std::move(services));
}

std::unique_ptr<Engine> MakeGameEngineWith(const LaunchOptions& o, std::shared_ptr<const GameContent> loaded,
                                           std::vector<std::string>& /*errors*/, Services services) {
  // Problems found while the settings file is read go to the new engine's
  // log; later ones (a failed write) to whichever engine is running. The
  // player's progress is at stake, so they go to standard error as well.
  auto early = std::make_shared<std::vector<std::string>>();
  auto report = [early](const std::string& line) {
    std::cerr << "shelfword: " << line << "\n";
    if (Engine::Current())
      Engine::Current()->log().Line(line);
    else
      early->push_back(line);
  };
  if (!services.settings) {
    if (o.memorySettings) {
      services.settings = std::make_unique<MemorySettingsStore>();
    } else {
      const auto dir = o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir;
      services.settings = std::make_unique<JsonSettingsStore>(dir / "settings.json", report);
      if (!services.analytics)
        services.analytics = std::make_unique<AnalyticsService>(dir / "analytics.jsonl");
    }
  }
  if (!services.remote) {
    auto remote = std::make_unique<JsonRemoteValues>();
    // A tuning file that cannot be used leaves every default in force: the
    // game plays as without one, and the log says why.
    if (!o.remote.empty()) {
      std::string error;
      if (!remote->LoadFile(o.remote, error)) early->push_back("Remote values not used: " + error);
    }
    services.remote = std::move(remote);
  }

  EngineConfig config;
  config.seed = o.seed;
  config.screenWidth = o.screenWidth;
  config.screenHeight = o.screenHeight;
  auto engine = std::make_unique<Engine>(
      std::move(services), [loaded](Scene& scene) { BuildGameScene(scene, *loaded); }, config);
  for (const auto& n : *early) engine->log().Line(n);
  return engine;
}

}  // namespace sw
