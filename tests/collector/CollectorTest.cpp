// The collector in this process on a free port of 127.0.0.1, spoken to over
// HTTP as the game and a publisher would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Batch.h"
#include "Collector.h"
#include "LevelFacts.h"
#include "TuneReport.h"
#include "support/TestEnvironment.h"

namespace sw::collector::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// Builds one event as the game would send it, leaving out the optional fields that are not given.
// All events carry the same time, so in these tests newer plays are simply those later in the
// batch.
json Event(const std::string& id, const std::string& event, int level,
           std::optional<int> moves = std::nullopt, std::optional<int> addition = std::nullopt) {
  json e = {{"id", id}, {"time", 1767225600000}, {"event", event}, {"level", level}};
  if (moves) e["moves_left"] = *moves;
  // Both fields are set under the one `if`, because the collector refuses an addition without its
  // budget. The 6 is the move count in WriteLevelFile, so an addition of 2 gives a budget of 8.
  if (addition) e["move_add"] = *addition, e["move_budget"] = 6 + *addition;
  return e;
}

// Five levels of six moves; level 1 teaches, and each needs two words
// (ONION, then TEA), so no addition may go below -4.
fs::path WriteLevelFile(const fs::path& dir) {
  std::string levels;
  for (int i = 0; i < 5; ++i)
    levels += std::string(i ? "," : "") + R"({"totalMoveCount": 6, "isTutorial": )" +
              (i == 0 ? "true" : "false") + R"(, "shelves": [["ONION", "TEA"], ["ONION", "TEA"]]})";
  const std::string file = R"({"loopStartingLevel": 1,
    "keyColors": ["#E74C3C", "#3498DB", "#2ECC71", "#F1C40F"], "comboColors": ["#FFD700", "#FF6F61"],
    "environments": [{"name": "Grocery", "wall": "#F3E5C8", "floor": "#A47148", "shelf": "#C49A6C"}],
    "products": {"ONION": {"shape": "fruit"}, "TEA": {"shape": "box"}},
    "levels": [)" + levels +
                           "]}";
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(dir / "levels.json") << file;
  return dir / "levels.json";
}

// Each test gets its own collector, with its own folder, database and port, running on a second
// thread while the test talks to it through `client_`. A derived fixture changes `token_` or
// `limits_` in its constructor, which runs before SetUp copies them into the options.
class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The served additions are 0 for levels 1 and 2, and 2 for level 3. The report test relies on
    // these and on the hint price.
    std::ofstream(dir_ / "remote.json") << R"({"hint_price": 60, "move_counts_add": "0,0,2"})";
    CollectorOptions o;
    // Port 0 lets the system pick a free port; the real one is read from `collector_.port()` once
    // Start has succeeded.
    o.port = 0;
    o.db = dir_ / "events.db";
    o.remote = dir_ / "remote.json";
    o.levels = WriteLevelFile(dir_);
    // The report test sends at least four plays for each level it expects a verdict on, to match
    // this minimum.
    o.tune.minPlays = 4;
    o.reportToken = token_;
    o.limits = limits_;
    std::string error;
    // Start comes before the thread, so a failure ends the setup with its message and the client
    // is given the port actually in use.
    ASSERT_TRUE(collector_.Start(o, error)) << error;
    thread_ = std::thread([this] { collector_.Run(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", collector_.port());
  }
  void TearDown() override {
    // Stop has to come first: Run holds the thread until then, and join would wait for ever. The
    // thread may not exist if Start failed, hence the check before joining.
    collector_.Stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::Result Post(const std::string& body, const char* type = "application/json") {
    return client_->Post("/v1/events", body, type);
  }

  std::string token_;
  BoundedServer::Limits limits_;
  // Declared before `dir_`, which takes its path, and before `collector_`, so that the folder is
  // removed only after the collector is destroyed.
  sw::testing::TempDir temp_{"sw-collector"};
  fs::path dir_ = temp_.path();
  Collector collector_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(CollectorTest, ABatchSentTwiceIsStoredOnce) {
  const json batch = {{"device", "d1"},
                      {"dropped", 3},
                      {"events", {Event("d1-1", "level_started", 1), Event("d1-2", "level_failed", 1, 0)}}};
  auto r = Post(batch.dump());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 2}, {"repeated", 0}}));
  // The same events under another content type, in mixed case and with a parameter, are still
  // recognised as repeats.
  r = Post(batch.dump(), "TEXT/Plain; charset=UTF-8");  // a closing page's beacon
  ASSERT_TRUE(r);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 0}, {"repeated", 2}}));
  EXPECT_EQ(collector_.store().EventCount(), 2);
  // The dropped count belongs to the batch and is not added again with the repeat: 3, not 6.
  EXPECT_EQ(collector_.store().DroppedTotal(), 3);
}

