/*
 * Runs the built simulator as a child process, the way a shell user would, and judges it by its
 * exit code, the JSON lines it prints and the files it leaves in its data directory. The fixture's
 * tests build an argument string, often feed a command script on standard input, and split the
 * answer into one JSON value per line. The later tests start no process: they hand argument lists
 * straight to the option parser and compare the resulting options or the exact error text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <set>

#include <nlohmann/json.hpp>

#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "support/TestEnvironment.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the simulator binary through the shell; answers its exit code and its
// standard output (standard error too when `withErrors`). With a limit, a run
// past that many seconds is ended and answers 124.
int RunSim(const std::string& args, std::string& out, bool withErrors = false, int limitSeconds = 0) {
  const fs::path binary = fs::path(SW_BINARY_DIR) / "app" / "sim" / "shelfword-sim";
  const std::string limit = limitSeconds > 0 ? "timeout " + std::to_string(limitSeconds) + " " : "";
  // The arguments are pasted in unquoted, which lets callers put a redirection such as "< script"
  // among them; a path passed this way must therefore hold no spaces.
  const std::string command = limit + binary.string() + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  out.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  // Reading goes on until the pipe is drained, before pclose waits for the process: a child
  // blocked on a full pipe would never exit. Each block is appended by its length, so a zero byte
  // does not cut the output.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit code and gives -1, like a failed popen, which no test
  // expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<json> JsonLines(const std::string& out) {
  std::vector<json> lines;
  size_t start = 0;
  // Only text closed by a newline counts: a last line cut short is dropped, so it shows up as a
  // wrong line count. For "{}\n{}\n" the ends are 2 and 5, giving two values. A complete line that
  // is not JSON makes parse throw, which fails the test.
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(json::parse(out.substr(start, end - start)));
  return lines;
}

class SimCommandLine : public ::testing::Test {
 protected:
  // Must stay declared before data_, which is initialised from its path.
  testing::TempDir temp_{"shelfword-cli"};
  fs::path data_ = temp_.path();
};

TEST_F(SimCommandLine, LevelStartsTheSimulatorAtThatLevel) {
  fs::create_directories(data_);
  const fs::path script = data_ / "script";
  // The stream is a temporary, closed at the end of this statement, so the script is fully written
  // before the simulator reads it.
  std::ofstream(script) << "frames 1\ndump\n";
  std::string out;
  ASSERT_EQ(RunSim("sim --level 12 --data-dir " + data_.string() + " < " + script.string(), out), 0);
  const std::vector<json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 2u) << out;
  EXPECT_EQ(lines[1]["level"], 12);
  EXPECT_EQ(lines[1]["levelText"], "Lv 12");
  EXPECT_EQ(lines[1]["settings"]["clvl"], 12);
}

TEST_F(SimCommandLine, LevelStartsTheAutoplayerAtThatLevel) {
  std::string out;
  ASSERT_EQ(RunSim("autoplay --level 31 --count 1", out), 0) << out;
  const std::vector<json> lines = JsonLines(out);
  ASSERT_EQ(lines.size(), 1u) << out;
  EXPECT_EQ(lines[0]["level"], 31);
  EXPECT_EQ(lines[0]["result"], "won");
}

TEST_F(SimCommandLine, ALevelBelowOneIsRefused) {
  // Two numbers out of range and one word that is no number must all end in the same message and
  // exit code 2.
  for (const std::string value : {"0", "-3", "twelve"}) {
    std::string out;
    // With empty input, a simulator that wrongly accepted the value would meet the end of its
    // commands instead of waiting for a terminal.
    EXPECT_EQ(RunSim("sim --level " + value + " < /dev/null", out, true), 2) << value;
    EXPECT_NE(out.find("--level expects a whole number of 1 or more, got '" + value + "'"), std::string::npos)
        << out;
  }
}

TEST_F(SimCommandLine, AContinuingSessionKeepsItsProgressAndAPlayersEvents) {
  std::string out;
  ASSERT_EQ(RunSim("autoplay --continue --count 3 --data-dir " + data_.string(), out), 0) << out;
  ASSERT_EQ(JsonLines(out).size(), 3u) << out;
  ASSERT_EQ(RunSim("autoplay --continue --count 1 --data-dir " + data_.string(), out), 0) << out;
  const std::vector<json> next = JsonLines(out);
  ASSERT_EQ(next.size(), 1u) << out;
  EXPECT_EQ(next[0]["level"], 4) << "the second session goes on where the first stopped";

  std::ifstream in(data_ / "analytics.jsonl");
  std::vector<std::string> kinds;
  std::set<std::string> ids;
  size_t lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    const json e = json::parse(line);
    // Taken before the economy's events are skipped, so the uniqueness check below covers every
    // line of the file.
    ids.insert(e["id"]);
    if (e.contains("amount")) continue;  // the economy's events
    kinds.push_back(e["event"].get<std::string>() + " " + std::to_string(e["level"].get<int>()));
    EXPECT_EQ(e.contains("moves_left"), e["event"] != "level_started") << line;
  }
  // Level 4 starts twice: the first session moves on to it after completing level 3 and ends
  // there, and the second session starts it again. In the same way the file closes with level 5
  // started but not played.
  EXPECT_EQ(kinds, (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 2",
                                             "level_completed 2", "level_started 3", "level_completed 3",
                                             "level_started 4", "level_started 4", "level_completed 4",
                                             "level_started 5"}));
  // A set drops duplicates, so equal counts mean that no id was repeated, within a session or
  // across the two.
  EXPECT_EQ(ids.size(), lines);
}

// A pause menu open when the autoplayer takes over stops the game's clock:
// the autoplayer closes it, as a player would, and plays the level to its end.
TEST_F(SimCommandLine, TheAutoplayerClosesAnOpenPauseMenuAndPlaysOn) {
  struct Case {
    const char* what;
    const char* script;
  };
  const Case cases[] = {
      {"opened before the level settles", "press Space\nautoplay\ndump\n"},
      {"opened by the gear after a word",
       "seconds 2.5\nkey ONI\nkey ON\nenter\nui SettingsBtClick\nautoplay\ndump\n"},
      {"opened while the level flies in", "frames 5\npress Escape\nframes 30\nautoplay\ndump\n"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own data directory, so progress saved by one cannot change the level the
    // next starts on.
    const fs::path dir = data_ / std::to_string(++run);
    fs::create_directories(dir);
    std::ofstream(dir / "script") << c.script;
    std::string out;
    // A run that never ends fails here instead of holding up the suite.
    ASSERT_EQ(RunSim("sim --data-dir " + dir.string() + " < " + (dir / "script").string(), out, false, 120),
              0)
        << out;
    const std::vector<json> lines = JsonLines(out);
    ASSERT_GE(lines.size(), 2u) << out;
    // The scripts end with autoplay and then dump, so the result is the last line but one. The
    // size check above keeps this index from wrapping below zero.
    const json& result = lines[lines.size() - 2];
    EXPECT_EQ(result["result"], "won") << result.dump();
    EXPECT_FALSE(result.contains("note")) << result.dump();
    EXPECT_FALSE(lines.back()["paused"]);
    EXPECT_FALSE(lines.back()["panels"]["settings"]);
  }
}

TEST(LaunchOptionsTest, ThePublishersAddressesAndWaitsAreRead) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
    std::string remoteFile, remoteUrl, collectorUrl;
  };
  const std::vector<Case> cases = {
      {{"--remote", "tuning.json"}, "", "tuning.json", "", ""},
      {{"--remote", "http://127.0.0.1:8787/remote.json"}, "", "", "http://127.0.0.1:8787/remote.json", ""},
      {{"--remote", "https://example.test/r.json"}, "", "", "https://example.test/r.json", ""},
      {{"--collector", "http://127.0.0.1:8787/v1/events"}, "", "", "", "http://127.0.0.1:8787/v1/events"},
      {{"--collector", "ftp://x/"},
       "--collector expects an http:// or https:// address, got 'ftp://x/'",
       "",
       "",
       ""},
      {{"--wait-sent", "-1"}, "--wait-sent expects seconds between 0 and 600, got '-1'", "", "", ""},
      {{"--wait-remote", "soon"}, "--wait-remote expects seconds between 0 and 600, got 'soon'", "", "", ""},
      {{"--collector"}, "--collector needs a value", "", "", ""},
  };
  for (const auto& c : cases) {
    LaunchOptions o;
    std::vector<std::string> args = c.args;
    std::string error;
    bool ok = true;
    // The index goes to the parser along with the list, so that an option can take the value after
    // it. The loop stops at the first refusal, leaving that error to be compared.
    for (size_t i = 0; i < args.size() && ok; ++i) ok = ParseLaunchOption(args, i, o, error);
    EXPECT_EQ(error, c.error) << args[0];
    if (!c.error.empty()) continue;
    // A --remote value lands in one place only: "tuning.json" must leave the URL empty, and an
    // http or https address must leave the file name empty.
    EXPECT_EQ(o.remote, c.remoteFile);
    EXPECT_EQ(RemoteUrl(o), c.remoteUrl);
    EXPECT_EQ(CollectorUrl(o), c.collectorUrl);
  }
}

// --date names the calendar day of the daily puzzle; only a real day is taken.
TEST(LaunchOptionsTest, TheDateIsARealCalendarDay) {
  struct Case {
    std::string value, error;  // error empty: accepted
  };
  // 2028 is a leap year and 2027 is not, so February 29 passes in one and fails in the other. The
  // last two cases separate a well-formed date that does not exist from text of the wrong form,
  // each with its own message.
  const std::vector<Case> cases = {
      {"2027-01-04", ""},
      {"2028-02-29", ""},
      {"2027-02-29", "--date: \"2027-02-29\" is not a day of the calendar from 1970-01-01 to 9999-12-31"},
      {"4.1.2027", "--date: \"4.1.2027\" is not a date of the form YYYY-MM-DD"},
  };
  for (const auto& c : cases) {
    LaunchOptions o;
    const std::vector<std::string> args = {"--date", c.value};
    size_t i = 0;
    std::string error;
    EXPECT_EQ(ParseLaunchOption(args, i, o, error), c.error.empty()) << c.value;
    EXPECT_EQ(error, c.error);
    if (c.error.empty()) {
      // Formatting the parsed date must give back the text passed in. Should no date be set, the
      // fallback makes this a plain mismatch instead of an exception.
      EXPECT_EQ(FormatCalendarDate(o.date.value_or(CalendarDate{})), c.value);
    }
  }
  LaunchOptions none;
  EXPECT_FALSE(none.date) << "no date unless the front end passes one";
}

}  // namespace
}  // namespace sw
