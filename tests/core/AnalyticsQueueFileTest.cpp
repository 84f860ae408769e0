#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AnalyticsQueue.h"
#include "core/FetchedRemoteValues.h"
#include "core/JsonSettingsStore.h"
#include "core/JsonWriter.h"
#include "core/Log.h"
#include "core/QueuedAnalyticsService.h"
#include "core/TextFile.h"
#include "core/TextStore.h"
#include "support/TestEnvironment.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

class QueueFileTest : public ::testing::Test {
 protected:
  AnalyticsQueue Open() {
    return AnalyticsQueue(
        std::make_unique<FileTextStore>(File()), 100, [] { return std::string("fresh"); },
        [this](const std::string& m) { reports_.push_back(m); });
  }
  fs::path File() const { return dir_ / "analytics-queue.json"; }
  sw::testing::TempDir temp_{"sw-queue"};
  fs::path dir_ = temp_.path();
  std::vector<std::string> reports_;
};

const char* const kGood1 = R"({"id": "dev-1", "time": 10, "event": "level_started", "level": 1})";
const char* const kGood2 =
    R"({"id": "dev-2", "time": 20, "event": "level_failed", "level": 1, "moves_left": 0})";

// A stored queue with something wrong in it: what the queue goes on with.
struct DamageCase {
  const char* name;
  std::string text;
  std::string device;            // the device id it goes on with
  std::vector<std::string> ids;  // the events it keeps, in order
  uint64_t dropped;
  bool setAside;                  // a copy is kept as ".corrupt"
  std::vector<std::string> said;  // what the reports hold
};

std::string Queue(const std::string& fields, const std::string& events) {
  return "{" + fields + (fields.empty() ? "" : ", ") + "\"events\": [" + events + "]}";
}
const std::string kBoth = std::string(kGood1) + ", " + kGood2;

const DamageCase kDamage[] = {
    {"NextNotANumber",
     Queue(R"("device": "dev", "next": "x", "dropped": 0)", kBoth),
     "fresh",
     {"dev-1", "dev-2"},
     0,
     true,
     {"\"next\" that is not a whole number", "its next event number is unknown", "new device id fresh"}},
    {"NextZero",
     Queue(R"("device": "dev", "next": 0)", kBoth),
     "fresh",
     {"dev-1", "dev-2"},
     0,
     true,
     {"\"next\" that is not a whole number"}},
    {"DroppedNotANumber",
     Queue(R"("device": "dev", "next": 3, "dropped": "x")", kBoth),
     "dev",
     {"dev-1", "dev-2"},
     0,
     true,
     {"\"dropped\" that is not a whole number", "going on with the 2 events"}},
    {"DroppedNegative",
     Queue(R"("device": "dev", "next": 3, "dropped": -4)", kBoth),
     "dev",
     {"dev-1", "dev-2"},
     0,
     true,
     {"\"dropped\""}},
    {"DeviceNotAText",
     Queue(R"("device": 5, "next": 3)", kBoth),
     "fresh",
     {"dev-1", "dev-2"},
     0,
     true,
     {"has no \"device\" text"}},
    {"DeviceTheCollectorRefuses",
     Queue(R"("device": "my device", "next": 3, "dropped": 1)",
           R"({"id": "my device-1", "time": 1, "event": "level_started", "level": 1},
                                           {"id": "my device-2", "time": 2, "event": "level_completed", "level": 1})"),
     "fresh",
     {"fresh-1", "fresh-2"},
     1,
     false,
     {"device id \"my device\" would be refused by the collector", "2 events had ids"}},
    {"OneBadEvent",
     Queue(R"("device": "dev", "next": 4)",
           kBoth + R"(, {"id": "dev-3", "time": 30, "event": "level_won", "level": 1})"),
     "dev",
     {"dev-1", "dev-2"},
     1,
     true,
     {"holds an event that cannot be read (\"event\" must be", "going on with the 2"}},
    {"NotAQueue",
     R"({"device": "dev", "events": 5})",
     "dev",
     {},
     0,
     true,
     {"is not a queue of analytics events; kept as", "starting an empty queue"}},
    {"NextBehindTheEvents",
     Queue(R"("device": "dev", "next": 1)", kBoth),
     "dev",
     {"dev-1", "dev-2"},
     0,
     false,
     {}},
};