TEST_F(CollectorTest, ABadBatchIsRefusedWithAClearAnswerAndStoresNothing) {
  const json good = Event("d1-1", "level_started", 1);
  // Puts the event under test second, behind a good one. Errors must therefore name events[1], and
  // the empty store at the end shows that the good event was not kept on its own.
  auto with = [&](json event) { return json{{"device", "d1"}, {"events", {good, std::move(event)}}}.dump(); };
  json noId = good;
  noId.erase("id");
  json extra = good;
  extra["id"] = "d1-9";
  extra["coins"] = 5;
  json many = {{"device", "d1"}, {"events", json::array()}};
  // One more event than the 500 a batch may hold.
  for (int i = 0; i < 501; ++i)
    many["events"].push_back(Event("d1-" + std::to_string(i), "level_started", 1));
  struct Case {
    const char* name;
    std::string body;
    const char* type;
    int status;
    const char* error;
  };
  // Each case breaks one rule, with sizes just past the limit: 65 characters where 64 are allowed,
  // and one byte over kMaxBatchBytes. The case with bytes after the batch gives its string a
  // length of 8, since the text would otherwise end at its leading zero byte.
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
      {"a type that only starts like JSON's", json{{"device", "d1"}, {"events", {good}}}.dump(),
       "application/jsonx", 415, "application/json"},
      {"bytes after the batch",
       json{{"device", "d1"}, {"events", {good}}}.dump() + std::string("\0garbage", 8), "application/json",
       400, "not valid JSON"},
      {"addition without budget",
       with(json{{"id", "d1-3"}, {"time", 1}, {"event", "level_failed"}, {"level", 2}, {"move_add", 1}}),
       "application/json", 400, "events[1]: \"move_add\" and \"move_budget\""},
      {"oversized", std::string(kMaxBatchBytes + 1, ' '), "application/json", 413, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Post(c.body, c.type);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // An empty text means only the status is checked, as for the oversized body.
    if (*c.error) {
      EXPECT_THAT(json::parse(r->body, nullptr, false).value("error", ""), HasSubstr(c.error));
    }
  }
  EXPECT_EQ(collector_.store().EventCount(), 0) << "a batch is taken whole or not at all";
}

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

  // The file is replaced while the collector runs, so this also shows that new content is served
  // without a restart. The old tag no longer matches and brings the full answer.
  std::ofstream(dir_ / "remote.json") << R"({"hint_price": 70})";
  auto changed = client_->Get("/remote.json", {{"If-None-Match", etag}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), etag);

  std::ofstream(dir_ / "remote.json") << "{oops";
  auto broken = client_->Get("/remote.json");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->status, 500) << "a broken file is not handed to the games";
}

