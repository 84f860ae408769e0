// The publisher's services without a network: remote values fetched in the
// background with their cache, and the analytics queue with its uploader,
// over an HTTP client the test answers by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AnalyticsQueue.h"
#include "core/AnalyticsUploader.h"
#include "core/AppVersion.h"
#include "core/FetchedRemoteValues.h"
#include "core/Log.h"
#include "core/QueuedAnalyticsService.h"
#include "core/TextFile.h"
#include "support/LibraryJson.h"
#include "support/TestEnvironment.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using sw::testing::ReadFileText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps every request; the test answers them in its own time.
class HandClient : public HttpClient {
 public:
  // The callback is kept beside its request, so a test can look at what was asked before it
  // chooses the answer.
  struct Pending {
    HttpRequest request;
    Done done;
  };
  void Send(HttpRequest request, Done done) override {
    // Done is not called here: a request stays in flight until Answer, which lets tests check what
    // happens in the meantime.
    pending.push_back({std::move(request), std::move(done)});
  }
  // Answers go out in the order the requests came in. The function returns void because the fatal
  // ASSERT_FALSE needs that; on an empty list it fails the test and returns before front() is
  // touched.
  void Answer(HttpResponse r) {
    ASSERT_FALSE(pending.empty());
    // The entry is moved out and erased before its callback runs. A callback that sends again
    // would push into pending, and a reference into the vector could then dangle.
    auto p = std::move(pending.front());
    pending.erase(pending.begin());
    p.done(std::move(r));
  }
  std::vector<Pending> pending;
};

HttpResponse Ok(std::string body, std::string etag = "") {
  HttpResponse r;
  r.status = 200;
  r.body = std::move(body);
  r.etag = std::move(etag);
  return r;
}

// Without a body or an ETag. Status(0) serves below as an attempt that got no HTTP status at all.
HttpResponse Status(int status) {
  HttpResponse r;
  r.status = status;
  return r;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and no
// cache or queue file left by another.
class PublisherTest : public ::testing::Test {
 protected:
  sw::testing::TempDir temp_{"sw-publisher"};
  // Declared after temp_, since members are initialised in declaration order and this one reads
  // temp_.
  fs::path dir_ = temp_.path();
  const std::string url_ = "http://127.0.0.1:9/remote.json";
};

// The tests ask for hint_price with a fallback of 100, so a result of 80 proves that these
// defaults answered and not the caller's fallback.
JsonRemoteValues Defaults() {
  return JsonRemoteValues(
      sw::testing::FromLibrary(nlohmann::json{{"hint_price", 80}, {"levelorder", "2,1"}}));
}

// Two launches share one directory: the first fetches and stores, the second must start from what
// was stored. The inner scope ends the first launch before the second object reads the files.
TEST_F(PublisherTest, TrustGoesToTheFreshAnswerThenTheCacheThenTheDefaults) {
  HandClient http;
  {
    FetchedRemoteValues values(Defaults(), dir_, url_);
    Log log;
    // With nothing fetched yet this call changes no value and writes no line; the single log line
    // expected further down depends on that.
    values.TakeUpdates(log);
    EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Defaults);
    EXPECT_EQ(values.GetInt("hint_price", 100), 80);

    values.Fetch(http);
    ASSERT_EQ(http.pending.size(), 1u);
    EXPECT_TRUE(http.pending[0].request.headers.empty()) << "no cache yet, so no ETag to offer";
    http.Answer(Ok(R"({"hint_price": 55})", "\"v1\""));
    // The answer has already arrived here, yet the values in use stay as they are until
    // TakeUpdates, so they cannot change in the middle of a scene.
    EXPECT_EQ(values.GetInt("hint_price", 100), 80) << "the answer waits for the next scene load";
    values.TakeUpdates(log);
    EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Fetched);
    EXPECT_EQ(values.GetInt("hint_price", 100), 55);
    EXPECT_EQ(values.GetString("levelorder", ""), "2,1")
        << "a key the answer lacks falls through to the defaults";
    EXPECT_THAT(log.lines(), ElementsAre("Remote values from " + url_ +
                                         ": fetched (ETag \"v1\"); applied at the next scene load"));
  }
  // The next launch starts from the cache and offers its ETag.
  FetchedRemoteValues values(Defaults(), dir_, url_);
  // The cache is read on construction: the source is already Cache although neither Fetch nor
  // TakeUpdates has been called on this object.
  EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Cache);
  EXPECT_EQ(values.GetInt("hint_price", 100), 55);
  values.Fetch(http);
  ASSERT_EQ(http.pending.size(), 1u);
  EXPECT_THAT(http.pending[0].request.headers,
              ElementsAre(std::pair<std::string, std::string>{"If-None-Match", "\"v1\""}));

  // A cache made for another address is not trusted.
  FetchedRemoteValues other(Defaults(), dir_, "http://127.0.0.1:9/other.json");
  // The same directory still holds hint_price 55, but it was stored for remote.json, so the
  // defaults give 80.
  EXPECT_EQ(other.source(), FetchedRemoteValues::Source::Defaults);
  EXPECT_EQ(other.GetInt("hint_price", 100), 80);
}

