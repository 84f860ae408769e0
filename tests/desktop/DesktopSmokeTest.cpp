// Starts the desktop game under a virtual X server and checks what it drew.
// Screenshots are kept in <build>/screenshots for people to look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DesktopRun.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::desktoptest;

class DesktopSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindOnPath("xvfb-run");
    if (xvfb_.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    binary_ = fs::path(SW_BINARY_DIR) / "app" / "desktop" / "shelfword";
    if (!fs::exists(binary_)) GTEST_SKIP() << "the desktop front end was not built (SDL2 missing?)";
    out_ = fs::path(SW_BINARY_DIR) / "screenshots";
    fs::create_directories(out_);
    data_ = fs::temp_directory_path() /
            ("shelfword-smoke-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_);
    fs::create_directories(data_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
  }

  // Runs the game with the arguments; answers its exit code, its output in `log`.
  int Run(const std::string& args, std::string& log) {
    return RunUnderXvfb(xvfb_, binary_, data_, args, data_ / "run.log", log);
  }

  static void ExpectAPicture(const Picture& p, const std::string& what) {
    ASSERT_TRUE(p.loaded()) << what;
    EXPECT_EQ(p.width, 720) << what;
    EXPECT_EQ(p.height, 1280) << what;
    double commonest = 1;
    size_t colours = 0;
    ColourStats(p, commonest, colours);
    EXPECT_LT(commonest, 0.85) << what << ": mostly one flat colour";
    EXPECT_GT(colours, 40u) << what << ": too few colours for a drawn scene";
  }

  std::string xvfb_;
  fs::path binary_, out_, data_;
};

TEST_F(DesktopSmokeTest, DrawsTheRendererDemo) {
  const fs::path shot = out_ / "demo.png";
  fs::remove(shot);
  std::string log;
  ASSERT_EQ(Run("--demo --frames 30 --screenshot " + shot.string(), log), 0) << log;
  ExpectAPicture(Load(shot), "demo");
}

TEST_F(DesktopSmokeTest, PlaysTheTutorialLevelToItsSuccessPanel) {
  const fs::path level = out_ / "level.png", settings = out_ / "settings.png", success = out_ / "success.png";
  for (const auto& f : {level, settings, success}) fs::remove(f);
  const fs::path script = data_ / "tutorial.txt";
  std::ofstream(script) << "frames 120\n"
                        << "screenshot " << level.string() << "\n"
                        << "ui SettingsBtClick\n"
                        << "frames 30\n"
                        << "screenshot " << settings.string() << "\n"
                        << "autoplay\n"
                        << "frames 90\n"
                        << "screenshot " << success.string() << "\n";
  std::string log;
  ASSERT_EQ(Run("--level 1 --script " + script.string(), log), 0) << log;
  EXPECT_NE(log.find("\"result\":\"won\""), std::string::npos) << log;
  const Picture inPlay = Load(level), panel = Load(settings), won = Load(success);
  ExpectAPicture(inPlay, "level in play");
  ExpectAPicture(panel, "settings panel");
  ExpectAPicture(won, "success panel");
  EXPECT_GT(Difference(inPlay, panel), 0.02) << "the settings panel did not show";
  EXPECT_GT(Difference(inPlay, won), 0.02) << "the success panel did not show";
}

TEST_F(DesktopSmokeTest, SaysSoWithoutADisplay) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + binary_.string() + " --frames 1 > " +
                              (data_ / "nodisplay.log").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(data_ / "nodisplay.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(WEXITSTATUS(status), 3) << log;
  EXPECT_NE(log.find("no display"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
