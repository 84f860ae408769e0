/*
 * Runs the built simulator as a child process on a temporary data folder and checks how it copes
 * with damaged or unusual files there. Each test lays its files first, then launches, then looks
 * at the exit code, the captured output and what the run left in the folder. The folder outlives a
 * launch, so a second launch in the same test starts from what the first one wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestEnvironment.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// The simulator run on a data folder whose files a test has laid: a launch
// with a damaged or strange file plays on and says why.
class DataFiles : public ::testing::Test {
 protected:
  // Removes a symlink itself, not what it points to, so a link to a device is cleaned up like a
  // file.
  ~DataFiles() override { fs::remove_all(data_); }
  // Plays a second and dumps; answers the exit code, the dump's log and standard error.
  int Launch(const std::string& options, std::string& said) {
    const fs::path binary = fs::path(SW_BINARY_DIR) / "app" / "sim" / "shelfword-sim";
    // The shell reports the status of the last command in the pipeline: the simulator's own, or
    // 124 when timeout ends it after 60 s.
    const std::string command = "printf 'seconds 1\\ndump\\n' | timeout 60 " + binary.string() +
                                " sim --data-dir " + data_.string() + " " + options + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    said.clear();
    char buffer[4096];
    // Reads until fread returns 0, so the simulator can't stall on a full pipe before pclose waits
    // for it.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  json Queue() const {
    std::ifstream in(data_ / "analytics-queue.json");
    // With exceptions off, a missing or broken file gives a discarded value, so callers check
    // is_object() before indexing.
    return json::parse(in, nullptr, false);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // launch.
  void Lay(const std::string& name, const std::string& text) const { std::ofstream(data_ / name) << text; }
  fs::path data_ = sw::testing::UniqueTempDir("sw-datafiles");
};

TEST_F(DataFiles, WrongTypedFieldsAreSetAsideAndTheGamePlaysOn) {
  Lay("analytics-queue.json",
      R"({"device": "abc", "next": "x", "dropped": "x", "events": [{"id": "abc-1", "time": 5, "event": "level_started", "level": 1}]})");
  Lay("remote-values.meta", R"({"url": 5})");
  std::string said;
  ASSERT_EQ(Launch("--remote http://127.0.0.1:9/r.json --offline", said), 0) << said;
  EXPECT_THAT(said, HasSubstr("has a \\\"next\\\" that is not a whole number"));
  EXPECT_THAT(said, HasSubstr("remote-values.meta: not an object of a \\\"url\\\" text"));
  EXPECT_TRUE(fs::exists(data_ / "analytics-queue.json.corrupt"));
  EXPECT_TRUE(fs::exists(data_ / "remote-values.meta.corrupt"));
  const json q = Queue();
  ASSERT_TRUE(q.is_object());
  EXPECT_EQ(q["events"][0]["id"], "abc-1") << "the event that read is kept";
  // The event laid above plus one that the launch added.
  EXPECT_EQ(q["events"].size(), 2u);
}

TEST_F(DataFiles, ADeviceInPlaceOfTheSettingsIsRefusedAtOnce) {
  // Reading /dev/zero never reaches an end, and opening a FIFO waits for a writer, so either would
  // hang the launch until the timeout.
  ASSERT_EQ(::symlink("/dev/zero", (data_ / "settings.json").c_str()), 0);
  ASSERT_EQ(::mkfifo((data_ / "analytics-queue.json").c_str(), 0644), 0);
  std::string said;
  ASSERT_EQ(Launch("", said), 0) << said;
  EXPECT_THAT(said, HasSubstr((data_ / "settings.json").string() + " cannot be read (not a regular file)"));
  EXPECT_THAT(said,
              HasSubstr((data_ / "analytics-queue.json").string() + " cannot be read (not a regular file)"));
  EXPECT_TRUE(fs::is_symlink(data_ / "settings.json")) << "left as it is";
  EXPECT_TRUE(Queue().is_object()) << "a new queue in place of the FIFO, which is kept aside";
}

TEST_F(DataFiles, EventsPastLevelAMillionAndOfARefusedDeviceAreKept) {
  Lay("analytics-queue.json",
      R"({"device": "my device", "next": 2, "events": [{"id": "my device-1", "time": 5, "event": "level_started", "level": 3}]})");
  std::string said;
  ASSERT_EQ(Launch("--level 1000001", said), 0) << said;
  EXPECT_THAT(said, HasSubstr("device id \\\"my device\\\" would be refused by the collector"));
  // The second launch has to read back the level 1000001 event that the first one stored.
  ASSERT_EQ(Launch("", said), 0) << said;
  EXPECT_FALSE(fs::exists(data_ / "analytics-queue.json.corrupt")) << said;
  const json q = Queue();
  ASSERT_TRUE(q.is_object());
  // One event laid, then one from each launch; index 1 is the first launch's.
  ASSERT_EQ(q["events"].size(), 3u);
  EXPECT_EQ(q["events"][1]["level"], 1000001);
  const std::string device = q["device"];
  for (const auto& e : q["events"]) EXPECT_TRUE(e["id"].get<std::string>().starts_with(device + "-")) << e;
}

}  // namespace
}  // namespace sw
