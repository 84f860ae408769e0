/*
 * Runs settings, remote values and analytics against real files in a temporary directory, with
 * most weight on broken or unreadable input. The settings tests treat each newly opened store as a
 * new launch: they write through one store, open another on the same path and compare, while
 * messages from both gather in one list. The remote value tests feed in JSON directly or from a
 * file, expect the caller's default for whatever does not fit, and check the reason given in the
 * log or error text. The analytics test reads back the lines that two services appended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AnalyticsService.h"
#include "core/Engine.h"
#include "core/JsonSettingsStore.h"
#include "core/Log.h"
#include "core/RemoteValues.h"
#include "core/TextFile.h"
#include "support/LibraryJson.h"
#include "support/TestEnvironment.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using sw::testing::ReadFileText;
using sw::testing::WriteFileText;
using ::testing::ElementsAre;

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  // Declared before dir_, which is initialised from it: members are built in declaration order.
  sw::testing::TempDir temp_{"sw-core"};
  fs::path dir_ = temp_.path();
};

class SettingsStoreTest : public TempDirTest {
 protected:
  fs::path File() const { return dir_ / "data" / "settings.json"; }
  // Opens a store as a launch would. The callback holds this fixture, so a store must be gone
  // before the fixture is; the tests keep theirs as locals.
  std::unique_ptr<JsonSettingsStore> Open() {
    return std::make_unique<JsonSettingsStore>(File(),
                                               [this](const std::string& m) { reports_.push_back(m); });
  }
  std::vector<std::string> reports_;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossLaunchesAndMissingKeysReadTheDefault) {
  {
    // The scope closes this store before the second one opens, so the later values can only come
    // from the file.
    auto store = Open();
    EXPECT_EQ(store->GetInt("clvl", 1), 1);
    EXPECT_FALSE(store->HasKey("clvl"));
    store->SetInt("clvl", 4);
    store->SetInt("gc", 250);
    store->SetInt("gc", 300);
    EXPECT_TRUE(store->lastWriteOk());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("clvl", 1), 4);
  EXPECT_EQ(store->GetInt("gc", 0), 300);
  EXPECT_EQ(store->GetInt("s_sound", 1), 1);
  EXPECT_TRUE(reports_.empty());
  // The file is plain JSON and no temporary file is left behind.
  EXPECT_EQ(nlohmann::json::parse(ReadFileText(File())), (nlohmann::json{{"clvl", 4}, {"gc", 300}}));
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

// A settings file that must be rejected as a whole. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores and must be unique.
struct CorruptCase {
  const char* name;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to label the parameter, in place
// of a dump of the struct's bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from SettingsStoreTest.
class CorruptSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsTest, FileIsKeptAsideReportedOnceAndDefaultsApply) {
  fs::create_directories(File().parent_path());
  WriteFileText(File(), GetParam().text);
  auto store = Open();
  // Defaults apply even where the text holds a readable value: the truncated case has clvl 3
  // before the cut, yet 1 comes back.
  EXPECT_EQ(store->GetInt("clvl", 1), 1);
  EXPECT_EQ(store->GetInt("gc", 0), 0);
  // Read again on purpose: further reads must not add to the single report checked below.
  EXPECT_EQ(store->GetInt("gc", 0), 0);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("settings.json.corrupt"));
  const fs::path aside = File().string() + ".corrupt";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadFileText(aside), GetParam().text);
  EXPECT_FALSE(fs::exists(File()));

  // The next write makes a good file that the next launch reads quietly.
  store->SetInt("gc", 5);
  store.reset();
  reports_.clear();
  EXPECT_EQ(Open()->GetInt("gc", 0), 5);
  EXPECT_TRUE(reports_.empty());
}

// The last four are valid JSON and fail on shape or type: the file must be an object of whole
// numbers that fit an int, and 99999999999 is beyond 2147483647.
INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest,
                         ::testing::Values(CorruptCase{"truncated", "{\"clvl\": 3, \"gc\": 1"},
                                           CorruptCase{"garbage", "\x01\x02 not json"},
                                           CorruptCase{"empty", ""}, CorruptCase{"array", "[1, 2, 3]"},
                                           CorruptCase{"text_value", "{\"clvl\": \"3\"}"},
                                           CorruptCase{"fraction", "{\"clvl\": 1.5}"},
                                           CorruptCase{"too_big", "{\"gc\": 99999999999}"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileWholeAndKeepsTheValueInMemory) {
  Open()->SetInt("clvl", 2);
  const std::string before = ReadFileText(File());
  // A directory in the temporary file's place makes the write fail before the rename.
  fs::create_directories(File().string() + ".tmp");
  auto store = Open();
  store->SetInt("clvl", 9);
  EXPECT_FALSE(store->lastWriteOk());
  // A failed write does not roll the value back: reads in this run give 9 while the file still
  // holds 2.
  EXPECT_EQ(store->GetInt("clvl", 1), 9);
  EXPECT_EQ(ReadFileText(File()), before);
  store->SetInt("clvl", 10);
  ASSERT_EQ(reports_.size(), 1u);  // one report per run of failures
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("cannot create"));
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("(Is a directory)"));
}

// A file that cannot be read may hold whole progress: it is neither set
// aside nor saved over, and the report gives the reason.
TEST_F(SettingsStoreTest, UnreadableFileIsLeftUntouchedAndNotSavedOver) {
  // A directory in the file's place is refused, even for root.
  fs::create_directories(File());
  WriteFileText(File() / "inside", "x");
  auto store = Open();
  EXPECT_EQ(store->GetInt("clvl", 1), 1);
  // keepsFile marks a store that will not write to its path, which is why the SetInt below changes
  // only memory.
  EXPECT_TRUE(store->keepsFile());
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("cannot be read (not a regular file)"));
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("without saving"));
  store->SetInt("clvl", 7);
  EXPECT_EQ(store->GetInt("clvl", 1), 7);  // kept for this run
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(ReadFileText(File() / "inside"), "x");
  EXPECT_FALSE(fs::exists(File().string() + ".corrupt"));
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(SettingsStoreTest, FileWithoutReadPermissionKeepsItsProgress) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  Open()->SetInt("clvl", 12);
  const std::string before = ReadFileText(File());
  fs::permissions(File(), fs::perms::none);
  auto store = Open();
  // Writing 1 would wipe out the saved 12 if the store treated an unreadable file as an absent
  // one.
  store->SetInt("clvl", 1);
  // Given back before the comparison, as ReadFileText needs the permission too.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("(Permission denied)"));
  EXPECT_EQ(ReadFileText(File()), before);
  EXPECT_FALSE(fs::exists(File().string() + ".corrupt"));
}

// A write that fails after its temporary file was made (the file size
// limit stops it) names the reason and removes the temporary file.
TEST_F(SettingsStoreTest, FailedWriteNamesTheReasonAndLeavesNoTemporaryFile) {
  Open()->SetInt("clvl", 3);
  const std::string before = ReadFileText(File());
  auto store = Open();
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write crosses the limit; ignored, it leaves the
  // write to fail with EFBIG, which is the reason expected below.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes: an unprivileged process may raise that again up to the hard
  // limit, but could not undo a lowered hard limit.
  rlimit tiny = old;
  // Four bytes are fewer than any JSON object with the key clvl takes, so the file can be created
  // but not completed.
  tiny.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  store->SetInt("clvl", 4);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler belong to the whole process, so both are put back before the checks,
  // whose output may itself go to a file.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(store->lastWriteOk());
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("cannot write"));
  EXPECT_THAT(reports_[0], ::testing::HasSubstr("(File too large)"));
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
  EXPECT_EQ(ReadFileText(File()), before);
  store->SetInt("clvl", 5);  // writes again once the limit is gone
  EXPECT_TRUE(store->lastWriteOk());
  EXPECT_EQ(Open()->GetInt("clvl", 1), 5);
}

// Each getter answers the default unless the value fits the type asked for: 2.5 is no whole
// number, 99999999999 overflows an int, the number 1 is no bool, and null is no text.
TEST(RemoteValuesTest, WrongTypesAndMissingKeysAnswerTheDefault) {
  const JsonRemoteValues values(sw::testing::FromLibrary(nlohmann::json::parse(R"({
    "levelorder": "1,2,3", "move_counts_add": 5, "move_enabled": true, "hint_price": "50",
    "float": 2.5, "huge": 99999999999, "flag_as_int": 1, "nothing": null
  })")));
  EXPECT_EQ(values.GetString("levelorder", "x"), "1,2,3");
  EXPECT_EQ(values.GetInt("move_counts_add", 0), 5);
  EXPECT_TRUE(values.GetBool("move_enabled", false));
  EXPECT_EQ(values.GetInt("hint_price", 100), 50);  // a decimal text
  EXPECT_EQ(values.GetInt("float", 7), 7);
  EXPECT_EQ(values.GetInt("huge", 7), 7);
  EXPECT_FALSE(values.GetBool("flag_as_int", false));
  EXPECT_EQ(values.GetString("move_counts_add", "d"), "d");
  EXPECT_EQ(values.GetString("nothing", "d"), "d");
  EXPECT_EQ(values.GetInt("absent", -1), -1);
  EXPECT_EQ(JsonRemoteValues().GetString("levelorder", "def"), "def");
}

// One value and what both getters make of it. The test takes asInt 7 to mean that the default was
// used and logged, so no case may hold a genuine 7.
struct RemoteReadCase {
  const char* json;  // the value of key "k"
  int asInt;         // GetInt with default 7
  int asBool;        // GetBool with default true: 1, 0, or -1 for the default (logged)
};

// Remote-configuration services deliver values as texts.
TEST(RemoteValuesTest, TextsAndNumbersAreReadAsTheTypeAskedFor) {
  // A number with no fraction counts as whole, so 150.0 gives 150 but 2.5 the default. 2147483648
  // is one above the int maximum. The text "1" reads as 1 and as true, while the bare number 1 is
  // refused as a bool.
  const RemoteReadCase cases[] = {
      {"150", 150, -1},      {"\"150\"", 150, -1},
      {"\"-3\"", -3, -1},    {"\"+4\"", 4, -1},
      {"150.0", 150, -1},    {"-2147483648", INT32_MIN, -1},
      {"2147483648", 7, -1}, {"\"2147483648\"", 7, -1},
      {"1e400", 7, -1},      {"\" 5\"", 7, -1},
      {"\"5 \"", 7, -1},     {"\"+-5\"", 7, -1},
      {"\"0x10\"", 7, -1},   {"2.5", 7, -1},
      {"\"\"", 7, -1},       {"true", 7, 1},
      {"false", 7, 0},       {"\"false\"", 7, 0},
      {"\"FALSE\"", 7, 0},   {"\"True\"", 7, 1},
      {"\"0\"", 0, 0},       {"\"1\"", 1, 1},
      {"\"yes\"", 7, -1},    {"1", 1, -1},
      {"null", 7, -1},       {"[1]", 7, -1},
      {"{\"a\": 1}", 7, -1},
  };
  for (const RemoteReadCase& c : cases) {
    SCOPED_TRACE(c.json);
    // The values log to the log of the engine that reads them.
    Engine engine(Services{}, nullptr);
    Log& log = engine.log();
    nlohmann::json value;
    // The library throws on a number beyond a double, so 1e400 cannot reach the test as a number.
    try {
      value = nlohmann::json::parse(c.json);
    } catch (const nlohmann::json::exception&) {
      value = "1e400";  // beyond a double: only ever seen as text
    }
    // The same value under two keys: reports are made once per key, so the int and bool reads each
    // get a line of their own.
    const JsonRemoteValues remote(sw::testing::FromLibrary(nlohmann::json{{"i", value}, {"b", value}}));
    EXPECT_EQ(remote.GetInt("i", 7), c.asInt);
    const size_t afterInt = log.total();
    EXPECT_EQ(afterInt, c.asInt == 7 ? 1u : 0u);
    // A true result alone proves little, as the default is true as well; the log count that
    // follows tells a value that was read from a default.
    EXPECT_EQ(remote.GetBool("b", true), c.asBool == -1 ? true : c.asBool == 1);
    EXPECT_EQ(log.total() - afterInt, c.asBool == -1 ? 1u : 0u);
    // Reported once per key, however often it is read.
    remote.GetInt("i", 7);
    remote.GetBool("b", true);
    EXPECT_EQ(log.total(), afterInt + (c.asBool == -1 ? 1u : 0u));
    for (const std::string& line : log.lines())
      EXPECT_THAT(line, ::testing::MatchesRegex("Remote value \"[ib]\" is .*"));
  }
}

// The line shows the refused value as JSON, a text in quotes and a number bare, and then the
// default.
TEST(RemoteValuesTest, TheLogLineNamesTheKeyAndTheDefault) {
  Engine engine(Services{}, nullptr);
  Log& log = engine.log();
  const JsonRemoteValues remote(
      sw::testing::FromLibrary(nlohmann::json{{"move_enabled", "maybe"}, {"levelorder", 5}}));
  EXPECT_TRUE(remote.GetBool("move_enabled", true));
  EXPECT_EQ(remote.GetString("levelorder", ""), "");
  EXPECT_THAT(log.lines(),
              ElementsAre("Remote value \"move_enabled\" is \"maybe\", not true or false (or the text true, "
                          "false, 1 or 0); using the default true",
                          "Remote value \"levelorder\" is 5, not a text; using the default \"\""));
}

class RemoteFileTest : public TempDirTest {};

// Whatever is wrong with the file, no value of it is used and the reason
// names the file.
TEST_F(RemoteFileTest, AnyUnexpectedFileKeepsEveryDefault) {
  // The negative_overflow case holds a good levelorder before the number that is out of range, to
  // show that nothing is taken from a file in part.
  const std::pair<const char*, const char*> files[] = {
      {"overflow_in_object", R"({"hint_price": 1e400})"},
      {"bare_overflow", "1e400"},
      {"negative_overflow", R"({"levelorder": "1", "x": -1e999})"},
      {"truncated", R"({"hint_price": )"},
      {"not_object", "[1, 2]"},
      {"number", "5"},
      {"empty", ""},
      {"bad_utf8", "{\"levelorder\": \"\xff\"}"},
  };
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    WriteFileText(dir_ / name, text);
    // Starts out with a value, so the default 100 below shows that a failed load also drops what
    // was there before.
    JsonRemoteValues values(sw::testing::FromLibrary(nlohmann::json{{"hint_price", 5}}));
    std::string error;
    EXPECT_FALSE(values.LoadFile(dir_ / name, error));
    EXPECT_THAT(error, ::testing::HasSubstr(name));
    EXPECT_EQ(values.GetInt("hint_price", 100), 100);
    EXPECT_EQ(values.GetString("levelorder", "d"), "d");
  }
  // Well-formed JSON with a text of 2u << 20, or 2097152, characters, so its size is the one
  // ground for refusing it.
  WriteFileText(dir_ / "big.json", "{\"levelorder\": \"" + std::string(2u << 20, '1') + "\"}");
  JsonRemoteValues values;
  std::string error;
  EXPECT_FALSE(values.LoadFile(dir_ / "big.json", error));
  EXPECT_THAT(error, ::testing::HasSubstr("KiB"));
  EXPECT_FALSE(values.LoadFile(dir_, error));  // a directory
  EXPECT_FALSE(values.LoadFile(dir_ / "absent.json", error));
  EXPECT_THAT(error, ::testing::HasSubstr("No such file"));
}

TEST_F(RemoteFileTest, BadFileFailsWithAReasonAndKeepsNoValues) {
  std::string error;
  JsonRemoteValues values;
  WriteFileText(dir_ / "good.json", R"({"hint_price": 75})");
  ASSERT_TRUE(values.LoadFile(dir_ / "good.json", error));
  EXPECT_EQ(values.GetInt("hint_price", 100), 75);

  WriteFileText(dir_ / "bad.json", R"({"hint_price": )");
  EXPECT_FALSE(values.LoadFile(dir_ / "bad.json", error));
  EXPECT_THAT(error, ::testing::HasSubstr("bad.json"));
  EXPECT_EQ(values.GetInt("hint_price", 100), 100);
  EXPECT_FALSE(values.LoadFile(dir_ / "absent.json", error));
}

class AnalyticsTest : public TempDirTest {};

TEST_F(AnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
  // The sub directory does not exist yet, so it has to be created on the way to the first line.
  const fs::path file = dir_ / "sub" / "analytics.jsonl";
  {
    AnalyticsService a(AppendingLinesTo(file));
    a.LevelStarted(3);
    a.LevelCompleted(3);
    EXPECT_THAT(a.events(), ElementsAre(AnalyticsEvent{AnalyticsEventType::LevelStarted, 3},
                                        AnalyticsEvent{AnalyticsEventType::LevelCompleted, 3}));
  }
  AnalyticsService(AppendingLinesTo(file)).LevelFailed(4);  // a later launch appends

  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // Each line is parsed by itself, so an event split over two lines, or two events on one, would
  // throw and fail the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  EXPECT_THAT(lines, ElementsAre(nlohmann::json{{"event", "level_started"}, {"level", 3}},
                                 nlohmann::json{{"event", "level_completed"}, {"level", 3}},
                                 nlohmann::json{{"event", "level_failed"}, {"level", 4}}));
}

}  // namespace
}  // namespace sw::test
