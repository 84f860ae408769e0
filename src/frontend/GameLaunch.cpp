#include "frontend/GameLaunch.h"

#include "assembly/SceneAssembly.h"
#include "content/ContentLoader.h"
#include "core/AnalyticsService.h"
#include "core/JsonSettingsStore.h"
#include "core/RemoteValues.h"

namespace sw {

std::filesystem::path DefaultLevelsFile() {
  if (const char* env = std::getenv("SHELFWORD_LEVELS"); env && *env) return env;
  return std::filesystem::path(SW_CONTENT_DIR) / "levels.json";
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
                                           std::vector<std::string>& errors, Services services) {
  // Problems found while the settings file is read go to the new engine's
  // log; later ones (a failed write) to whichever engine is running.
  auto early = std::make_shared<std::vector<std::string>>();
  auto report = [early](const std::string& line) {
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
    if (!o.remote.empty()) {
      std::string error;
      if (!remote->LoadFile(o.remote, error)) {
        errors.push_back(error);
        return nullptr;
      }
    }
    services.remote = std::move(remote);
  }

  EngineConfig config;
  config.seed = o.seed;
  config.screenWidth = o.screenWidth;
  config.screenHeight = o.screenHeight;
  config.systemLanguage = o.language;
  auto engine = std::make_unique<Engine>(
      std::move(services), [loaded](Scene& scene) { BuildGameScene(scene, *loaded); }, config);
  for (const auto& n : *early) engine->log().Line(n);
  return engine;
}

}  // namespace sw
