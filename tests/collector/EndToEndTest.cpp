// The publisher's loop with real processes on 127.0.0.1: the collector
// binary on a port of its choosing and simulated players (the simulator
// autoplaying a session) sending their events while the collector is killed
// and restarted; then the tuning report taking their play into new remote
// values that the next sessions fetch.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "EventStore.h"
#include "LiveReport.h"
#include "core/AppVersion.h"
#include "core/RemoteValues.h"
#include "support/LibraryJson.h"
#include "support/TestEnvironment.h"

extern char** environ;

namespace sw::collector::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sw::testing::ReadFileText;

const fs::path kBin = SW_BINARY_DIR;

// Starts a program with its standard output in `out`; answers its pid.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { StopCollector(SIGTERM); }

  // Starts the collector (on any free port the first time, on the same port
  // after) and waits until it listens.
  void StartCollector() {
    const fs::path log = dir_ / ("collector-" + std::to_string(++starts_) + ".log");
    collector_ = Spawn(
        {(kBin / "app/collector/shelfword-collector").string(), "serve", "--port", std::to_string(port_),
         "--db", (dir_ / "events.db").string(), "--remote", (dir_ / "remote.json").string()},
        log);
    ASSERT_GT(collector_.load(), 0);
    const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
    // Up to 30 s: a sanitizer build on a busy machine starts slowly.
    for (int i = 0; i < 3000; ++i) {
      std::smatch m;
      const std::string text = ReadFileText(log);
      if (std::regex_search(text, m, listening)) {
        port_ = std::stoi(m[1]);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the collector did not start: " << ReadFileText(log);
  }
  void StopCollector(int signal) {
    const pid_t pid = collector_.exchange(-1);
    if (pid <= 0) return;
    kill(pid, signal);
    Wait(pid);
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_.load()) + path;
  }

  // Runs every player's session at once and waits for them.
  void PlayRound(int players, int levels, double waitSent, double waitRemote = 0) {
    std::vector<pid_t> pids;
    for (int p = 0; p < players; ++p) {
      std::vector<std::string> args = {(kBin / "app/sim/shelfword-sim").string(),
                                       "autoplay",
                                       "--continue",
                                       "--count",
                                       std::to_string(levels),
                                       "--seed",
                                       std::to_string(p + 1),
                                       "--data-dir",
                                       Player(p).string(),
                                       "--collector",
                                       Url("/v1/events"),
                                       "--remote",
                                       Url("/remote.json"),
                                       "--wait-sent",
                                       std::to_string(waitSent)};
      if (waitRemote > 0) args.insert(args.end(), {"--wait-remote", std::to_string(waitRemote)});
      pids.push_back(Spawn(args, dir_ / ("player-" + std::to_string(p) + ".out")));
    }
    for (pid_t pid : pids) EXPECT_EQ(Wait(pid), 0);
  }
  fs::path Player(int p) const { return dir_ / ("player-" + std::to_string(p)); }
  std::vector<json> LocalEvents(int players) const {
    std::vector<json> events;
    for (int p = 0; p < players; ++p) {
      std::ifstream in(Player(p) / "analytics.jsonl");
      for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    }
    return events;
  }
  size_t Queued(int players) const {
    size_t n = 0;
    for (int p = 0; p < players; ++p)
      n += json::parse(ReadFileText(Player(p) / "analytics-queue.json"))["events"].size();
    return n;
  }

  sw::testing::TempDir temp_{"sw-e2e"};
  fs::path dir_ = temp_.path();
  // A helper thread restarts the collector while the players run.
  std::atomic<pid_t> collector_{-1};
  std::atomic<int> port_{0};
  std::atomic<int> starts_{0};
};

// Players of two variants play with their own move budgets, every event
// names the variant, the session, the build and the values, and the report
// sets the variants side by side.
TEST_F(EndToEnd, EachVariantIsPlayedWithItsOwnValuesAndReportedApart) {
  std::ofstream(dir_ / "remote.json") << R"({"move_counts_add": "0,0,0", "variants": [
    {"name": "more", "share": 1, "values": {"move_counts_add": "0,3,3"}},
    {"name": "fewer", "share": 1, "values": {"move_counts_add": "0,-1,-1"}}]})";
  const int players = 6;
  // Devices made once at random could all fall into one variant: these
  // installs already hold ids, three of each.
  const json variants = json::parse(ReadFileText(dir_ / "remote.json"))["variants"];
  int taken[2] = {0, 0};
  for (int n = 0, p = 0; p < players && n < 1000; ++n) {
    const std::string device = "e2e" + std::to_string(n);
    const int v = VariantOfDevice(sw::testing::FromLibrary(variants), device);
    if (v < 0 || taken[v] == players / 2) continue;
    ++taken[v];
    fs::create_directories(Player(p));
    std::ofstream(Player(p++) / "analytics-queue.json")
        << json{{"device", device}, {"next", 1}, {"dropped", 0}, {"events", json::array()}}.dump();
  }
  ASSERT_EQ(taken[0] + taken[1], players);
  StartCollector();
  PlayRound(players, 3, 10, 5);
  StopCollector(SIGTERM);
  std::map<std::string, std::set<int>> additions;  // variant: the move_add its plays carried
  std::set<std::string> sessions;
  for (const auto& e : LocalEvents(players)) {
    ASSERT_TRUE(e.contains("variant")) << e.dump();
    EXPECT_EQ(e["app"], kAppVersion);
    EXPECT_TRUE(e["values"].get<std::string>().starts_with("\"")) << "the served ETag: " << e.dump();
    sessions.insert(e["session"].get<std::string>());
    if (e.contains("move_add") && e["level"] == 2) additions[e["variant"]].insert(e["move_add"].get<int>());
  }
  EXPECT_EQ(sessions.size(), static_cast<size_t>(players));
  ASSERT_EQ(additions.size(), 2u);
  EXPECT_EQ(additions["more"], std::set<int>{3});
  EXPECT_EQ(additions["fewer"], std::set<int>{-1});

  EventStore store;
  std::string error;
  ASSERT_TRUE(store.Open(dir_ / "events.db", error)) << error;
  LiveReport report;
  ASSERT_TRUE(ReadLiveReport(store, 60, report, error)) << error;
  ASSERT_EQ(report.variants.size(), 2u);
  EXPECT_EQ(report.variants[0].players, players / 2);
  EXPECT_EQ(report.variants[1].players, players / 2);
  EXPECT_EQ(report.funnel[1], players);
}

