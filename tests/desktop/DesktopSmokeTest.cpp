// Starts the desktop game under a virtual X server and checks what it drew.
// Screenshots are kept in <build>/screenshots for people to look at.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / program;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return "";
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  bool loaded() const { return !rgba.empty(); }
};

Picture Load(const fs::path& png) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return p;
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

// Share of the pixels taken by the most common colour, and how many colours
// there are (quantised to 5 bits a channel so gradients count as a few).
void ColourStats(const Picture& p, double& commonest, size_t& colours) {
  std::map<uint32_t, size_t> counts;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    ++counts[(p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3)];
  size_t top = 0;
  for (const auto& [c, n] : counts) top = std::max(top, n);
  commonest = static_cast<double>(top) / (p.rgba.size() / 4.0);
  colours = counts.size();
}

double Difference(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size()) return 1;
  size_t differing = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        30)
      ++differing;
  return static_cast<double>(differing) / (a.rgba.size() / 4.0);
}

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
    const fs::path logFile = data_ / "run.log";
    // Parallel test runs each search for a free display from a different
    // starting number, so two servers do not race for the same one.
    const std::string server = std::to_string(100 + getpid() % 3000);
    const std::string command = xvfb_ + " -a -n " + server + " -s \"-screen 0 800x1400x24\" " +
                                binary_.string() + " --data-dir " + data_.string() + " " + args + " > " +
                                logFile.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static void ExpectAPicture(const Picture& p, const std::string& what, int width = 720, int height = 1280) {
    ASSERT_TRUE(p.loaded()) << what;
    EXPECT_EQ(p.width, width) << what;
    EXPECT_EQ(p.height, height) << what;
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

// Level 30 shows five names at once, long ones among them. Each palette,
// text size, the contrast and the pause menu in each language, on a phone
// of the reference shape and a tall one, for people to look at; each one
// must differ from the standard look it changes.
TEST_F(DesktopSmokeTest, ShowsEachPaletteTextSizeAndLanguage) {
  struct Shot {
    std::string name;
    std::string before;  // run with the pause menu open, then it is closed unless the shot is of it
    bool ofTheMenu;
  };
  const std::vector<Shot> shots = {
      {"standard", "", false},
      {"colour-safe", "ui ToggleSetting 0\n", false},
      {"text-1.25x", "ui ToggleSetting 0\nui NextTextSize\n", false},
      {"text-1.5x", "ui NextTextSize\n", false},
      {"high-contrast", "ui ToggleSetting 3\n", false},
      {"colour-safe-high-contrast-1.5x", "ui ToggleSetting 0\n", false},
      {"pause-menu-en", "ui ToggleSetting 0\nui ToggleSetting 3\nui NextTextSize\nui NextLanguage\n", true},
      {"pause-menu-de-1.5x", "ui NextLanguage\nui NextTextSize\nui NextTextSize\n", true},
      {"pause-menu-es-1.5x", "ui NextLanguage\n", true},
  };
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{720, 1280}, {1080, 2340}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    const fs::path script = data_ / ("looks-" + size + ".txt");
    std::ofstream out(script);
    out << "seconds 3\n";
    std::vector<fs::path> files;
    for (const Shot& shot : shots) {
      files.push_back(out_ / ("look-" + size + "-" + shot.name + ".png"));
      fs::remove(files.back());
      out << "press Escape\n"
          << shot.before << (shot.ofTheMenu ? "" : "press Escape\n") << "frames 2\n"
          << "screenshot " << files.back().string() << "\n"
          << (shot.ofTheMenu ? "press Escape\n" : "");
    }
    out.close();
    fs::remove_all(data_ / "settings.json");
    std::string log;
    ASSERT_EQ(Run("--level 30 --language en --screen " + size + " --script " + script.string(), log), 0)
        << log;
    std::vector<Picture> pictures;
    for (size_t i = 0; i < shots.size(); ++i) {
      pictures.push_back(Load(files[i]));
      ExpectAPicture(pictures.back(), shots[i].name, width, height);
    }
    for (size_t i = 1; i < shots.size(); ++i)
      EXPECT_GT(Difference(pictures[i], pictures[i - 1]), 0.002)
          << shots[i].name << " looks as the one before";
    EXPECT_GT(Difference(pictures[7], pictures[6]), 0.002) << "the German menu looks as the English one";
  }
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
