#include "core/AudioSystem.h"
#include "core/HapticDevice.h"
#include "core/Log.h"
#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/SimSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/LaunchOptions.h"

namespace sw {
namespace {

using nlohmann::json;

// A game on the shipped content with settings in memory, driven by
// simulator scripts.
struct SimGame {
  std::shared_ptr<const GameContent> content;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SimSession> session;

  explicit SimGame(uint64_t seed = 1, std::unique_ptr<SettingsStore> settings = nullptr) {
    LaunchOptions o;
    o.memorySettings = true;
    o.seed = seed;
    Services services;
    services.settings = settings ? std::move(settings) : std::make_unique<MemorySettingsStore>();
    std::vector<std::string> errors;
    engine = MakeGameEngine(o, content, errors, std::move(services));
    EXPECT_TRUE(errors.empty()) << errors.front();
    session = std::make_unique<SimSession>(*engine, o.dt);
  }

  // Runs a script and answers every output line as JSON.
  std::vector<json> Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      if (!session->RunLine(line, ++n, out)) break;
    std::vector<json> lines;
    std::istringstream back(out.str());
    while (std::getline(back, line)) lines.push_back(json::parse(line));
    return lines;
  }
  json Dump() { return Run("dump").back(); }
};

// A dump lists what happened since the last one, also once the bounded
// records have dropped their oldest entries: what they still hold of it,
// and nothing from before.
TEST(SimSession, ADumpListsTheNewEntriesOfTheBoundedRecords) {
  SimGame game;
  game.Dump();
  HapticDevice& haptics = game.engine->haptics();
  AudioSystem& audio = game.engine->audio();
  Log& log = game.engine->log();
  log.keepAtMost = 4096;
  const size_t counts[] = {3, 1000, 3 * HapticDevice::kKeepAtMost, 2, 4 * AudioSystem::kKeepAtMost + 1, 2};
  int round = 0;
  for (size_t count : counts) {
    SCOPED_TRACE(++round);
    const std::string name = "round " + std::to_string(round);
    const HapticStrength strength = round % 2 ? HapticStrength::Heavy : HapticStrength::Light;
    for (size_t i = 0; i < count; ++i) {
      haptics.Pulse(strength);
      audio.Record({name, 1, 1, 0});
      log.Line(name);
    }
    const json events = game.Dump()["events"];
    EXPECT_EQ(events["haptics"], json(std::vector<std::string>(std::min(count, haptics.pulses().size()),
                                                               HapticStrengthName(strength))));
    EXPECT_EQ(events["sounds"], json(std::vector<std::string>(std::min(count, audio.played.size()), name)));
    EXPECT_EQ(events["log"], json(std::vector<std::string>(std::min(count, log.lines().size()), name)));
  }
}

TEST(SimSession, PlaysTheTutorialToTheSuccessPanel) {
  SimGame game;
  // Two ONIONs stand on each shelf: two words clear the tutorial.
  const std::string word = "key ONI\nkey ON\nenter\n";
  auto out = game.Run("seconds 2\n" + word + "seconds 2\n" + word + "seconds 1.5\ndump\n");
  for (const json& line : out) {
    EXPECT_FALSE(line.contains("error")) << line.dump();
  }
  const json& d = out.back();
  EXPECT_EQ(d["level"], 1);
  EXPECT_EQ(d["gameState"], "LevelCompleted");
  EXPECT_TRUE(d["panels"]["success"]);
  EXPECT_FALSE(d["panels"]["game"]);
  EXPECT_EQ(d["progress"], 1.0);
  EXPECT_EQ(d["moveCount"], 2);
  EXPECT_EQ(d["movesLeft"], "3");
  const auto& sounds = d["events"]["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "word_sent"), sounds.end());
  EXPECT_EQ(sounds.back(), "success");  // the panel sounds as it appears
  ASSERT_FALSE(d["events"]["analytics"].empty());
  EXPECT_EQ(d["events"]["analytics"][0]["event"], "level_started");

  // The success button stores the next level before it starts it.
  out = game.Run("ui SuccessBtClick\nseconds 0.5\ndump\n");
  const json& next = out.back();
  EXPECT_EQ(next["level"], 2);
  EXPECT_EQ(next["settings"]["clvl"], 2);
  EXPECT_TRUE(next["panels"]["game"]);
  EXPECT_EQ(next["levelText"], "Lv 2");
}

TEST(SimSession, TypingShowsOnTheScreenAndDeleteTakesItBack) {
  SimGame game;
  auto out = game.Run("seconds 2\nkey ONI\nframes 1\ndump\ndelete\nframes 1\ndump\n");
  const json& typed = out[3];
  EXPECT_EQ(typed["typed"], "ONI");
  EXPECT_NE(typed["screen"]["text"].get<std::string>().find("ONI"), std::string::npos);
  const json& deleted = out.back();
  EXPECT_EQ(deleted["typed"], "");
  EXPECT_EQ(deleted["paper"], "ONI");  // the paper keeps deleted letters
}

TEST(SimSession, BadCommandsNameTheirLineAndTheRunGoesOn) {
  SimGame game;
  const auto out = game.Run("frames\nfly away\ntap 10\nkey ZZZ\nui NoSuchHandler\npress Q\nframes 2\n");
  ASSERT_EQ(out.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(out[i].contains("error")) << out[i].dump();
    EXPECT_EQ(out[i]["line"], i + 1);
  }
  EXPECT_EQ(out[6]["ok"], "frames");
}

// Lines a player's tools could send by mistake: each answers one error line
// that is valid JSON, names the line, and the run goes on.
TEST(SimSession, MalformedInputGetsAnErrorLineAndTheRunGoesOn) {
  struct Case {
    std::string line;
    std::string error;  // part of the message
  };
  const std::vector<Case> cases = {
      {"foo\xff", "byte 0xFF at position 4"},
      {"key \xc3\x28", "byte 0xC3 at position 5"},
      {"tap 1 \xed\xa0\x80", "not UTF-8"},  // a surrogate
      {"quit now", "quit takes no arguments"},
      {"dump extra", "dump takes no arguments"},
      {"hash 1", "hash takes no arguments"},
      {"enter now", "enter takes no arguments"},
      {"seconds 1e39", "from 0 to 100000"},
      {"frames 10000001", "from 0 to 10000000"},
      {"tap nan 5", "tap expects X Y"},
      {"tap 5 inf", "tap expects X Y"},
      {"hold 5 5 0", "hold expects"},
      // Every command takes its own number of words; another number is malformed.
      {"delete now", "delete takes no arguments"},
      {"frames 1 2", "unknown or malformed command"},
      {"seconds", "unknown or malformed command"},
      {"tap 1 2 3", "unknown or malformed command"},
      {"hold 1 2", "unknown or malformed command"},
      {"swipe 1 2 3 4", "unknown or malformed command"},
      {"key", "unknown or malformed command"},
      {"key A B", "unknown or malformed command"},
      {"press", "unknown or malformed command"},
      {"type", "unknown or malformed command"},
      {"ui", "unknown or malformed command"},
      {"ui A 1 2", "unknown or malformed command"},
      {"autoplay now", "unknown or malformed command"},
      {"screen 100", "unknown or malformed command"},
  };
  SimGame game;
  for (const Case& c : cases) {
    const auto out = game.Run(c.line + "\nframes 1\n");
    ASSERT_EQ(out.size(), 2u) << c.line;
    ASSERT_TRUE(out[0].contains("error")) << out[0].dump();
    EXPECT_NE(out[0]["error"].get<std::string>().find(c.error), std::string::npos) << out[0].dump();
    EXPECT_EQ(out[1]["ok"], "frames") << c.line;
  }
}

TEST(SimSession, EchoesOfHugeCommandsAreCut) {
  SimGame game;
  const std::string name(50'000'000, 'A');
  for (const std::string& line : {"key " + name, "ui " + name, "ui HintClick " + name, name}) {
    std::ostringstream out;
    game.session->RunLine(line, 1, out);
    EXPECT_LT(out.str().size(), 1000u);
    const json j = json::parse(out.str());
    EXPECT_TRUE(j.contains("error")) << j.dump();
    EXPECT_NE(j["command"].get<std::string>().find("(50000"), std::string::npos) << j.dump();
  }
}

// The smallest positive float is inside the range of seconds.
TEST(SimSession, TinySecondsAreInRange) {
  SimGame game;
  const auto out = game.Run("seconds 1e-45\nseconds 1e-50\n");
  EXPECT_EQ(out[0]["ok"], "seconds") << out[0].dump();
  EXPECT_EQ(out[1]["ok"], "seconds") << out[1].dump();
  EXPECT_EQ(out[1]["frame"], 0);  // far less than a frame step runs none
}

// One command runs a bounded number of frames, whatever the step.
TEST(SimSession, FramesOneCommandMayAskForAreBounded) {
  LaunchOptions o;
  o.memorySettings = true;
  std::shared_ptr<const GameContent> content;
  std::vector<std::string> errors;
  auto engine = MakeGameEngine(o, content, errors);
  ASSERT_TRUE(engine);
  SimSession session(*engine, kMinFrameStep);
  std::ostringstream out;
  session.RunLine("seconds 100000", 1, out);
  const json j = json::parse(out.str());
  ASSERT_TRUE(j.contains("error")) << j.dump();
  EXPECT_NE(j["error"].get<std::string>().find("at most 10000000 frames"), std::string::npos);
  EXPECT_EQ(engine->clock().frameCount, 0u);
}

TEST(SimSession, StepOptionIsBounded) {
  for (const char* dt : {"1e-30", "0", "-1", "0.00009", "0.5", "1", "nan", "1e400"}) {
    LaunchOptions o;
    std::vector<std::string> args = {"--dt", dt};
    size_t i = 0;
    std::string error;
    EXPECT_FALSE(ParseLaunchOption(args, i, o, error)) << dt;
    EXPECT_NE(error.find("--dt expects seconds from 0.0001"), std::string::npos) << error;
  }
  for (const char* dt : {"0.0001", "0.016666668", "0.333"}) {
    LaunchOptions o;
    std::vector<std::string> args = {"--dt", dt};
    size_t i = 0;
    std::string error;
    EXPECT_TRUE(ParseLaunchOption(args, i, o, error)) << dt << ": " << error;
  }
}

// A remote file that is not what the game expects leaves every default in
// force; the game starts and the log says why, in one line.
TEST(SimSession, UnusableRemoteFileKeepsTheDefaults) {
  const auto file = std::filesystem::temp_directory_path() / ("sw-remote-" + std::to_string(::getpid()));
  for (const char* text : {R"({"hint_price": 1e400, "move_enabled": false})", "1e400", "{"}) {
    SCOPED_TRACE(text);
    std::ofstream(file) << text;
    LaunchOptions o;
    o.memorySettings = true;
    o.remote = file;
    std::shared_ptr<const GameContent> content;
    std::vector<std::string> errors;
    auto engine = MakeGameEngine(o, content, errors);
    ASSERT_TRUE(engine);
    SimSession session(*engine, o.dt);
    std::ostringstream out;
    session.RunLine("dump", 1, out);
    const json d = json::parse(out.str());
    size_t lines = 0;
    for (const auto& line : d["events"]["log"])
      if (line.get<std::string>().starts_with("Remote values not used: " + file.string())) ++lines;
    EXPECT_EQ(lines, 1u) << d["events"]["log"].dump();
    EXPECT_TRUE(d["movesShown"]);  // move_enabled keeps its default
  }
  std::filesystem::remove(file);
}

TEST(SimSession, ControlsAnswerOnlyWhileShown) {
  SimGame game;
  auto out =
      game.Run("seconds 1\nui SuccessBtClick\nui SettingsBtClick\ndump\nui SettingsToggleClick 0\ndump\n");
  EXPECT_TRUE(out[1].contains("error"));  // the success panel is hidden
  EXPECT_TRUE(out[3]["panels"]["settings"]);
  EXPECT_EQ(out.back()["settings"]["s_sound"], 0);
}

TEST(SimSession, SameScriptAndSeedGiveIdenticalDumps) {
  const std::string word = "key ONI\nkey ON\nenter\nseconds 2.5\n";
  const std::string script = "seconds 2\n" + word + word + "ui SuccessBtClick\nseconds 3\ndump\n";
  // One game at a time: the game's managers are reached through their static Instance.
  auto run = [&] { return SimGame(7).Run(script).back().dump(); };
  const std::string first = run();
  EXPECT_EQ(first, run());
  EXPECT_NE(first.find("\"level\":2"), std::string::npos);
}

}  // namespace
}  // namespace sw
