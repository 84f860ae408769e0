// Starts the desktop game under a virtual X server and checks what it drew.
// Screenshots are kept in <build>/screenshots for people to look at.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "DesktopRun.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/SimSession.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::desktoptest;

// Dark ink pixels of a picture's pixel rows and columns [x0, x1) x [y0, y1),
// rows counted from the top.
size_t InkIn(const Picture& p, int x0, int y0, int x1, int y1) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* c =
          &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
      n += c[0] + c[1] + c[2] < 3 * 90;
    }
  return n;
}

// The same within a box given in fractions of the picture's size.
size_t Ink(const Picture& p, double x0, double y0, double x1, double y1) {
  return InkIn(p, static_cast<int>(x0 * p.width), static_cast<int>(y0 * p.height),
               static_cast<int>(x1 * p.width), static_cast<int>(y1 * p.height));
}

// Runs of pixel rows that carry ink: lines of text.
int InkLines(const Picture& p) {
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < p.height; ++y) {
    const bool ink = InkIn(p, 0, y, p.width, y + 1) > 2;
    lines += ink && !inLine;
    inLine = ink;
  }
  return lines;
}

// The JSON lines of a run's output (the game writes one per command).
std::vector<nlohmann::json> JsonLines(const std::string& log) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) lines.push_back(std::move(j));
  }
  return lines;
}

// The lines that carry `key`, in order.
std::vector<nlohmann::json> With(const std::vector<nlohmann::json>& lines, const std::string& key) {
  std::vector<nlohmann::json> found;
  for (const auto& j : lines)
    if (j.contains(key)) found.push_back(j);
  return found;
}

class DesktopSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindOnPath("xvfb-run");
    SW_NEEDS(!xvfb_.empty(), "xvfb-run is not installed (tools/install-deps desktop installs it)");
    binary_ = fs::path(SW_BINARY_DIR) / "app" / "desktop" / "shelfword";
    SW_NEEDS(fs::exists(binary_), std::string("the desktop front end was not built: ") + SW_DESKTOP_MISSING +
                                      " not found (tools/install-deps desktop installs it)");
    out_ = fs::path(SW_BINARY_DIR) / "screenshots";
    fs::create_directories(out_);
    data_ = sw::testing::UniqueTempDir(std::string("shelfword-smoke-") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
  }

  // Runs the game with the arguments (and the environment's assignments
  // `env`, "NAME=value ..."); answers its exit code, its output in `log`.
  int Run(const std::string& args, std::string& log, const std::string& env = "") {
    return RunUnderXvfb(xvfb_, binary_, data_, args, data_ / "run.log", log, env);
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
                        << "ui Close\n"  // the open panel keeps taps from the keys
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

// The replay of tests/replay/taps.txt ends in the hash the simulator ends in
// (tests/sim/ReplayTest.cpp), drawn frames and window events included.
TEST_F(DesktopSmokeTest, TapReplayEndsInTheSimulatorsHash) {
  const std::string source = SW_SOURCE_DIR;
  std::ifstream hashFile(source + "/tests/replay/taps.hash");
  std::string held;
  std::getline(hashFile, held);
  ASSERT_EQ(held.size(), 16u);
  std::string log;
  ASSERT_EQ(Run("--seed 1 --screen 720x1280 --script " + source + "/tests/replay/taps.txt", log), 0) << log;
  EXPECT_EQ(log.find("\"error\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"hash\":\"" + held + "\""), std::string::npos) << log;
}

// The daily puzzle of a fixed date, opened from the map and played to its
// end, ends in the hash the simulator ends in for the same date and script.
TEST_F(DesktopSmokeTest, TheDailyPuzzleOfADateEndsInTheSimulatorsHash) {
  const std::string script =
      "seconds 2.5\nui MapClick\nframes 2\nui DailyOpen\nframes 2\nui DailyPlay\nseconds 2.5\n"
      "autoplay\nseconds 1\nhash\n";
  const fs::path file = data_ / "daily.txt";
  std::ofstream(file) << script;
  std::string log;
  ASSERT_EQ(Run("--seed 1 --screen 720x1280 --date 2027-01-04 --script " + file.string(), log), 0) << log;
  EXPECT_EQ(log.find("\"error\""), std::string::npos) << log;

  sw::LaunchOptions o;
  o.seed = 1;
  o.screenWidth = 720;
  o.screenHeight = 1280;
  o.memorySettings = true;
  o.date = sw::CalendarDate{2027, 1, 4};
  std::shared_ptr<const sw::GameContent> content;
  std::vector<std::string> errors;
  auto engine = sw::MakeGameEngine(o, content, errors);
  ASSERT_TRUE(engine) << (errors.empty() ? "" : errors.front());
  sw::SimSession session(*engine, o.dt);
  std::istringstream in(script);
  std::ostringstream out;
  int n = 0;
  for (std::string line; std::getline(in, line);) session.RunLine(line, ++n, out);
  std::string simHash;
  for (const nlohmann::json& j : JsonLines(out.str()))
    if (j.contains("hash")) simHash = j["hash"];
  ASSERT_EQ(simHash.size(), 16u) << out.str();
  EXPECT_NE(log.find("\"hash\":\"" + simHash + "\""), std::string::npos) << log;
}

// The paper's camera draws the paper into its texture: blank before a word,
// the sent word's line above the print line after it.
TEST_F(DesktopSmokeTest, DrawsTheSentWordIntoThePaperTexture) {
  const fs::path blank = data_ / "blank.png", printed = data_ / "printed.png";
  const fs::path script = data_ / "paper.txt";
  std::ofstream(script) << "frames 150\n"
                        << "texture paper " << blank.string() << "\n"
                        << "autoplay 1\n"
                        << "frames 40\n"
                        << "texture paper " << printed.string() << "\n";
  std::string log;
  ASSERT_EQ(Run("--level 3 --script " + script.string(), log), 0) << log;
  const Picture before = Load(blank), after = Load(printed);
  ASSERT_TRUE(before.loaded()) << log;
  ASSERT_TRUE(after.loaded()) << log;
  EXPECT_EQ(after.width, 480);
  EXPECT_EQ(after.height, 340);
  EXPECT_EQ(Ink(before, 0, 0, 1, 1), 0u);
  // One line of letters, on the line above the empty print line.
  EXPECT_GT(Ink(after, 0, 0.5, 0.7, 0.8), 400u) << "no word on the paper";
  EXPECT_EQ(Ink(after, 0, 0, 1, 0.45), 0u);
  EXPECT_EQ(InkLines(after), 1);
}

// Pictures to look at: a sticker on its way to its product in a sticker
// level, with its word on the cut sticker's snapshot, and a receipt level
// after 20 words, whose paper shows a full window of lines.
TEST_F(DesktopSmokeTest, ShowsAStickerCutAndAReceiptAfterTwentyWords) {
  const fs::path cut = out_ / "sticker-cut.png", receipt = out_ / "receipt-20-words.png";
  const fs::path snapshot = data_ / "snapshot.png", paper = data_ / "receipt-paper.png";
  for (const auto& f : {cut, receipt}) fs::remove(f);
  const fs::path stickers = data_ / "stickers.txt", receipts = data_ / "receipt.txt";
  std::ofstream(stickers) << "frames 150\n"
                          << "autoplay 1\n"
                          << "seconds 0.45\n"
                          << "screenshot " << cut.string() << "\n"
                          << "texture paper snapshot " << snapshot.string() << "\n";
  std::ofstream(receipts) << "frames 150\n"
                          << "autoplay 20\n"
                          << "seconds 1.5\n"
                          << "screenshot " << receipt.string() << "\n"
                          << "texture paper " << paper.string() << "\n";
  std::string log;
  ASSERT_EQ(Run("--level 7 --script " + stickers.string(), log), 0) << log;
  ExpectAPicture(Load(cut), "sticker cut");
  const Picture word = Load(snapshot);
  ASSERT_TRUE(word.loaded()) << log;
  EXPECT_GT(Ink(word, 0.05, 0.3, 0.95, 0.7), 1000u) << "the cut sticker carries no word";

  ASSERT_EQ(Run("--level 27 --script " + receipts.string(), log), 0) << log;
  EXPECT_NE(log.find("\"words\":20"), std::string::npos) << log;
  ExpectAPicture(Load(receipt), "receipt after 20 words");
  const Picture lines = Load(paper);
  ASSERT_TRUE(lines.loaded()) << log;
  // Four lines show: the newest three words and the empty print line, which
  // shows none.
  EXPECT_EQ(InkLines(lines), 3);
}

// Level 50 shows six names at once, long ones among them. Each palette,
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
      {"pause-menu-en", "ui ToggleSetting 0\nui ToggleSetting 3\nui NextTextSize\n", true},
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
    ASSERT_EQ(Run("--level 50 --language en --screen " + size + " --script " + script.string(), log), 0)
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

// Without multisampling the stretch smooths the 3D scene's edges: the same
// frame with and without it differs along edges only (a blur of the whole
// scene would change most pixels), and the interface's top bar, drawn
// after the stretch, not at all.
TEST_F(DesktopSmokeTest, SmoothsTheScenesEdgesButNotTheInterface) {
  std::vector<Picture> pictures;
  for (const char* smooth : {"0", "1"}) {
    const fs::path shot = out_ / (std::string("edges-") + smooth + ".png");
    fs::remove(shot);
    const fs::path script = data_ / "edges.txt";
    std::ofstream(script) << "seconds 1\nscreenshot " << shot.string() << "\n";
    fs::remove_all(data_ / "settings.json");
    std::string log;
    ASSERT_EQ(Run(std::string("--level 32 --render-scale 1 --smooth-edges ") + smooth + " --script " +
                      script.string(),
                  log),
              0)
        << log;
    pictures.push_back(Load(shot));
    ExpectAPicture(pictures.back(), shot.filename().string());
  }
  const Picture &plain = pictures[0], &smooth = pictures[1];
  const double changed = Difference(plain, smooth);
  EXPECT_GT(changed, 0.002) << "no edge was smoothed";
  EXPECT_LT(changed, 0.08) << "more than the edges changed";
  const size_t barBytes = static_cast<size_t>(plain.width) * 120 * 4;
  ASSERT_GE(plain.rgba.size(), barBytes);
  EXPECT_TRUE(std::equal(plain.rgba.begin(), plain.rgba.begin() + static_cast<std::ptrdiff_t>(barBytes),
                         smooth.rgba.begin()))
      << "the interface's top bar changed";
}

// Pictures to look at, on a phone of the reference shape and a tall one:
// the shop wider than the screen (level 48) before and after a swipe along
// it, and the upgrade shop of the success panel before and after a buy.
TEST_F(DesktopSmokeTest, ShowsAWideShopSwipedAndTheUpgradeShop) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{720, 1280}, {1080, 2340}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    const std::vector<std::string> names = {"wide-shop", "wide-shop-swiped", "upgrade-shop",
                                            "upgrade-shop-bought"};
    std::vector<fs::path> files;
    for (const std::string& name : names) {
      files.push_back(out_ / (name + "-" + size + ".png"));
      fs::remove(files.back());
    }
    // The finger goes from the right to the left of the screen at the
    // shelves' height, far above the keys.
    const int y = height * 3 / 4;
    const fs::path script = data_ / ("wide-" + size + ".txt");
    std::ofstream(script) << "seconds 2.6\n"
                          << "screenshot " << files[0].string() << "\n"
                          << "swipe " << width * 4 / 5 << " " << y << " " << width / 5 << " " << y << " 30\n"
                          << "seconds 1\n"
                          << "screenshot " << files[1].string() << "\n"
                          << "press B\npress B\npress B\npress B\npress B\npress X\nseconds 2\n"
                          << "ui ShopBtClick\nseconds 0.5\n"
                          << "screenshot " << files[2].string() << "\n"
                          << "ui BuyClick 0\nseconds 0.3\n"
                          << "screenshot " << files[3].string() << "\n";
    fs::remove_all(data_ / "settings.json");
    std::string log;
    ASSERT_EQ(Run("--level 48 --language en --screen " + size + " --script " + script.string(), log), 0)
        << log;
    EXPECT_EQ(log.find("\"error\""), std::string::npos) << log;
    std::vector<Picture> pictures;
    for (size_t i = 0; i < names.size(); ++i) {
      pictures.push_back(Load(files[i]));
      ExpectAPicture(pictures.back(), names[i], width, height);
    }
    EXPECT_GT(Difference(pictures[1], pictures[0]), 0.02) << "the swipe did not move the view";
    EXPECT_GT(Difference(pictures[3], pictures[2]), 0.002) << "the buy changed nothing to see";
  }
}