// One good answer is followed by a row of bad or empty ones on the same object. After each of them
// the values, both cache files and the log must show that nothing was replaced.
TEST_F(PublisherTest, AFailedAnswerKeepsTheLastGoodValuesAndSaysWhatHappened) {
  struct Case {
    const char* name;
    HttpResponse answer;
    const char* line;
  };
  HttpResponse tooLarge;
  // The size limit is reached in two ways: here the client itself reports an oversized answer,
  // while another case delivers a complete body that is over the limit.
  tooLarge.tooLarge = true;
  HttpResponse timeout;
  timeout.error = "Timeout was reached";
  HttpResponse unchanged = Status(304);
  unchanged.etag = "\"v1\"";
  // The oversized body is 2002 bytes of otherwise valid JSON, so only its length can refuse it.
  // The last case passes the length 25 explicitly: the object takes 17 bytes, then come a zero
  // byte and seven letters. Without the length the string would end at the zero byte and be a
  // valid object.
  const std::vector<Case> cases = {
      {"unchanged", unchanged, "unchanged (ETag \"v1\"); keeping the cached values"},
      {"server error", Status(503), "HTTP 503; keeping the cached values"},
      {"no answer", timeout, "no answer (Timeout was reached); keeping the cached values"},
      {"oversized", tooLarge, "the answer is larger than 1024 bytes; keeping the cached values"},
      {"oversized body", Ok(std::string(2000, ' ') + "{}"),
       "the answer is larger than 1024 bytes; keeping the cached values"},
      {"garbage", Ok("<html>Bad gateway</html>"), "unusable values ("},
      {"not an object", Ok("[1, 2]"), "unusable values ("},
      {"truncated", Ok(R"({"hint_price": 4)"), "unusable values ("},
      {"bytes after the object", Ok(std::string("{\"hint_price\": 9}\0garbage", 25)), "unusable values ("},
  };
  HandClient http;
  FetchedRemoteValues::Options options;
  options.maxBytes = 1024;
  FetchedRemoteValues values(Defaults(), dir_, url_, options);
  Log log;
  values.Fetch(http);
  // The values differ from the defaults and from the fallbacks used below: 55 against 80 and 100,
  // and false against true. A lost value therefore cannot pass for a kept one.
  http.Answer(Ok(R"({"hint_price": 55, "move_enabled": false})", "\"v1\""));
  values.TakeUpdates(log);
  // The files are read after the good answer was taken, so the loop can compare them byte for
  // byte.
  const std::string cache = ReadFileText(dir_ / "remote-values.json");
  const std::string meta = ReadFileText(dir_ / "remote-values.meta");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that exactly one line per attempt can be demanded.
    log.Clear();
    values.Fetch(http);
    http.Answer(c.answer);
    values.TakeUpdates(log);
    ASSERT_EQ(log.lines().size(), 1u);
    // Only the beginning is compared, because the unusable cases continue with a reason in
    // brackets that this table does not spell out.
    EXPECT_THAT(log.lines()[0], HasSubstr("Remote values from " + url_ + ": " + c.line));
    EXPECT_EQ(values.GetInt("hint_price", 100), 55);
    EXPECT_FALSE(values.GetBool("move_enabled", true));
    EXPECT_EQ(ReadFileText(dir_ / "remote-values.json"), cache);
    EXPECT_EQ(ReadFileText(dir_ / "remote-values.meta"), meta);
    // No partly written file may stay behind after a refused answer.
    EXPECT_FALSE(fs::exists(dir_ / "remote-values.json.part"));
  }
  // Without any cache a failure keeps the defaults, and says so.
  FetchedRemoteValues fresh(Defaults(), dir_ / "empty", url_);
  // The client is shared with the loop above. Each case there answered its own request, so the
  // next Answer reaches this one.
  fresh.Fetch(http);
  http.Answer(Status(500));
  log.Clear();
  fresh.TakeUpdates(log);
  EXPECT_THAT(log.lines(), ElementsAre("Remote values from " + url_ + ": HTTP 500; keeping the defaults"));
  EXPECT_EQ(fresh.GetInt("hint_price", 100), 80);
}

