// The collector in this process on a free port of 127.0.0.1, spoken to over
// HTTP as the game and a publisher would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Batch.h"
#include "Collector.h"
#include "TuneReport.h"

namespace sw::collector::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// Leaving out the moves drops the field from the JSON altogether instead of sending null. The time
// is the same for all events made here, so tests tell events apart by id.
json Event(const std::string& id, const std::string& event, int level,
           std::optional<int> moves = std::nullopt) {
  json e = {{"id", id}, {"time", 1767225600000}, {"event", event}, {"level", level}};
  if (moves) e["moves_left"] = *moves;
  return e;
}

// Gives each test a running collector with its own folder, database and remote values file. The
// server loop runs on a second thread while the test thread talks to it through the HTTP client.
class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one process.
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("sw-collector-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The unnamed stream is closed at the end of the statement, so the whole file is on disk
    // before the collector starts.
    std::ofstream(dir_ / "remote.json") << R"({"hint_price": 60, "move_counts_add": "0,0,2"})";
    CollectorOptions o;
    // Port 0 lets the system pick a free port; the client below asks the collector for the real
    // one, so it can be made only after Start.
    o.port = 0;
    o.db = dir_ / "events.db";
    o.remote = dir_ / "remote.json";
    // Four plays are enough for a verdict here, which the report test relies on: a level played
    // four times is judged and one played once is not.
    o.tune.minPlays = 4;
    std::string error;
    // If the start fails, the test body is skipped but TearDown still runs, with no thread to join
    // and no client made.
    ASSERT_TRUE(collector_.Start(o, error)) << error;
    thread_ = std::thread([this] { collector_.Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", collector_.port());
  }
  void TearDown() override {
    // Run has to be told to end before the join, which would otherwise wait for it forever.
    collector_.Stop();
    if (thread_.joinable()) thread_.join();
    fs::remove_all(dir_);
  }
  // The result is false when no answer came at all, so callers assert it before they read the
  // status or the body.
  httplib::Result Post(const std::string& body, const char* type = "application/json") {
    return client_->Post("/v1/events", body, type);
  }

  fs::path dir_;
  Collector collector_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

// The second sending uses the same ids and the same drop count, as a client does when it missed
// the first answer.
TEST_F(CollectorTest, ABatchSentTwiceIsStoredOnce) {
  const json batch = {{"device", "d1"},
                      {"dropped", 3},
                      {"events", {Event("d1-1", "level_started", 1), Event("d1-2", "level_failed", 1, 0)}}};
  auto r = Post(batch.dump());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 2}, {"repeated", 0}}));
  r = Post(batch.dump(), "text/plain;charset=UTF-8");  // a closing page's beacon
  ASSERT_TRUE(r);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 0}, {"repeated", 2}}));
  EXPECT_EQ(collector_.store().EventCount(), 2);
  // The drop count belongs to the batch as well: a repeat that added it again would give 6.
  EXPECT_EQ(collector_.store().DroppedTotal(), 3);
}