// The tutorial played by taps that the window receives as a player's: SDL
// mouse clicks, or finger touches (which SDL also reports as mouse events),
// queued as the platform queues them and read by the game's event loop.
TEST_F(DesktopSmokeTest, ClicksAndTouchesPlayTheTutorialThroughTheWindowsEvents) {
  // Two ONIONs on each shelf: ONION twice wins.
  const std::string onion = "key ONI\nkey ON\nenter\n";
  for (const std::string input : {"mouse", "touch"}) {
    SCOPED_TRACE(input);
    const fs::path script = data_ / (input + ".txt");
    std::ofstream(script) << "input " << input << "\n"
                          << "seconds 3\n"
                          << "key ONI\n"
                          << "dump\n"
                          << "key ON\nenter\n"
                          << "seconds 2.5\n"
                          << onion << "seconds 2\n"
                          << "dump\n"
                          << "ui SuccessBtClick\n"
                          << "seconds 1\n"
                          << "dump\n";
    fs::remove_all(data_ / "settings.json");
    std::string log;
    ASSERT_EQ(Run("--level 1 --script " + script.string(), log), 0) << log;
    const std::vector<nlohmann::json> lines = JsonLines(log);
    EXPECT_TRUE(With(lines, "error").empty()) << log;
    const std::vector<nlohmann::json> dumps = With(lines, "typed");
    ASSERT_EQ(dumps.size(), 3u) << log;
    EXPECT_EQ(dumps[0]["typed"], "ONI") << "one tap, one key word";
    EXPECT_TRUE(dumps[1]["panels"]["success"]) << log;
    EXPECT_EQ(dumps[1]["moveCount"], 2);
    EXPECT_EQ(dumps[2]["level"], 2) << "the success button took the tap";
  }
}