class QueueDamage : public QueueFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(QueueDamage, KeepsWhatCanBeTrustedAndSetsTheFileAside) {
  const DamageCase& c = GetParam();
  std::ofstream(File()) << c.text;
  {
    auto q = Open();
    EXPECT_EQ(q.device(), c.device);
    std::vector<std::string> ids;
    for (const auto& e : q.Front(10)) ids.push_back(e.id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(q.dropped(), c.dropped);
    std::string all;
    for (const auto& r : reports_) all += r + "\n";
    for (const auto& s : c.said) EXPECT_THAT(all, HasSubstr(s));
    if (c.said.empty()) {
      EXPECT_EQ(all, "");
    }
    EXPECT_EQ(fs::exists(File().string() + ".corrupt"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(sw::testing::ReadFileText(File().string() + ".corrupt"), c.text)
          << "the damaged text is kept whole";
    }
    // A new id is never one already queued.
    const std::string id = q.Push({AnalyticsEventType::LevelStarted, 2}, 99).id;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
  }
  // What was mended is on disk and reads cleanly.
  reports_.clear();
  auto again = Open();
  EXPECT_TRUE(reports_.empty()) << reports_[0];
  EXPECT_EQ(again.size(), c.ids.size() + 1);
  EXPECT_EQ(again.device(), c.device);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& test) { return std::string(test.param.name); });

// The game plays up to LevelManagerScript::kMaxLevel; every event of it is queued and read back.
TEST_F(QueueFileTest, EventsOfTheHighestLevelAreKept) {
  Open().Push({AnalyticsEventType::LevelCompleted, kMaxEventLevel}, 5, 3);
  auto q = Open();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q.Front(1)[0].event.level, kMaxEventLevel);
  EXPECT_TRUE(reports_.empty());
}

// A directory in the queue's place cannot be read, even by root: the
// reason is reported, the old one is kept aside whole, and the queue goes
// on persisting under a new device id.
TEST_F(QueueFileTest, AnUnreadableQueueIsKeptAsideAndNeverWrittenOver) {
  fs::create_directories(File() / "inside");
  {
    auto q = Open();
    EXPECT_EQ(q.device(), "fresh");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_THAT(reports_[0], HasSubstr(File().string() + " cannot be read (not a regular file); kept as"));
    EXPECT_TRUE(fs::is_directory(File().string() + ".corrupt/inside"));
    q.Push({AnalyticsEventType::LevelStarted, 1}, 1);
  }
  EXPECT_EQ(Open().size(), 1u);
}

// A store that cannot be read nor set aside (a browser's storage refusing
// everything, a folder that cannot be written): never written over.
class StuckStore : public TextStore {
 public:
  std::optional<std::string> Read() const override { return std::nullopt; }
  Reading ReadOrExplain() const override { return {std::nullopt, "Input/output error"}; }
  bool Write(std::string_view) override {
    ++writes;
    return true;
  }
  std::string MoveAside() override { return "stuck.corrupt"; }
  std::string Name() const override { return "stuck"; }
  int writes = 0;
};

TEST_F(QueueFileTest, AQueueThatCannotBeSetAsideIsKeptInMemoryOnly) {
  auto store = std::make_unique<StuckStore>();
  StuckStore* stuck = store.get();
  AnalyticsQueue q(
      std::move(store), 10, [] { return std::string("fresh"); },
      [this](const std::string& m) { reports_.push_back(m); });
  q.Push({AnalyticsEventType::LevelStarted, 1}, 1);
  EXPECT_EQ(q.size(), 1u);
  EXPECT_EQ(stuck->writes, 0);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], HasSubstr("stuck cannot be read (Input/output error) and cannot be kept as"));
}

// The cache's meta with a wrong-typed field is set aside, never used.
TEST(RemoteCacheTest, AMetaOfWrongTypesIsSetAsideAndTheDefaultsApply) {
  for (const char* meta : {R"({"url": 5})", R"({"url": "http://127.0.0.1:9/r.json", "etag": 5})", "[1]"}) {
    const sw::testing::TempDir temp("sw-meta");
    const auto& dir = temp.path();
    std::ofstream(dir / "remote-values.meta") << meta;
    std::ofstream(dir / "remote-values.json") << R"({"hint_price": 5})";
    FetchedRemoteValues values({}, dir, "http://127.0.0.1:9/r.json");
    EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Defaults) << meta;
    Log log;
    values.TakeUpdates(log);
    ASSERT_EQ(log.lines().size(), 1u) << meta;
    EXPECT_THAT(log.lines()[0], HasSubstr("remote-values.meta: not an object of a \"url\" text"));
    EXPECT_EQ(sw::testing::ReadFileText(dir / "remote-values.meta.corrupt"), meta);
  }
}