TEST_F(EndToEnd, EveryEventIsStoredExactlyOnceThoughTheCollectorIsKilledAndRestarted) {
  std::ofstream(dir_ / "remote.json") << R"({"move_counts_add": "0,0,-4,-4,-4"})";
  const int players = 4;
  StartCollector();
  PlayRound(players, 4, 5);
  // Killed while the players send: some batches die in flight.
  std::thread killer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    StopCollector(SIGKILL);
  });
  PlayRound(players, 6, 0.5);
  killer.join();
  // A whole round offline: the events wait in the players' queues.
  PlayRound(players, 4, 0.3);
  EXPECT_GT(Queued(players), 0u) << "offline play keeps its events queued";
  StartCollector();
  std::thread killer2([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    StopCollector(SIGKILL);
    StartCollector();
  });
  PlayRound(players, 6, 5);
  killer2.join();
  // Whatever is still queued goes out with the players' next session.
  PlayRound(players, 1, 20);
  EXPECT_EQ(Queued(players), 0u);
  StopCollector(SIGTERM);

  const auto local = LocalEvents(players);
  std::set<std::string> played;
  for (const auto& e : local) played.insert(e["id"].get<std::string>());
  ASSERT_EQ(played.size(), local.size()) << "every event has an id of its own";
  EXPECT_GT(local.size(), 80u);
  RecordProperty("events", static_cast<int>(local.size()));

  EventStore store;
  std::string error;
  ASSERT_TRUE(store.Open(dir_ / "events.db", error)) << error;
  const auto stored = store.Ids();
  EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), played);
  EXPECT_EQ(stored.size(), played.size());
  EXPECT_EQ(store.DroppedTotal(), 0);
  int completed = 0, failed = 0;
  for (const auto& l : store.Levels(1000000, error)) completed += l.completed, failed += l.failed;
  EXPECT_GT(completed, 0);
  EXPECT_GT(failed, 0);
}

TEST_F(EndToEnd, TheTuningReportTurnsRealPlayIntoValuesTheNextSessionsPlayWith) {
  // Levels 3 to 5 with four moves fewer than authored: level 5 is then lost
  // every time.
  std::ofstream(dir_ / "remote.json") << R"({"hint_price": 90, "move_counts_add": "0,0,-4,-4,-4"})";
  const int players = 4;
  StartCollector();
  PlayRound(players, 8, 20, 5);
  const auto before = [&] {
    EventStore store;
    std::string error;
    store.Open(dir_ / "events.db", error);
    // Each level's events together, whatever budget they carried.
    std::vector<LevelCounts> levels;
    for (const LevelCounts& c : store.Levels(1000000, error)) {
      if (levels.empty() || levels.back().level != c.level) {
        LevelCounts first;
        first.level = c.level;
        levels.push_back(first);
      }
      levels.back().completed += c.completed;
      levels.back().failed += c.failed;
    }
    return levels;
  }();
  ASSERT_EQ(before.size(), 5u);
  EXPECT_EQ(before[4].completed, 0);
  EXPECT_GT(before[4].failed, 0);

  const fs::path report = dir_ / "tune.out";
  const pid_t tune =
      Spawn({(kBin / "app/collector/shelfword-collector").string(), "tune", "--db",
             (dir_ / "events.db").string(), "--remote", (dir_ / "remote.json").string(), "--min-plays", "3"},
            report);
  ASSERT_EQ(Wait(tune), 0) << ReadFileText(report);
  const std::string text = ReadFileText(report);
  EXPECT_THAT(text, ::testing::HasSubstr("win rate"));
  const json suggested = json::parse(ReadFileText(dir_ / "remote.json"));
  EXPECT_EQ(suggested["hint_price"], 90) << "the other values stay as served";
  std::vector<int> adds;
  std::stringstream list(suggested["move_counts_add"].get<std::string>());
  for (std::string piece; std::getline(list, piece, ',');) adds.push_back(std::stoi(piece));
  ASSERT_EQ(adds.size(), 5u) << text;
  EXPECT_GT(adds[4], -4) << "the lost level gets moves back\n" << text;
  EXPECT_LE(adds[0], 0) << "a level always won with moves to spare gets none more\n" << text;

  // The collector serves the new file at once; the players' next sessions
  // fetch it before they start, go on at level 5 and win it.
  for (int p = 0; p < players; ++p) fs::remove(Player(p) / "analytics.jsonl");
  PlayRound(players, 3, 20, 5);
  int won5 = 0;
  for (const auto& e : LocalEvents(players))
    if (e["event"] == "level_completed" && e["level"] == 5) ++won5;
  EXPECT_EQ(won5, players) << ReadFileText(Player(0) / "analytics.jsonl");
}

}  // namespace
}  // namespace sw::collector::test
