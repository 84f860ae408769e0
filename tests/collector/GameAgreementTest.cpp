#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Batch.h"
#include "Collector.h"
#include "core/AnalyticsQueue.h"
#include "level/LevelManagerScript.h"
#include "support/BadFiles.h"
#include "support/TestEnvironment.h"

namespace sw::collector {
namespace {

namespace fs = std::filesystem;

static_assert(LevelManagerScript::kMaxLevel <= kMaxEventLevel,
              "the game must never queue an event of a level the collector refuses");

// A batch of one event at the longest sequence number a queue makes.
std::string BatchOf(const std::string& device, int level) {
  return nlohmann::json{{"device", device},
                        {"events",
                         {{{"id", device + "-" + std::to_string(UINT64_MAX)},
                           {"time", 1},
                           {"event", "level_completed"},
                           {"level", level}}}}}
      .dump();
}

// A device id the queue keeps is one the collector takes with every event id
// made from it; one the queue replaces would be refused.
TEST(GameAgreementTest, TheQueueKeepsExactlyTheDeviceIdsTheCollectorTakes) {
  const std::string devices[] = {
      "0123456789abcdef", "a",  "A.b_c-d", std::string(43, 'x'), std::string(44, 'x'), "my device", "",
      "caf\xc3\xa9",      "a/b"};
  for (const std::string& device : devices) {
    Batch batch;
    std::string error;
    EXPECT_EQ(IsValidDeviceId(device), ParseBatch(BatchOf(device, 1), batch, error))
        << device << ": " << error;
  }
}

TEST(GameAgreementTest, TheCollectorTakesEveryLevelTheGameReaches) {
  Batch batch;
  std::string error;
  EXPECT_TRUE(ParseBatch(BatchOf("dev", LevelManagerScript::kMaxLevel), batch, error)) << error;
  EXPECT_FALSE(ParseBatch(BatchOf("dev", 0), batch, error));
}

// --remote is read as every local file is.
TEST(GameAgreementTest, TheServedValuesFileRefusesAnythingButARegularFileOfItsSize) {
  using sw::testing::BadFile;
  for (BadFile kind : {BadFile::DeviceLink, BadFile::Fifo, BadFile::Oversized}) {
    const sw::testing::TempDir temp("sw-served");
    const auto& dir = temp.path();
    const fs::path file = dir / "tuning.json";
    ASSERT_TRUE(sw::testing::MakeBadFile(kind, file, 1u << 20));
    std::string text, error;
    nlohmann::json values;
    bool read = true;
    ASSERT_TRUE(sw::testing::EndsInTime([&] { read = ReadServedValues(file, text, values, error); }, file))
        << sw::testing::BadFileName(kind) << " waits";
    EXPECT_FALSE(read);
    EXPECT_THAT(
        error, ::testing::HasSubstr(file.string() + ": cannot be read (" + sw::testing::BadFileReason(kind)));
  }
}

}  // namespace
}  // namespace sw::collector