// Kills a process that saves settings and queues events at random moments:
// whatever it had finished before the kill is there on reopening, every file
// reads without a report, a leftover temporary file is never taken for data,
// and the local event log holds every queued event.
TEST(KillTest, SettingsAndTheQueueSurviveSigkillAtAnyMoment) {
  const sw::testing::TempDir temp("sw-kill");
  const auto& dir = temp.path();
  std::mt19937 random(20240611);
  int saved = 0;                // the last settings value the driver finished
  std::set<std::string> acked;  // the events it finished queueing
  int killedWhileWriting = 0;
  for (int round = 0; round < 60; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      JsonSettingsStore settings(dir / "settings.json");
      QueuedAnalyticsService analytics(std::make_unique<FileTextStore>(dir / "analytics-queue.json"),
                                       AppendingLinesTo(dir / "analytics.jsonl"), 100000);
      for (int n = settings.GetInt("n", 0) + 1;; ++n) {
        settings.SetInt("n", n);
        analytics.LevelStarted(n);
        const std::string ack =
            std::to_string(n) + " " + analytics.sharedQueue()->Front(100000).back().id + "\n";
        if (::write(pipe[1], ack.data(), ack.size()) < 0) ::_exit(1);
      }
    }
    ::close(pipe[1]);
    // The kill falls at a random moment after the driver's first finished
    // step, however slow the disk is.
    std::string acks;
    char buffer[4096];
    while (acks.find('\n') == std::string::npos) {
      const ssize_t n = ::read(pipe[0], buffer, sizeof buffer);
      if (n <= 0) break;
      acks.append(buffer, static_cast<size_t>(n));
    }
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the driver ended by itself";
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
      acks.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    std::istringstream lines(acks);
    for (std::string value, id; lines >> value >> id;) {
      saved = std::stoi(value);
      acked.insert(id);
    }
    killedWhileWriting +=
        fs::exists(dir / "settings.json.tmp") || fs::exists(dir / "analytics-queue.json.tmp");

    std::vector<std::string> reports;
    auto report = [&](const std::string& m) { reports.push_back(m); };
    JsonSettingsStore settings(dir / "settings.json", report);
    EXPECT_GE(settings.GetInt("n", 0), saved) << "round " << round;
    AnalyticsQueue queue(
        std::make_unique<FileTextStore>(dir / "analytics-queue.json"), 100000,
        [] { return std::string("lost"); }, report);
    ASSERT_TRUE(reports.empty()) << "round " << round << ": " << reports[0];
    std::set<std::string> queued;
    for (const auto& e : queue.Front(100000)) queued.insert(WriteJson(e.ToJson()));
    std::set<std::string> queuedIds;
    for (const auto& e : queue.Front(100000)) queuedIds.insert(e.id);
    for (const auto& id : acked) ASSERT_TRUE(queuedIds.contains(id)) << "round " << round << ": lost " << id;
    // Every line reads, no id stands for two events, and every queued event is logged.
    std::ifstream log(dir / "analytics.jsonl");
    std::map<std::string, std::string> logged;
    for (std::string line; std::getline(log, line);) {
      const json j = json::parse(line, nullptr, false);
      ASSERT_TRUE(j.is_object()) << "round " << round << ": " << line;
      const auto [it, added] = logged.emplace(j["id"].get<std::string>(), j.dump());
      EXPECT_TRUE(added || it->second == j.dump()) << "two events under " << it->first;
    }
    for (const auto& e : queued)
      EXPECT_TRUE(logged.contains(json::parse(e)["id"].get<std::string>())) << "not logged: " << e;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(acked.size(), 60u) << "the driver got to work between kills";
  std::cout << acked.size() << " events and settings value " << saved << " through 60 kills, "
            << killedWhileWriting << " of them with a temporary file left\n";
}

}  // namespace
}  // namespace sw::test