TEST_F(PublisherTest, AnUnreadableCacheIsReportedAndTheDefaultsApply) {
  // The address matches, so the cache is not passed over as another address's; only the broken
  // values file makes it unusable. Both streams are temporaries that close at the end of their
  // statement, so the text is on disk before the constructor reads it.
  std::ofstream(dir_ / "remote-values.meta") << nlohmann::json{{"url", url_}, {"etag", "x"}}.dump();
  std::ofstream(dir_ / "remote-values.json") << "{broken";
  FetchedRemoteValues values(Defaults(), dir_, url_);
  Log log;
  // The constructor takes no log, so the trouble it met with the cache is reported by the first
  // TakeUpdates.
  values.TakeUpdates(log);
  EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Defaults);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("Remote values cache unusable"));
  HandClient http;
  values.Fetch(http);
  // The meta file does hold the ETag x. Offering it could bring a 304 answer, with no readable
  // values to keep.
  EXPECT_TRUE(http.pending[0].request.headers.empty()) << "an unreadable cache offers no ETag";
}

TEST_F(PublisherTest, TheQueueKeepsItsEventsAcrossRunsAndDropsTheOldestPastItsLimit) {
  // Each call opens the same file again, as a new launch would, with room for three events.
  auto make = [&] {
    return AnalyticsQueue(std::make_unique<FileTextStore>(dir_ / "queue.json"), 3,
                          [] { return std::string("dev1"); });
  };
  {
    auto q = make();
    // An id is the device name, a hyphen and a running number that starts at 1.
    EXPECT_EQ(q.Push({AnalyticsEventType::LevelStarted, 1}, 1000).id, "dev1-1");
    q.Push({AnalyticsEventType::LevelFailed, 1}, 2000, 4, MoveBudget{-2, 8});
  }
  auto q = make();
  EXPECT_EQ(q.size(), 2u);
  // Front may be asked for more than the queue holds; here it gives the two stored events, oldest
  // first.
  EXPECT_EQ(q.Front(5)[1].movesLeft, std::optional<int>(4));
  EXPECT_EQ(q.Front(5)[1].budget, (MoveBudget{-2, 8})) << "the budget in force goes through the store";
  EXPECT_EQ(q.Front(5)[0].budget, std::nullopt);
  // Two events were stored, so the next number is 3. A restart at 1 would give two different
  // events the same id.
  EXPECT_EQ(q.Push({AnalyticsEventType::LevelStarted, 2}, 3000, 7).id, "dev1-3")
      << "ids go on where they stopped";
  EXPECT_EQ(q.Front(5)[2].movesLeft, std::nullopt) << "a started event carries no moves";
  q.Push({AnalyticsEventType::LevelCompleted, 2}, 4000, 2);
  q.Push({AnalyticsEventType::LevelStarted, 3}, 5000);
  // Five events were pushed in all and the limit is three, so dev1-1 and dev1-2 had to go.
  EXPECT_EQ(q.size(), 3u);
  EXPECT_EQ(q.dropped(), 2u);
  std::vector<std::string> ids;
  for (const auto& e : q.Front(5)) ids.push_back(e.id);
  EXPECT_THAT(ids, ElementsAre("dev1-3", "dev1-4", "dev1-5"));
  // An id the queue does not hold is ignored, so only dev1-4 goes.
  q.Remove({"dev1-4", "dev1-99"});
  // The first queue is still alive while the file is read again, so its changes must be stored as
  // they happen and not on destruction. The dropped count is stored too, and a removed event does
  // not add to it.
  EXPECT_EQ(make().size(), 2u);
  EXPECT_EQ(make().dropped(), 2u);
}

