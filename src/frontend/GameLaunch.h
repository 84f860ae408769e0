#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "core/Engine.h"
#include "frontend/LaunchOptions.h"

namespace sw {

// The composition every front end starts from: the level file, the platform
// services the options ask for, and an engine whose scene factory builds the
// game scene from that content.

// The shipped level file.
std::filesystem::path DefaultLevelsFile();

// Loads the content and makes an engine that builds the game scene from it.
// On failure answers null and fills `errors` with one line per problem.
std::unique_ptr<Engine> MakeGameEngine(const LaunchOptions& o, std::shared_ptr<const GameContent>& content,
                                       std::vector<std::string>& errors, Services services = {});
// Same, on content already loaded. The services not given are made as the
// options ask: the settings file, the analytics queue and the cached tuning
// values in the data folder, the tuning file, the HTTP client.
std::unique_ptr<Engine> MakeGameEngineWith(const LaunchOptions& o, std::shared_ptr<const GameContent> content,
                                           std::vector<std::string>& errors, Services services = {});
// An engine on the services the platform gives and nothing read from a
// file (the web page keeps what it keeps itself): settings not given are
// kept in memory for the run, tuning values not given are the defaults, and
// without analytics no events are kept. `startLines` open the engine's log.
std::unique_ptr<Engine> MakeGameEngineFrom(const LaunchOptions& o, std::shared_ptr<const GameContent> content,
                                           Services services,
                                           const std::vector<std::string>& startLines = {});
// The publisher's addresses the options ask for: their own, else the
// build's default.
std::string RemoteUrl(const LaunchOptions& o);
std::string CollectorUrl(const LaunchOptions& o);

// Loads the level file named by the options (or the shipped one). The game
// reads each level when it is first played; tools that go through every
// level read and check them all at once.
std::shared_ptr<const GameContent> LoadContent(const LaunchOptions& o, std::vector<std::string>& errors,
                                               LevelReading reading = LevelReading::WhenFirstAsked);

}  // namespace sw
