#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>


namespace sw {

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
  // The system's language tag ("de_DE.UTF-8", "es-ES"); empty is English.
  // The interface follows it unless the player chose a language.
  std::string language;
};

// Takes the value after the option at args[i] (advancing i), or sets `error`.
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error);

// Parses one option at args[i] (advancing i past its value). Answers false
// with `error` set for a malformed value; answers false with `error` empty
// when the option is not one of these.
bool ParseLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o, std::string& error);

}  // namespace sw
