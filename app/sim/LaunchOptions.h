#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assembly/GameContent.h"
#include "core/Engine.h"

namespace sw {

// The shortest frame step --dt takes (the longest is Clock::kMaxFrameStep).
constexpr float kMinFrameStep = 1e-4f;

// Options every front end understands.
struct LaunchOptions {
  std::filesystem::path levels;   // empty: the shipped content/levels.json
  std::filesystem::path dataDir;  // empty: the user's data directory
  std::filesystem::path remote;   // empty: no remote values, every default applies
  bool memorySettings = false;    // keep settings in memory only (throwaway runs)
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// Takes the value after the option at args[i] (advancing i), or sets `error`.
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error);

// Parses one option at args[i] (advancing i past its value). Answers false
// with `error` set for a malformed value; answers false with `error` empty
// when the option is not one of these.
bool ParseLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o, std::string& error);

// The shipped level file.
std::filesystem::path DefaultLevelsFile();

// Loads the content and makes an engine that builds the game scene from it.
// On failure answers null and fills `errors` with one line per problem.
std::unique_ptr<Engine> MakeGameEngine(const LaunchOptions& o, std::shared_ptr<const GameContent>& content,
                                       std::vector<std::string>& errors, Services services = {});
// Same, on content already loaded.
std::unique_ptr<Engine> MakeGameEngineWith(const LaunchOptions& o, std::shared_ptr<const GameContent> content,
                                           std::vector<std::string>& errors, Services services = {});
// Loads the level file named by the options (or the shipped one).
std::shared_ptr<const GameContent> LoadContent(const LaunchOptions& o, std::vector<std::string>& errors);

}  // namespace sw
