#pragma once

// What the fuzz targets share: a small level file (fuzz/levels.json: the
// tutorial and one plain level, so a scene builds fast enough for thousands
// of inputs a minute), loaded once per process, and a fresh game engine on
// it for each input.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"

namespace sw::fuzz {

inline std::shared_ptr<const GameContent> FuzzContent() {
  static const std::shared_ptr<const GameContent> content = [] {
    LaunchOptions o;
    o.levels = SW_FUZZ_LEVELS;
    std::vector<std::string> errors;
    auto loaded = LoadContent(o, errors);
    if (!loaded) {
      for (const auto& e : errors) std::cerr << e << "\n";
      std::abort();
    }
    return loaded;
  }();
  return content;
}

// A game on the shipped levels with these services (settings in memory
// unless given).
inline std::unique_ptr<Engine> MakeGame(Services services, uint64_t seed = 1) {
  LaunchOptions o;
  o.memorySettings = true;
  o.seed = seed;
  std::vector<std::string> errors;
  auto engine = MakeGameEngineWith(o, FuzzContent(), errors, std::move(services));
  if (!engine) std::abort();
  return engine;
}

}  // namespace sw::fuzz
