#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/DailyLevel.h"

namespace sw {

// The shortest frame step --dt takes (the longest is Clock::kMaxFrameStep).
constexpr float kMinFrameStep = 1e-4f;

// Options every front end understands.
struct LaunchOptions {
  std::filesystem::path levels;   // empty: the shipped content/levels.json
  std::filesystem::path dataDir;  // empty: the user's data directory
  std::filesystem::path remote;   // empty: no remote values file, every default applies
  // The publisher's servers (empty: the build's defaults, SW_REMOTE_URL and
  // SW_COLLECTOR_URL, which are empty unless the build sets them). With a
  // URL the remote values file above is the default behind the fetched ones.
  std::string remoteUrl;
  std::string collectorUrl;
  // Neither fetches nor sends: values cached from the remote address still
  // apply, and events stay queued.
  bool offline = false;
  // Headless runs: wait this long for the remote values before the first
  // scene, and for the queued events to be sent before exiting.
  double waitRemoteSeconds = 0;
  double waitSentSeconds = 0;
  bool memorySettings = false;  // keep settings in memory only (throwaway runs)
  // A player-facing level number to start at: stored as the next level to
  // play, where the game keeps its progress. 0 keeps the stored one.
  int level = 0;
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  // The system's language tag ("de_DE.UTF-8", "es-ES"); empty is English.
  // The interface follows it unless the player chose a language.
  std::string language;
  // The player's local calendar day, which picks the daily puzzle (--date
  // YYYY-MM-DD); the front end reads its local date when none is given.
  std::optional<CalendarDate> date;
};

// An http:// or https:// address (a --remote that is not a file).
bool IsHttpUrl(const std::string& text);

// Takes the value after the option at args[i] (advancing i), or sets `error`.
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error);

// Parses one option at args[i] (advancing i past its value). Answers false
// with `error` set for a malformed value; answers false with `error` empty
// when the option is not one of these.
bool ParseLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o, std::string& error);

}  // namespace sw
