/*
 * Builds a throwaway engine to count the levels, then a new engine with its own memory settings
 * for each level number, and stops at the first one that fails.
 */
#include "support/ShippedLevels.h"

#include <memory>
#include <vector>

#include "core/Engine.h"
#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"

namespace sw {

std::string ForEachShippedLevel(int frames, const std::function<void(int level, Engine& engine)>& visit) {
  LaunchOptions options;
  options.memorySettings = true;
  std::shared_ptr<const GameContent> content;
  std::vector<std::string> errors;
  // The probe engine dies with the lambda, while `content` outlives it. Either one missing counts
  // as 0 levels.
  const int levels = [&] {
    auto probe = MakeGameEngine(options, content, errors);
    return probe && content ? static_cast<int>(content->LevelCount()) : 0;
  }();
  if (levels <= 0)
    return "the shipped levels do not load: " + (errors.empty() ? "no levels" : errors.front());
  for (int level = 1; level <= levels; ++level) {
    auto settings = std::make_unique<MemorySettingsStore>();
    settings->SetInt("clvl", level);
    Services services;
    services.settings = std::move(settings);
    auto engine = MakeGameEngineWith(options, content, errors, std::move(services));
    if (!engine)
      return "level " + std::to_string(level) + ": the game does not start" +
             (errors.empty() ? "" : ": " + errors.front());
    for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60, {});
    // The engine is destroyed at the end of this pass, so `visit` must not keep the reference.
    visit(level, *engine);
  }
  return {};
}

}  // namespace sw