TEST_F(CollectorTest, ABadBatchIsRefusedWithAClearAnswerAndStoresNothing) {
  const json good = Event("d1-1", "level_started", 1);
  // The good event goes first, so the bad one is events[1] in the messages, and a collector that
  // stored events one by one would leave the good one behind for the final count to catch.
  auto with = [&](json event) { return json{{"device", "d1"}, {"events", {good, std::move(event)}}}.dump(); };
  json noId = good;
  noId.erase("id");
  json extra = good;
  // It gets an id of its own, so the extra field is the one thing wrong with it.
  extra["id"] = "d1-9";
  extra["coins"] = 5;
  json many = {{"device", "d1"}, {"events", json::array()}};
  // 501 events are one more than the limit of 500.
  for (int i = 0; i < 501; ++i)
    many["events"].push_back(Event("d1-" + std::to_string(i), "level_started", 1));
  struct Case {
    const char* name;
    std::string body;
    const char* type;
    int status;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"device\":", "application/json", 400, "not valid JSON"},
      {"a list", "[]", "application/json", 400, "must be a JSON object"},
      {"no device", json{{"events", json::array()}}.dump(), "application/json", 400, "\"device\""},
      {"device with a quote", json{{"device", "d'1"}, {"events", json::array()}}.dump(), "application/json",
       400, "\"device\" may hold only"},
      {"device too long", json{{"device", std::string(65, 'a')}, {"events", json::array()}}.dump(),
       "application/json", 400, "1 to 64"},
      {"negative drops", json{{"device", "d1"}, {"dropped", -1}, {"events", json::array()}}.dump(),
       "application/json", 400, "\"dropped\""},
      {"unknown field", json{{"device", "d1"}, {"events", json::array()}, {"sql", "1"}}.dump(),
       "application/json", 400, "unknown field \"sql\""},
      {"events not a list", json{{"device", "d1"}, {"events", "x"}}.dump(), "application/json", 400,
       "\"events\""},
      {"too many events", many.dump(), "application/json", 400, "at most 500 events"},
      {"event without id", with(noId), "application/json", 400, "events[1]: \"id\""},
      {"id with SQL", with(Event("x'); DROP TABLE events;--", "level_started", 1)), "application/json", 400,
       "events[1]: \"id\" may hold only"},
      {"unknown event", with(Event("d1-3", "level_won", 1)), "application/json", 400, "events[1]: \"event\""},
      {"level 0", with(Event("d1-3", "level_started", 0)), "application/json", 400, "events[1]: \"level\""},
      {"level as text", with(json{{"id", "d1-3"}, {"time", 1}, {"event", "level_started"}, {"level", "2"}}),
       "application/json", 400, "events[1]: \"level\""},
      {"time negative", with(json{{"id", "d1-3"}, {"time", -5}, {"event", "level_started"}, {"level", 2}}),
       "application/json", 400, "events[1]: \"time\""},
      {"moves as text",
       with(json{{"id", "d1-3"}, {"time", 1}, {"event", "level_failed"}, {"level", 2}, {"moves_left", "0"}}),
       "application/json", 400, "events[1]: \"moves_left\""},
      {"unknown event field", with(extra), "application/json", 400, "events[1]: unknown field \"coins\""},
      {"form", "device=d1", "application/x-www-form-urlencoded", 415, "application/json"},
      {"oversized", std::string(kMaxBatchBytes + 1, ' '), "application/json", 413, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Post(c.body, c.type);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // An empty text means that the status alone is checked, as for the oversized body.
    if (*c.error) {
      EXPECT_THAT(json::parse(r->body, nullptr, false).value("error", ""), HasSubstr(c.error));
    }
  }
  EXPECT_EQ(collector_.store().EventCount(), 0) << "a batch is taken whole or not at all";
}

// Covers the four answers a game can meet: the file with a tag, 304 while the tag still matches,
// 200 with a new tag after an edit, and 500 when the file is not valid JSON.
TEST_F(CollectorTest, TheRemoteValuesFileIsServedWithAnEtagThatFollowsItsContent) {
  auto first = client_->Get("/remote.json");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(json::parse(first->body)["hint_price"], 60);
  const std::string etag = first->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());
  auto same = client_->Get("/remote.json", {{"If-None-Match", etag}});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 304);
  EXPECT_TRUE(same->body.empty());

  // The file is replaced while the collector runs, so the test also shows that an edit is served
  // without a restart.
  std::ofstream(dir_ / "remote.json") << R"({"hint_price": 70})";
  // The old tag is sent on purpose: a collector that kept its first tag would answer 304 here.
  auto changed = client_->Get("/remote.json", {{"If-None-Match", etag}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), etag);

  std::ofstream(dir_ / "remote.json") << "{oops";
  auto broken = client_->Get("/remote.json");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->status, 500) << "a broken file is not handed to the games";
}