// Sends one batch of plays in which each level stands for a different verdict, then reads the
// report and compares level by level. The level file and the served additions come from SetUp.
TEST_F(CollectorTest, TheReportJudgesEachLevelOnTheValuesItsPlaysHad) {
  json events = json::array();
  int n = 0;
  auto add = [&](const std::string& kind, int level, std::optional<int> moves, std::optional<int> addition) {
    events.push_back(Event("d1-" + std::to_string(++n), kind, level, moves, addition));
  };
  // One play is two events, a start and an end, so `started` in the report equals the number of
  // plays.
  auto play = [&](int level, bool won, std::optional<int> moves, std::optional<int> addition) {
    add("level_started", level, std::nullopt, std::nullopt);
    add(won ? "level_completed" : "level_failed", level, moves, addition);
  };
  // Level 1 teaches: always won, never tuned.
  for (int moves : {5, 6, 7, 6}) play(1, true, moves, 0);
  // Level 2: won every time with 5 more moves, then 1 win in 5 with none;
  // the newer plays are judged, against the addition they had.
  for (int i = 0; i < 4; ++i) play(2, true, 3, 5);
  // Only the first of these five is won, 20 %. Judged together with the four earlier wins, the
  // level would show 5 wins in 9 and hide how hard it is without extra moves.
  for (int i = 0; i < 5; ++i) play(2, i == 0, 0, 0);
  // Level 3: 3 wins in 4 with the served addition.
  for (int i = 0; i < 4; ++i) play(3, i < 3, 1, 2);
  // Level 4: plays from a game that did not say what it played with.
  for (int i = 0; i < 4; ++i) play(4, false, 0, std::nullopt);
  // Level 5: always won with 9 moves left, but two words are needed.
  for (int i = 0; i < 4; ++i) play(5, true, 9, -3);
  // Past the level file: a forged level, and one the file does not have.
  play(6, false, 0, 0);
  // Far past the five levels of the file, so the report must not grow to the highest level number
  // it is sent.
  play(1000000, false, 0, 0);
  auto r = Post(json{{"device", "d1"}, {"events", events}}.dump());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;

  auto page = client_->Get("/report.json");
  ASSERT_TRUE(page);
  const json report = json::parse(page->body);
  EXPECT_EQ(report["level_count"], 5);
  ASSERT_EQ(report["levels"].size(), 5u) << "levels past the file's are left out";
  // Wins with 5, 6, 7 and 6 moves left: 24 over four plays, a mean of 6.
  const json& l1 = report["levels"][0];
  EXPECT_EQ(l1["started"], 4);
  EXPECT_EQ(l1["completed"], 4);
  EXPECT_EQ(l1["win_rate"], 1.0);
  EXPECT_EQ(l1["moves_left_mean"], 6.0);
  EXPECT_EQ(l1["moves_left_min"], 5);
  EXPECT_EQ(l1["moves_left_max"], 7);
  struct Expected {
    const char* verdict;
    json playedAdd;
    int suggested;
  };
  // In level order. A played addition of nullptr is JSON null, for plays that did not report one.
  // Level 2 goes from 0 to 2, level 3 stays at its 2, and level 5 moves from -3 only to -4,
  // because six moves less four leave just the two its words need.
  const std::vector<Expected> expected = {{"tutorial", 0, 0},
                                          {"hard", 0, 2},
                                          {"on target", 2, 2},
                                          {"addition unknown", nullptr, 0},
                                          {"easy", -3, -4}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(report["levels"][i]["verdict"], expected[i].verdict);
    EXPECT_EQ(report["levels"][i]["played_add"], expected[i].playedAdd);
    EXPECT_EQ(report["levels"][i]["suggested_add"], expected[i].suggested);
  }
  EXPECT_EQ(report["levels"][1]["judged_plays"], 5) << "the older plays of level 2 had other values";
  // Both groups count here, four plays and then five, although only the five were judged.
  EXPECT_EQ(report["levels"][1]["started"], 9);
  EXPECT_EQ(report["levels"][4]["lowest_add"], -4) << "six moves, two words needed";
  // The suggestion is a whole remote values file: the hint price is carried over unchanged, and
  // the list of additions is extended from three levels to all five.
  EXPECT_EQ(report["suggested"], (json{{"hint_price", 60}, {"move_counts_add", "0,2,2,0,-4"}}));

  auto html = client_->Get("/report");
  ASSERT_TRUE(html);
  EXPECT_THAT(html->body, HasSubstr("report.json"));
}

// The token must be set in the constructor. In a test body it would come too late, as SetUp has
// already started the collector.
class ReportTokenTest : public CollectorTest {
 protected:
  ReportTokenTest() { token_ = "s3cret-token"; }
};

