// The tune command on files on disk: the events database, the remote values
// file it reads and writes, and the shipped level file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "EventStore.h"
#include "LevelFacts.h"
#include "support/TestEnvironment.h"

namespace sw::collector::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

const fs::path kCollector = fs::path(SW_BINARY_DIR) / "app/collector/shelfword-collector";

class TuneCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(store_.Open(dir_ / "events.db", error)) << error;
  }

  // Runs the collector binary; answers its exit status, its output in `out`.
  int Run(const std::string& args, std::string& out) {
    const fs::path log = dir_ / "out.txt";
    const int status =
        std::system((kCollector.string() + " " + args + " >" + log.string() + " 2>&1").c_str());
    out = sw::testing::ReadFileText(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Tune(std::string& out) {
    return Run("tune --db " + (dir_ / "events.db").string() + " --remote " + (dir_ / "remote.json").string(),
               out);
  }
  // `plays` finished plays of a level, `wins` of them won, with an addition.
  void Play(int level, int plays, int wins, std::optional<int> addition, int movesLeft = 0) {
    Batch batch;
    batch.device = "d";
    for (int i = 0; i < plays; ++i) {
      QueuedEvent e;
      e.id = "d-" + std::to_string(++next_);
      e.timeMs = 1767225600000;
      e.event = {i < wins ? AnalyticsEventType::LevelCompleted : AnalyticsEventType::LevelFailed, level};
      e.movesLeft = i < wins ? movesLeft : 0;
      if (addition) e.budget = MoveBudget{*addition, 10 + *addition};
      batch.events.push_back(e);
    }
    StoreResult result;
    std::string error;
    ASSERT_TRUE(store_.Store(batch, 0, result, error)) << error;
  }
  std::string Additions() {
    return json::parse(sw::testing::ReadFileText(dir_ / "remote.json"))["move_counts_add"];
  }

  sw::testing::TempDir temp_{"sw-tune"};
  fs::path dir_ = temp_.path();
  EventStore store_;
  int next_ = 0;
};

TEST_F(TuneCommand, AForgedLevelNeitherGrowsTheFileNorStopsTheGamesTakingIt) {
  Play(1000000, 10, 0, 0);
  Play(61, 10, 0, 0);  // one past the shipped file's 60 levels
  Play(3, 10, 0, 0);
  std::string out;
  ASSERT_EQ(Tune(out), 0) << out;
  EXPECT_THAT(out, ::testing::Not(HasSubstr("1000000")));
  EXPECT_EQ(Additions(), "0,0,2") << out;
  EXPECT_LT(fs::file_size(dir_ / "remote.json"), 100u);
}

TEST_F(TuneCommand, ASecondRunOnTheSamePlaysWritesTheSameFile) {
  // Level 2 won every time with moves to spare, level 3 never, level 1
  // (the tutorial) always; all with the values first served.
  std::ofstream(dir_ / "remote.json") << R"({"hint_price": 90, "move_counts_add": "-2,0,0"})";
  Play(1, 10, 10, -2, 5);
  Play(2, 10, 10, 0, 8);
  Play(3, 10, 0, 0);
  std::string out;
  ASSERT_EQ(Tune(out), 0) << out;
  const std::string first = sw::testing::ReadFileText(dir_ / "remote.json");
  EXPECT_EQ(Additions(), "-2,-2,2") << "steps of at most two moves; the tutorial as served\n" << out;
  EXPECT_EQ(json::parse(first)["hint_price"], 90);
  for (int run = 0; run < 3; ++run) {
    ASSERT_EQ(Tune(out), 0) << out;
    EXPECT_EQ(sw::testing::ReadFileText(dir_ / "remote.json"), first) << "run " << run + 2 << "\n" << out;
  }
  // Plays with the new values move it on from there.
  Play(3, 10, 1, 2);
  ASSERT_EQ(Tune(out), 0) << out;
  EXPECT_EQ(Additions(), "-2,-2,4") << out;
}

TEST_F(TuneCommand, AnAdditionNeverLeavesALevelFewerMovesThanItsWordsNeed) {
  // Level 2 of the shipped file: its budget less the fewest words it needs.
  std::ofstream(dir_ / "remote.json") << R"({"move_counts_add": "0,-30"})";
  Play(2, 10, 10, -30, 9);
  std::string out;
  ASSERT_EQ(Tune(out), 0) << out;
  std::vector<LevelFacts> levels;
  std::string error;
  ASSERT_TRUE(LoadLevelFacts(DefaultLevelFile(), levels, error)) << error;
  const int floor = levels[1].fewestWords - levels[1].authoredMoves;
  ASSERT_GT(floor, -30);
  EXPECT_EQ(Additions(), "0," + std::to_string(floor)) << out;
  EXPECT_THAT(out, HasSubstr("easy"));
}

TEST_F(TuneCommand, AMissingRemoteFileIsMadeAndHelpIsAnAnswer) {
  Play(2, 10, 10, 0, 8);
  std::string out;
  ASSERT_EQ(Tune(out), 0) << out;
  EXPECT_TRUE(fs::exists(dir_ / "remote.json"));
  for (const char* args : {"--help", "-h", "tune --help", "tune -h", "serve --help"}) {
    EXPECT_EQ(Run(args, out), 0) << args;
    EXPECT_THAT(out, HasSubstr("usage: shelfword-collector")) << args;
  }
  EXPECT_EQ(
      Run("tune --levels " + (dir_ / "none.json").string() + " --db " + (dir_ / "events.db").string(), out),
      1);
  EXPECT_THAT(out, HasSubstr("none.json"));
}

}  // namespace
}  // namespace sw::collector::test