TEST_F(PublisherTest, AnUnreadableQueueIsKeptAsideAndReported) {
  // The event has an id but none of its other fields, so it cannot be read, while the device
  // beside it can.
  std::ofstream(dir_ / "queue.json") << R"({"device": "d", "events": [{"id": "d-1"}]})";
  std::vector<std::string> reports;
  AnalyticsQueue q(
      std::make_unique<FileTextStore>(dir_ / "queue.json"), 10, [] { return std::string("new"); },
      [&](const std::string& line) { reports.push_back(line); });
  EXPECT_EQ(q.size(), 0u);
  EXPECT_EQ(q.device(), "d") << "the device id stays, so ids stay unique";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("queue.json holds an event that cannot be read"));
  // The old file is kept under another name, so its contents are not lost when the queue stores
  // itself again.
  EXPECT_TRUE(fs::exists(dir_ / "queue.json.corrupt"));
}

// Queue and client are held by shared pointers because the uploader takes a share of both, and a
// test may let the uploader go before its answer comes.
class UploaderTest : public PublisherTest {
 protected:
  std::shared_ptr<AnalyticsQueue> queue_ = std::make_shared<AnalyticsQueue>(
      std::make_unique<FileTextStore>(dir_ / "queue.json"), 100, [] { return std::string("dev1"); });
  std::shared_ptr<HandClient> http_ = std::make_shared<HandClient>();
  // Small numbers keep the arithmetic visible: three events make one full batch and one of a
  // single event, and the waits run 1, 2, 4, 4 seconds.
  AnalyticsUploader::Options options_{.batchSize = 2, .firstRetry = 1, .maxRetry = 4, .timeoutSeconds = 10};
};

TEST_F(UploaderTest, SendsInBatchesAndRemovesOnlyWhatTheCollectorTook) {
  for (int level = 1; level <= 3; ++level)
    queue_->Push({AnalyticsEventType::LevelStarted, level}, 100 * level);
  AnalyticsUploader up(queue_, http_, "http://127.0.0.1:9/v1/events", options_);
  up.Pump(0);
  // The first batch is still unanswered, so this second call must not send the same events again.
  up.Pump(0);
  ASSERT_EQ(http_->pending.size(), 1u) << "one batch in flight at a time";
  // This refers into the pending list, so it may be used only until Answer erases the entry. The
  // parsed body below is a copy.
  const auto& req = http_->pending[0].request;
  EXPECT_EQ(req.method, "POST");
  const auto body = nlohmann::json::parse(req.body);
  EXPECT_EQ(body["device"], "dev1");
  EXPECT_EQ(body["dropped"], 0);
  ASSERT_EQ(body["events"].size(), 2u);
  // Comparing the whole object also shows that an event without moves or a budget carries no keys
  // for them.
  EXPECT_EQ(body["events"][0],
            (nlohmann::json{{"id", "dev1-1"}, {"time", 100}, {"event", "level_started"}, {"level", 1}}));

  http_->Answer(Ok(R"({"stored":2,"repeated":0})"));
  // The two events leave the queue only now that the collector has answered; until then they were
  // still stored.
  EXPECT_EQ(queue_->size(), 1u);
  // The time is unchanged: after a success the next batch needs no wait.
  up.Pump(0);
  ASSERT_EQ(http_->pending.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(http_->pending[0].request.body)["events"][0]["id"], "dev1-3");
  // The empty object is enough. The status decides, not the counts that the first answer carried.
  http_->Answer(Ok("{}"));
  EXPECT_TRUE(up.Idle());
  EXPECT_EQ(up.stats().sent, 3u);
}

TEST_F(UploaderTest, AFailedBatchStaysQueuedAndIsRetriedAfterAGrowingWait) {
  queue_->Push({AnalyticsEventType::LevelStarted, 1}, 0);
  AnalyticsUploader up(queue_, http_, "http://127.0.0.1:9/v1/events", options_);
  // Fails at 0, 1 s, 3 s, 7 s, 11 s: the wait doubles from 1 s and stops at 4 s.
  std::vector<double> sentAt;
  // Time is counted in whole tenths and divided afterwards, so 10 / 10.0 is exactly 1.0. Adding
  // 0.1 repeatedly would gather rounding errors and spoil the exact comparison below.
  for (int tenth = 0; tenth <= 120; ++tenth) {
    const double now = tenth / 10.0;
    up.Pump(now);
    if (!http_->pending.empty()) {
      sentAt.push_back(now);
      http_->Answer(Status(0));
      up.Pump(now);  // the wait runs from when the failure is seen
    }
  }
  EXPECT_THAT(sentAt, ElementsAre(0.0, 1.0, 3.0, 7.0, 11.0));
  EXPECT_EQ(up.stats().failures, 5u);
  EXPECT_EQ(queue_->size(), 1u) << "nothing is lost while the collector is away";
  // The last failure was at 11 s and the wait is at its limit of 4 s, so 14.9 is still too early
  // and 15 is not.
  up.Pump(14.9);
  EXPECT_TRUE(http_->pending.empty());
  up.Pump(15);
  http_->Answer(Ok("{}"));
  EXPECT_EQ(queue_->size(), 0u);
  queue_->Push({AnalyticsEventType::LevelStarted, 2}, 0);
  up.Pump(15);
  EXPECT_EQ(http_->pending.size(), 1u) << "a success ends the wait";
  http_->Answer(Status(0));
  // This call sees the failure and starts a new wait, which is not over at 15.5.
  up.Pump(15);
  up.Pump(15.5);
  EXPECT_TRUE(http_->pending.empty());
  // Cancels the rest of the wait but sends nothing by itself; the next Pump, at the same 15.5,
  // does that.
  up.RetryNow();  // the browser is online again
  up.Pump(15.5);
  EXPECT_EQ(http_->pending.size(), 1u);
}

