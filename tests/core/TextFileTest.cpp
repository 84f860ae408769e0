/*
 * Puts the same kinds of bad file in front of each local file reader listed in a table and checks
 * that it refuses them, says why and keeps the file. Each table entry opens its reader on a
 * directory and returns the messages it gave; the entries are crossed with the kinds of bad file
 * to make the test cases. A case first plants the bad file, then runs the reader under a time
 * limit and searches its messages. Two further tests cover the exact size limit of a read and the
 * clean-up after a failed write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "core/AnalyticsQueue.h"
#include "core/FetchedRemoteValues.h"
#include "core/JsonSettingsStore.h"
#include "core/Log.h"
#include "core/RemoteValues.h"
#include "core/TextFile.h"
#include "core/TextStore.h"
#include "support/BadFiles.h"
#include "support/TestEnvironment.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using sw::testing::BadFile;
using ::testing::HasSubstr;

// One local file reader of the game: where it reads, how much it takes, and
// what it says of a file it refuses (every message it gave).
struct Reader {
  const char* name;
  const char* file;
  // The reader's own limit, repeated here so that MakeBadFile knows the size in question; it has
  // to follow any change of that limit.
  size_t maxBytes;
  // Runs the reader on a directory already holding the bad file, checks the state the refusal
  // leaves it in and returns its messages.
  std::function<std::string(const fs::path& dir)> open;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

const Reader kReaders[] = {
    {"Settings", "settings.json", 1u << 20,
     [](const fs::path& dir) {
       // Declared before the store, whose callback refers to it.
       std::vector<std::string> reports;
       JsonSettingsStore store(dir / "settings.json", [&](const std::string& m) { reports.push_back(m); });
       EXPECT_TRUE(store.keepsFile()) << "a file that was not read is never saved over";
       return Joined(reports);
     }},
    {"AnalyticsQueue", "analytics-queue.json", FileTextStore::kDefaultMaxBytes,
     [](const fs::path& dir) {
       std::vector<std::string> reports;
       AnalyticsQueue queue(
           std::make_unique<FileTextStore>(dir / "analytics-queue.json"), 10,
           [] { return std::string("dev"); }, [&](const std::string& m) { reports.push_back(m); });
       EXPECT_EQ(queue.size(), 0u);
       return Joined(reports);
     }},
    {"RemoteValuesFile", "tuning.json", 1u << 20,
     [](const fs::path& dir) {
       JsonRemoteValues values;
       std::string error;
       EXPECT_FALSE(values.LoadFile(dir / "tuning.json", error));
       return error;
     }},
    {"RemoteValuesCache", "remote-values.json", 1u << 20,
     [](const fs::path& dir) {
       // A good companion with the same address as below, so that the values file is the one thing
       // wrong.
       std::ofstream(dir / "remote-values.meta")
           << R"({"url": "http://127.0.0.1:9/r.json", "etag": "\"1\""})";
       FetchedRemoteValues values({}, dir, "http://127.0.0.1:9/r.json");
       EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Defaults);
       // The constructor is given no log; its messages wait until TakeUpdates hands them over.
       Log log;
       values.TakeUpdates(log);
       return Joined(log.lines());
     }},
    {"RemoteValuesMeta", "remote-values.meta", 64u << 10,
     [](const fs::path& dir) {
       std::ofstream(dir / "remote-values.json") << R"({"hint_price": 5})";
       FetchedRemoteValues values({}, dir, "http://127.0.0.1:9/r.json");
       EXPECT_EQ(values.source(), FetchedRemoteValues::Source::Defaults);
       Log log;
       values.TakeUpdates(log);
       return Joined(log.lines());
     }},
    {"LevelFile", "levels.json", 8u << 20,
     [](const fs::path& dir) {
       GameContent content;
       std::vector<ContentError> errors;
       EXPECT_FALSE(LoadGameContent(dir / "levels.json", content, errors));
       std::string all;
       for (const auto& e : errors) all += FormatContentError(e) + "\n";
       return all;
     }},
};

struct ReaderCase {
  // Points into kReaders, which is defined earlier in the same source file, so it is ready before
  // the cases are built and lasts for the whole run.
  const Reader* reader;
  BadFile kind;
};

class LocalFileReaders : public ::testing::TestWithParam<ReaderCase> {
 protected:
  sw::testing::TempDir temp_{"sw-readers"};
  fs::path dir_ = temp_.path();
};

TEST_P(LocalFileReaders, RefuseAnythingButARegularFileOfTheirSize) {
  const auto [reader, kind] = GetParam();
  const fs::path file = dir_ / reader->file;
  ASSERT_TRUE(sw::testing::MakeBadFile(kind, file, reader->maxBytes));
  std::string said;
  // Opening a FIFO for reading blocks while nobody writes, so the reader runs under a time limit;
  // said is declared outside to carry its messages out.
  ASSERT_TRUE(sw::testing::EndsInTime([&] { said = reader->open(dir_); }, file)) << "waits on a FIFO";
  EXPECT_THAT(said, HasSubstr(file.string())) << "the refusal names the file";
  if (kind == BadFile::Oversized && std::string(reader->name) == "LevelFile")
    EXPECT_THAT(said, HasSubstr("a level file is expected below 8 MiB"));
  else
    EXPECT_THAT(said, HasSubstr(sw::testing::BadFileReason(kind)));
  // symlink_status looks at the link itself, so a link to a device counts without being followed.
  // Either place will do, as a reader may set the file aside.
  EXPECT_TRUE(fs::exists(fs::symlink_status(file)) ||
              fs::exists(fs::symlink_status(file.string() + ".corrupt")))
      << "the file itself is kept";
}

std::vector<ReaderCase> AllCases() {
  std::vector<ReaderCase> cases;
  // Taken by reference, because the address of r is kept; six readers and three kinds make 18
  // cases.
  for (const Reader& r : kReaders)
    for (BadFile kind : {BadFile::DeviceLink, BadFile::Fifo, BadFile::Oversized}) cases.push_back({&r, kind});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryReader, LocalFileReaders, ::testing::ValuesIn(AllCases()),
                         [](const auto& test) {
                           return std::string(test.param.reader->name) +
                                  sw::testing::BadFileName(test.param.kind);
                         });

// The limit is the reader's own: a file of exactly that size is read.
TEST(ReadTextFileTest, ReadsAFileUpToItsLimitAndTellsAMissingOne) {
  const sw::testing::TempDir temp("sw-textfile");
  const auto& dir = temp.path();
  std::ofstream(dir / "ten") << "0123456789";
  std::string text;
  EXPECT_TRUE(ReadTextFile(dir / "ten", text, 10));
  EXPECT_EQ(text, "0123456789");
  const FileRead larger = ReadTextFile(dir / "ten", text, 9);
  EXPECT_EQ(larger.status, FileRead::Status::TooLarge);
  EXPECT_EQ(larger.reason, "larger than 9 bytes");
  // The refused read also clears the ten characters left by the read before.
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(ReadTextFile(dir / "absent", text, 10).missing());
}

// A write that fails leaves the old text and no temporary file.
TEST(FileTextStoreTest, AFailedWriteLeavesTheOldTextAndNoTemporaryFile) {
  const sw::testing::TempDir temp("sw-textstore");
  const auto& dir = temp.path();
  FileTextStore store(dir / "queue.json");
  ASSERT_TRUE(store.Write("old"));
  // A directory in the file's place: the rename into place fails.
  fs::create_directories(dir / "blocked.json" / "inside");
  std::string failure;
  // A file cannot replace a directory, so the failure comes at the last step, when the temporary
  // file already exists and has to be removed.
  EXPECT_FALSE(WriteFileAtomically(dir / "blocked.json", "new", &failure));
  EXPECT_THAT(failure, HasSubstr("cannot rename into place"));
  EXPECT_FALSE(fs::exists(dir / "blocked.json.tmp"));
  EXPECT_EQ(store.Read(), std::optional<std::string>("old"));
  EXPECT_FALSE(fs::exists(dir / "queue.json.tmp"));
}

}  // namespace
}  // namespace sw::test
