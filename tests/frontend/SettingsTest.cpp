#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScriptedGame.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// In the tutorial: ON shakes both front ONIONs and Enter sends it as a
// failed word; then ONI, ON and Enter send ONION.
constexpr const char* kTypeAndSend = "key ON\nenter\nkey ONI\nkey ON\nenter\nframes 2\n";
constexpr const char* kSwitchHapticsOff = "ui SettingsBtClick\nui SettingsToggleClick 1\nui Close\n";

struct HapticCase {
  std::string what;
  std::map<std::string, int> stored;
  std::string before;  // script run before the typing
  bool pulses;
};

TEST(SettingsSwitches, TypingAndSentWordsPulseOnlyWithHapticsOn) {
  const std::vector<HapticCase> cases = {
      {"on by default", {}, "", true},
      {"stored off", {{"s_haptic", 0}}, "", false},
      {"switched off during the level", {}, kSwitchHapticsOff, false},
      {"switched off and on again", {}, std::string(kSwitchHapticsOff) + kSwitchHapticsOff, true},
  };
  for (const HapticCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game(nullptr, c.stored);
    game.Run("seconds 2.5\n" + c.before + "dump");  // the dump takes in the pulses so far
    const json after = game.Run(std::string(kTypeAndSend) + "dump").back();
    ASSERT_EQ(after["moveCount"], 2);
    EXPECT_EQ(after["events"]["haptics"].empty(), !c.pulses) << after["events"]["haptics"].dump();
  }
}

TEST(SettingsSwitches, SoundOffSilencesAtOnceAndStaysOffAfterAReload) {
  ScriptedGame game;
  const json off = game.Run("seconds 2.5\nui SettingsBtClick\nui SettingsToggleClick 0\ndump").back();
  EXPECT_EQ(off["listenerVolume"], 0.0);
  EXPECT_EQ(off["settings"]["s_sound"], 0);

  // The restart reloads the scene; the stored switch holds.
  const json reloaded =
      game.Run(
              "ui Close\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\n"
              "seconds 1.1\nui RestartBtClick\nseconds 1\ndump")
          .back();
  EXPECT_EQ(reloaded["events"]["reloads"], 1);
  EXPECT_EQ(reloaded["listenerVolume"], 0.0);

  const json on = game.Run("ui SettingsBtClick\nui SettingsToggleClick 0\ndump").back();
  EXPECT_EQ(on["listenerVolume"], 1.0);
  EXPECT_EQ(on["settings"]["s_sound"], 1);
}

}  // namespace
}  // namespace sw::testing