TEST_F(UploaderTest, ARefusedBatchIsDroppedAndCountedSoItCannotBlockTheQueue) {
  for (int level = 1; level <= 3; ++level) queue_->Push({AnalyticsEventType::LevelStarted, level}, 0);
  AnalyticsUploader up(queue_, http_, "http://127.0.0.1:9/v1/events", options_);
  up.Pump(0);
  http_->Answer(Status(400));
  // The first two events made up the batch and are gone, while the third was never sent and stays.
  // Refused events are counted singly, so the one bad answer gives 2.
  EXPECT_EQ(queue_->size(), 1u);
  EXPECT_EQ(up.stats().refused, 2u);
  // A refusal brings a wait as well: the remaining event is held back at 0.5 s and goes out by 1.5
  // s.
  up.Pump(0.5);
  EXPECT_TRUE(http_->pending.empty());
  up.Pump(1.5);
  // 429 is a client error like 400, but it says nothing against the events themselves, so they are
  // kept.
  http_->Answer(Status(429));
  EXPECT_EQ(queue_->size(), 1u) << "too many requests is worth another try";
}

TEST_F(UploaderTest, AnAnswerAfterTheServiceIsGoneTouchesOnlyTheQueue) {
  {
    QueuedAnalyticsService service(
        std::make_unique<FileTextStore>(dir_ / "q2.json"), AppendingLinesTo(dir_ / "local.jsonl"), 10,
        [] { return std::string("dev2"); }, [] { return int64_t{42}; });
    // The moves and the budget are set before the event, because LevelFailed takes whatever was
    // last reported.
    service.MovesLeft(3);
    service.BudgetInForce(MoveBudget{-1, 9});
    service.LevelFailed(5);
    // The uploader gets a share of the service's own queue, so that queue can outlive the service
    // while an answer is outstanding.
    service.StartSending(
        std::make_unique<AnalyticsUploader>(service.sharedQueue(), http_, "http://x/", options_), false);
    service.Pump(0);
    ASSERT_EQ(http_->pending.size(), 1u);
  }
  // Service and uploader are destroyed by now, but the client still holds the callback. It has to
  // remove the event through the shared queue without reaching for either of them.
  http_->Answer(Ok("{}"));
  // A second queue on the same file shows that the removal reached the store and not only memory.
  AnalyticsQueue reread(std::make_unique<FileTextStore>(dir_ / "q2.json"), 10,
                        [] { return std::string("?"); });
  EXPECT_EQ(reread.size(), 0u);
  // The whole file parses as one JSON value only because exactly one event was written to it.
  nlohmann::json line = nlohmann::json::parse(ReadFileText(dir_ / "local.jsonl"));
  // Every event names its run and the build.
  EXPECT_EQ(line["app"], kAppVersion);
  // The session differs from run to run, so only its length is checked; it is then erased, leaving
  // an object that can be compared whole.
  EXPECT_EQ(line["session"].get<std::string>().size(), 16u);
  line.erase("app");
  line.erase("session");
  EXPECT_EQ(line, (nlohmann::json{{"id", "dev2-1"},
                                  {"time", 42},
                                  {"event", "level_failed"},
                                  {"level", 5},
                                  {"moves_left", 3},
                                  {"move_add", -1},
                                  {"move_budget", 9}}));
}

}  // namespace
}  // namespace sw::test