// With sound off the mixer starts no sound; with haptics off the device
// gets no pulse: whether stored so or switched off during play.
TEST_F(DesktopSmokeTest, SoundAndHapticsOffReachNeitherTheMixerNorTheDevice) {
  const struct {
    const char* what;
    const char* stored;  // the settings file, or none
    const char* before;  // script run before the typing
    bool on;
  } cases[] = {
      {"on by default", nullptr, "", true},
      {"stored off", R"({"s_sound": 0, "s_haptic": 0})", "", false},
      {"switched off during play", nullptr,
       "ui SettingsBtClick\nui SettingsToggleClick 0\nui SettingsToggleClick 1\nui Close\nseconds 0.5\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_ / "settings.json");
    if (c.stored) std::ofstream(data_ / "settings.json") << c.stored;
    const fs::path script = data_ / "sound.txt";
    std::ofstream(script) << "seconds 3\n"
                          << c.before << "sounds\ndump\n"
                          << "key ONI\nkey ON\nenter\nseconds 1\n"
                          << "sounds\ndump\n";
    std::string log;
    // SDL's dummy audio driver mixes without a sound card.
    ASSERT_EQ(Run("--level 1 --sound --script " + script.string(), log, "SDL_AUDIODRIVER=dummy"), 0) << log;
    const std::vector<nlohmann::json> lines = JsonLines(log);
    EXPECT_TRUE(With(lines, "error").empty()) << log;
    const std::vector<nlohmann::json> sounds = With(lines, "sounds"), dumps = With(lines, "typed");
    ASSERT_EQ(sounds.size(), 2u) << log;
    ASSERT_EQ(dumps.size(), 2u) << log;
    ASSERT_TRUE(sounds[0]["sounds"]["device"]) << log;
    // The first level's shop's tune reaches the mixer, whatever the sound's switch.
    EXPECT_EQ(sounds[0]["sounds"]["tune"], "Grocery") << log;
    EXPECT_EQ(dumps[1]["moveCount"], 1) << log;
    const auto started = [&](size_t i) { return sounds[i]["sounds"]["started"].get<int>(); };
    if (c.on) {
      EXPECT_GT(started(1), started(0)) << log;
      EXPECT_FALSE(dumps[1]["events"]["haptics"].empty()) << log;
    } else {
      EXPECT_EQ(started(1), started(0)) << log;
      EXPECT_EQ(dumps[1]["events"]["haptics"], nlohmann::json::array()) << log;
    }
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