TEST_F(ReportTokenTest, TheReportAsksForTheTokenAndTheGamesDoNot) {
  struct Case {
    const char* path;
    httplib::Headers headers;
    int status;
  };
  // The refused tokens differ in the case of one letter, stop early, or go on after the right
  // text, so comparing only a beginning or ignoring case would fail here. The right token is taken
  // from the header or from the address, and /remote.json needs none.
  const std::vector<Case> cases = {
      {"/report.json", {}, 401},
      {"/report", {}, 401},
      {"/report.json", {{"Authorization", "Bearer s3cret-tokeN"}}, 401},
      {"/report.json", {{"Authorization", "Bearer s3cret"}}, 401},
      {"/report.json?token=s3cret-token-and-more", {}, 401},
      {"/report.json", {{"Authorization", "Bearer s3cret-token"}}, 200},
      {"/report?token=s3cret-token", {}, 200},
      {"/report.json?token=s3cret-token", {}, 200},
      {"/remote.json", {}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = client_->Get(c.path, c.headers);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // No answer, whether refused or granted, may repeat the token or its first part.
    EXPECT_THAT(r->body, ::testing::Not(HasSubstr("s3cret")));
  }
  auto r = Post(json{{"device", "d1"}, {"events", {Event("d1-1", "level_started", 2)}}}.dump());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200) << "the games send without a token";
}

// The limits are short to keep the test quick. A client sending a byte every 200 ms stays inside
// the 0.5 s read timeout, so only the 1.5 s deadline for the whole request can end it.
class SlowClientTest : public CollectorTest {
 protected:
  SlowClientTest() {
    limits_.readTimeout = 0.5;
    limits_.requestDeadline = 1.5;
    limits_.workers = 3;
  }
};

