// Photographs every named moment of play (tests/support/Moments.cpp) on every
// screen shape with the desktop game under a virtual X server, and some
// moments again in other settings (the variants of Moments.cpp: another
// language, text size 1.5x, colour-safe keys). The pictures land in
// <build>/screenshots/<shape>/<moment>[-<variant>].png for people to look
// at; the test holds each to being a drawn scene of the screen's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "DesktopRun.h"
#include "support/Moments.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::desktoptest;

class ScreenshotSuite : public ::testing::TestWithParam<sw::Moment> {};

TEST_P(ScreenshotSuite, PhotographsTheMomentOnEveryScreenShape) {
  const std::string xvfb = FindOnPath("xvfb-run");
  SW_NEEDS(!xvfb.empty(), "xvfb-run is not installed (tools/install-deps desktop installs it)");
  const fs::path binary = fs::path(SW_BINARY_DIR) / "app" / "desktop" / "shelfword";
  SW_NEEDS(fs::exists(binary), std::string("the desktop front end was not built: ") + SW_DESKTOP_MISSING +
                                   " not found (tools/install-deps desktop installs it)");
  const sw::Moment& moment = GetParam();
  for (const sw::Variant& variant : sw::Variants())
    for (const sw::ScreenShape& shape : sw::ScreenShapes()) {
      if (!variant.Photographs(shape.name, moment.name)) continue;
      const std::string picture = moment.name + (variant.name.empty() ? "" : "-" + variant.name);
      SCOPED_TRACE(shape.name + "/" + picture);
      const fs::path dir = fs::path(SW_BINARY_DIR) / "screenshots" / shape.name;
      const fs::path shot = dir / (picture + ".png");
      const fs::path data = sw::testing::UniqueTempDir("shelfword-shots-" + shape.name + "-" + picture);
      fs::create_directories(dir);
      fs::remove(shot);
      const fs::path script = data / "moment.txt";
      {
        std::ofstream out(script);
        for (const std::string& line : sw::CommandsFor(moment, variant, shape.width, shape.height))
          out << line << "\n";
        out << "screenshot " << shot.string() << "\n";
      }
      std::string log;
      // At full scale: a scale chosen from frame times would follow the machine's load.
      std::string args = "--render-scale 1 --level " + std::to_string(moment.level) + " --screen " +
                         std::to_string(shape.width) + "x" + std::to_string(shape.height) + " --script " +
                         script.string();
      // The system language the interface follows; English unless given.
      args += " --language " + (variant.language.empty() ? std::string("en") : variant.language);
      // A fixed day: the daily puzzle's card and level are the same on every run.
      args += " --date 2027-01-04";
      ASSERT_EQ(RunUnderXvfb(xvfb, binary, data, args, data / "run.log", log), 0) << log;
      EXPECT_EQ(log.find("\"error\""), std::string::npos) << "a command of the moment failed:\n" << log;
      const Picture p = Load(shot);
      ASSERT_TRUE(p.loaded()) << shot;
      // A moment that turns the screen ({H} by {W}) ends on the turned shape.
      const bool turned =
          std::any_of(moment.commands.begin(), moment.commands.end(),
                      [](const std::string& c) { return c.find("{H} {W}") != std::string::npos; });
      EXPECT_EQ(p.width, turned ? shape.height : shape.width);
      EXPECT_EQ(p.height, turned ? shape.width : shape.height);
      double commonest = 1;
      size_t colours = 0;
      ColourStats(p, commonest, colours);
      EXPECT_LT(commonest, 0.85) << "mostly one flat colour";
      EXPECT_GT(colours, 40u) << "too few colours for a drawn scene";
      std::error_code ec;
      fs::remove_all(data, ec);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, ScreenshotSuite, ::testing::ValuesIn(sw::Moments()),
                         [](const ::testing::TestParamInfo<sw::Moment>& moment) {
                           std::string name;
                           for (char c : moment.param.name) name += c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