TEST_F(CollectorTest, TheReportCountsEachLevelAndSuggestsMovesWhereTheWinRateIsOff) {
  // Level 1: 4 wins of 4 with 5 to 7 moves left; level 2: 1 win of 5;
  // level 3: 3 of 4; level 4: 1 loss only.
  json events = json::array();
  // Numbers the ids; an id used twice would be taken as a repeat and missing from the counts.
  int n = 0;
  auto add = [&](const std::string& kind, int level, std::optional<int> moves = std::nullopt) {
    events.push_back(Event("d1-" + std::to_string(++n), kind, level, moves));
  };
  // The comma joins both calls into one loop body. The moves left add up to 24 over 4 wins, which
  // gives the mean of 6.
  for (int moves : {5, 6, 7, 6}) add("level_started", 1), add("level_completed", 1, moves);
  // One win in 5 plays is 20 %, so the level is hard and goes from the served 0 to 5.
  for (int i = 0; i < 5; ++i) add("level_started", 2), add(i == 0 ? "level_completed" : "level_failed", 2, 0);
  // Three wins in 4 plays are 75 %, close enough to the target for the served 2 to stay.
  for (int i = 0; i < 4; ++i) add("level_started", 3), add(i < 3 ? "level_completed" : "level_failed", 3, 1);
  add("level_started", 4), add("level_failed", 4, 0);
  auto r = Post(json{{"device", "d1"}, {"events", events}}.dump());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);

  auto page = client_->Get("/report.json");
  ASSERT_TRUE(page);
  const json report = json::parse(page->body);
  ASSERT_EQ(report["levels"].size(), 4u);
  const json& l1 = report["levels"][0];
  EXPECT_EQ(l1["started"], 4);
  EXPECT_EQ(l1["completed"], 4);
  EXPECT_EQ(l1["win_rate"], 1.0);
  EXPECT_EQ(l1["moves_left_mean"], 6.0);
  EXPECT_EQ(l1["moves_left_min"], 5);
  EXPECT_EQ(l1["moves_left_max"], 7);
  EXPECT_EQ(l1["verdict"], "easy");
  EXPECT_EQ(l1["suggested_add"], -3);
  EXPECT_EQ(report["levels"][1]["verdict"], "hard");
  EXPECT_EQ(report["levels"][1]["suggested_add"], 5);
  EXPECT_EQ(report["levels"][2]["verdict"], "on target");
  EXPECT_EQ(report["levels"][2]["suggested_add"], 2) << "the served addition stays";
  EXPECT_EQ(report["levels"][3]["verdict"], "too few plays");
  // The list has one entry per level in order. Level 4 has no served value and too few plays, so
  // it gets 0, and the hint price is carried over unchanged.
  EXPECT_EQ(report["suggested"], (json{{"hint_price", 60}, {"move_counts_add", "-3,5,2,0"}}));

  auto html = client_->Get("/report");
  ASSERT_TRUE(html);
  EXPECT_THAT(html->body, HasSubstr("report.json"));
}

// Checks the arithmetic without a server. The rows fit a target of 70 % and one move for every 10
// points away from it, with cuts limited so that the average winner keeps at least one move.
TEST(TuneReportTest, SuggestionsFollowTheWinRateAndKeepWinnersAMove) {
  struct Case {
    const char* name;
    int completed, failed;
    double movesLeftMean;  // over the wins
    int currentAdd;
    int suggested;
  };
  // For example, no wins are 70 points short, so -2 becomes 5, while 97 would become 104 and is
  // held at 99. With 3 moves to spare on average, a cut of 3 shrinks to 2, so 4 becomes 2.
  const std::vector<Case> cases = {
      {"on target", 7, 3, 2, 1, 1},
      {"just inside the tolerance", 11, 9, 2, 0, 0},    // 55 %
      {"hard", 2, 8, 0, 0, 5},                          // 20 %: 50 points short
      {"never won", 0, 10, 0, -2, 5},                   // +7 from -2
      {"easy with moves to spare", 10, 0, 9.5, 0, -3},  // 100 %: 30 points over
      {"easy but tight", 10, 0, 1.5, 0, 0},             // winners would run out
      {"easy, two spare", 10, 0, 3, 4, 2},
      {"clamped", 0, 10, 0, 97, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelCounts counts;
    counts.level = 1;
    counts.started = c.completed + c.failed;
    counts.completed = c.completed;
    counts.failed = c.failed;
    counts.winsWithMoves = c.completed;
    // The counts hold a sum, not a mean, so the mean is multiplied back by the number of wins;
    // with no wins the sum is 0.
    counts.movesLeftSum = c.movesLeftMean * c.completed;
    const auto report = MakeTuneReport({counts}, json{{"move_counts_add", std::to_string(c.currentAdd)}}, {});
    ASSERT_EQ(report.levels.size(), 1u);
    EXPECT_EQ(report.levels[0].suggestedAdd, c.suggested);
    EXPECT_EQ(report.suggested["move_counts_add"], std::to_string(c.suggested));
  }
  // No levels and no remote values at all must still give a readable report.
  const auto text = ReportText(MakeTuneReport({}, json::object(), {}));
  EXPECT_THAT(text, HasSubstr("0 events"));
}

}  // namespace
}  // namespace sw::collector::test