TEST_F(SlowClientTest, ClientsThatNeverFinishARequestAreCutOffAndOthersAnswered) {
  // Twice as many connections as workers, each sending a byte well within
  // the read timeout but never ending its request.
  std::vector<int> slow;
  // Plain sockets, because the HTTP client sends whole requests and cannot stop halfway.
  for (int i = 0; i < 6; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(collector_.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    slow.push_back(fd);
  }
  std::vector<bool> closed(slow.size(), false);
  std::thread trickle([&] {
    // The text is 61 bytes long and the loop sends at most 40 of them, one a step, so not even the
    // headers are completed.
    const std::string request = "POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
    // Forty steps of 200 ms last about 8 s. Six connections on three workers may have to be cut
    // off in two rounds of 1.5 s, which fits well inside that.
    for (size_t step = 0; step < 40 && std::count(closed.begin(), closed.end(), false) > 0; ++step) {
      for (size_t i = 0; i < slow.size(); ++i) {
        if (closed[i]) continue;
        const char byte = step < request.size() ? request[step] : 'x';
        pollfd p{slow[i], POLLIN, 0};
        char ignored[256];
        // Readable with nothing to read means the other end has closed. Bytes of an answer are
        // read and thrown away without counting as a close, which a later step then finds. Neither
        // call waits, so one connection cannot hold up the others.
        const bool hungUp =
            ::poll(&p, 1, 0) > 0 && ::recv(slow[i], ignored, sizeof ignored, MSG_DONTWAIT) <= 0;
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
        // whole test program.
        closed[i] = hungUp || ::send(slow[i], &byte, 1, MSG_NOSIGNAL) < 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  // The honest request may have to wait until a worker is freed from the slow ones, so it gets
  // longer than the roughly 8 s the trickle can last.
  client_->set_read_timeout(10, 0);
  auto r = Post(json{{"device", "d1"}, {"events", {Event("d1-1", "level_started", 2)}}}.dump());
  // The join comes first because the thread still uses the sockets and writes `closed`, which has
  // no lock. It also has to precede the ASSERT below: returning from the test with the thread
  // unjoined would end the program.
  trickle.join();
  for (int fd : slow) ::close(fd);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(std::count(closed.begin(), closed.end(), true), 6) << "every slow request met its deadline";
}

// Gives one level's counts to MakeTuneReport and checks the next addition. The target is 70 %
// wins: 55 % is still accepted, while 50 % earns one more move. No case moves the addition by more
// than two at a time.
TEST(TuneReportTest, StepsAreDampedAndKeepWinnersAMoveAndTheFewestWords) {
  struct Case {
    const char* name;
    int completed, failed;
    double movesLeftMean;  // over the wins
    int playedAdd;
    int suggested;
  };
  // Ten moves, four words needed: no addition below -6.
  const std::vector<Case> cases = {
      {"on target", 7, 3, 2, 1, 1},
      {"just inside the tolerance", 11, 9, 2, 0, 0},  // 55 %
      {"a little hard", 5, 5, 0, 0, 1},               // 50 %: 20 points short
      {"never won", 0, 10, 0, -2, 0},                 // at most two moves a run
      {"easy with moves to spare", 10, 0, 9.5, 0, -2},
      {"easy but tight", 10, 0, 1.5, 0, 0},  // winners would run out
      {"easy, two spare", 10, 0, 3, 4, 2},
      {"easy down to the fewest words", 10, 0, 9, -5, -6},
      {"clamped high", 0, 10, 0, 98, 99},
  };
  // Level 1 teaches, and the plays counted below are for level 2, with ten moves and four words.
  // From -5 a step of two would reach -7, so the floor holds it at -6.
  const std::vector<LevelFacts> facts = {{10, 2, true}, {10, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelCounts counts;
    counts.level = 2;
    counts.addition = c.playedAdd;
    counts.started = c.completed + c.failed;
    counts.completed = c.completed;
    counts.failed = c.failed;
    counts.winsWithMoves = c.completed;
    // The counts hold a sum, not a mean: 9.5 moves over 10 wins is 95. With no wins the sum is 0.
    counts.movesLeftSum = c.movesLeftMean * c.completed;
    // The served addition is not what the plays had: the change is made
    // against the latter, so a second run on the same plays writes the same.
    for (const int served : {c.playedAdd, c.suggested, 50}) {
      // Whatever is served for level 2, the result is the same. An easy level played with 4 and
      // two moves to spare is given 2, whether 4, 2 or 50 is served.
      const auto report =
          MakeTuneReport({counts}, json{{"move_counts_add", "0," + std::to_string(served)}}, facts, {});
      ASSERT_EQ(report.levels.size(), 1u);
      EXPECT_EQ(report.levels[0].suggestedAdd, c.suggested) << "served " << served;
      EXPECT_EQ(report.suggested["move_counts_add"], "0," + std::to_string(c.suggested));
    }
  }
  // A report on no plays must still give a readable text.
  const auto text = ReportText(MakeTuneReport({}, json::object(), facts, {}));
  EXPECT_THAT(text, HasSubstr("0 events"));
}

TEST(TuneReportTest, NoLevelGoesBelowItsFewestWordsAndNoFileIsOneTheGameRefuses) {
  // A served file that left level 2 one move where it needs four.
  const std::vector<LevelFacts> facts = {{5, 1, true}, {5, 4, false}, {5, 1, false}};
  // Without the skipped -150, the list reads 0, -4, 3, 7, 8. Level 2 has five moves and needs four
  // words, so its -4 is raised to -1; level 3 keeps its 3, and 7 and 8 lie past the three levels.
  auto report = MakeTuneReport({}, json{{"move_counts_add", "0,-4,-150,3,7,8"}}, facts, {});
  EXPECT_EQ(report.suggested["move_counts_add"], "0,-1,3,7,8")
      << "the game skips -150; served entries past the levels stay";
  std::string text, error;
  EXPECT_TRUE(SuggestedFileText(report, text, error)) << error;
  EXPECT_EQ(json::parse(text), report.suggested);

  // 300 KiB is 307200 bytes, over the limit named in the error.
  report.suggested["padding"] = std::string(300 * 1024, 'x');
  EXPECT_FALSE(SuggestedFileText(report, text, error));
  EXPECT_THAT(error, HasSubstr("more than the 262144 a game takes"));
  // The padding goes first, so that the next refusal can only be due to the number.
  report.suggested.erase("padding");
  // One above the largest number accepted.
  report.suggested["move_counts_add"] = "0,10000";
  EXPECT_FALSE(SuggestedFileText(report, text, error));
  EXPECT_THAT(error, HasSubstr("beyond the game's 9999"));
}

TEST(CollectorHostTest, LoopbackAndMediaTypes) {
  for (const char* host : {"127.0.0.1", "127.0.0.2", "localhost", "::1"})
    EXPECT_TRUE(IsLoopback(host)) << host;
  for (const char* host : {"0.0.0.0", "192.168.1.4", "::", "example.org"})
    EXPECT_FALSE(IsLoopback(host)) << host;
  EXPECT_EQ(MediaType("APPLICATION/JSON; charset=utf-8"), "application/json");
  EXPECT_EQ(MediaType(" text/plain ;charset=UTF-8"), "text/plain");
  EXPECT_EQ(MediaType("application/jsonx"), "application/jsonx");
}

}  // namespace
}  // namespace sw::collector::test
