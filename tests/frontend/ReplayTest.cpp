// The replay of tests/replay/taps.txt ends in the state hash held in
// tests/replay/taps.hash. The desktop front end (tests/desktop) and the web
// build (tests/web/browser-test.mjs) check the same hash, so a replay
// recorded on one front end plays identically on the others.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"

namespace sw {
namespace {

using nlohmann::json;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the script on a fresh profile: every output line, and the final dump.
std::vector<json> Replay(const std::string& script, uint64_t seed, json& finalDump) {
  LaunchOptions o;
  o.memorySettings = true;
  o.seed = seed;
  o.screenWidth = 720;
  o.screenHeight = 1280;
  std::shared_ptr<const GameContent> content;
  std::vector<std::string> errors;
  auto engine = MakeGameEngine(o, content, errors);
  EXPECT_TRUE(engine) << (errors.empty() ? "" : errors.front());
  if (!engine) return {};
  SimSession session(*engine, o.dt);
  std::istringstream in(script + "dump\n");
  std::ostringstream out;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) session.RunLine(line, n, out);
  std::vector<json> lines;
  std::istringstream back(out.str());
  while (std::getline(back, line)) lines.push_back(json::parse(line));
  finalDump = lines.back();
  lines.pop_back();
  return lines;
}

TEST(Replay, TapScriptEndsInTheHeldHash) {
  const std::string script = ReadFile(std::string(SW_SOURCE_DIR) + "/tests/replay/taps.txt");
  std::string held = ReadFile(std::string(SW_SOURCE_DIR) + "/tests/replay/taps.hash");
  held = held.substr(0, held.find('\n'));
  ASSERT_EQ(held.size(), 16u);
  json dump;
  const auto lines = Replay(script, 1, dump);
  ASSERT_FALSE(lines.empty());
  for (const json& l : lines) EXPECT_FALSE(l.contains("error")) << l.dump();
  EXPECT_EQ(lines.back()["hash"], held);
  EXPECT_EQ(dump["hash"], held);
  // The taps played what the script says: the tutorial and three words of level 2.
  EXPECT_EQ(dump["level"], 2);
  EXPECT_EQ(dump["moveCount"], 3);
  EXPECT_EQ(dump["settings"]["clvl"], 2);

  // Another seed places the keys elsewhere, so the same taps play another game.
  json other;
  Replay(script, 2, other);
  EXPECT_NE(other["hash"], held);
}

}  // namespace
}  // namespace sw
