// The music the game asks the front ends for: its shop's tune, by the level
// played; its switch, kept between runs; and silence while paused.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScriptedGame.h"
#include "frontend/MusicGain.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// The shop a level plays in asks for its tune, and the next level's shop
// takes over (levels 1, 5, 8, 9 and 14 play in these shops).
TEST(Music, EachLevelAsksForItsShopsTune) {
  const std::map<int, std::string> shops = {
      {1, "Grocery"}, {5, "Bakery"}, {8, "Pharmacy"}, {9, "Hardware"}, {14, "Florist"}};
  for (const auto& [level, shop] : shops) {
    ScriptedGame game(nullptr, {{"clvl", level}});
    const json at = game.Run("seconds 1\ndump").back();
    ASSERT_EQ(at["level"], level);
    EXPECT_EQ(at["music"]["tune"], shop) << "level " << level;
    EXPECT_TRUE(at["music"]["on"]);
  }
  ScriptedGame game(nullptr, {{"clvl", 4}});
  EXPECT_EQ(game.Run("seconds 1\ndump").back()["music"]["tune"], "Grocery");
  const json next = game.Run("press X\nseconds 2\nui SuccessBtClick\nseconds 1\ndump").back();
  ASSERT_EQ(next["level"], 5);
  EXPECT_EQ(next["music"]["tune"], "Bakery");
}

// The switch is stored at once and read at the next run; the sound's
// switch is not touched by it, nor it by the sound's.
TEST(Music, TheSwitchIsKeptBetweenRunsApartFromTheSound) {
  std::map<std::string, int> stored;
  {
    ScriptedGame game;
    const json off =
        game.Run("seconds 1\nui SettingsBtClick\nui SettingsToggleClick 2\nui Close\ndump").back();
    EXPECT_FALSE(off["music"]["on"]);
    EXPECT_EQ(off["settings"]["s_music"], 0);
    EXPECT_EQ(off["listenerVolume"], 1.0);
    EXPECT_FALSE(MusicGain::Audible(game.engine().audio(), false, false));
    for (const auto& [k, v] : game.engine().settings().All()) stored[k] = v;
  }
  {
    ScriptedGame game(nullptr, stored);
    const json next = game.Run("seconds 1\ndump").back();
    EXPECT_FALSE(next["music"]["on"]) << "the next run keeps it off";
    const json on =
        game.Run("ui SettingsBtClick\nui SettingsToggleClick 0\nui SettingsToggleClick 2\ndump").back();
    EXPECT_TRUE(on["music"]["on"]);
    EXPECT_EQ(on["settings"]["s_music"], 1);
    EXPECT_EQ(on["listenerVolume"], 0.0);
  }
}

// The pause menu pauses the game, and with it the music; resuming brings it
// back. A hidden window or page silences it the same way (the front end
// says so).
TEST(Music, SilentWhilePausedOrHidden) {
  ScriptedGame game;
  game.Run("seconds 1");
  const AudioSystem& audio = game.engine().audio();
  EXPECT_TRUE(MusicGain::Audible(audio, game.engine().paused(), false));
  EXPECT_FALSE(MusicGain::Audible(audio, game.engine().paused(), true));
  const json paused = game.Run("ui SettingsBtClick\nframes 2\ndump").back();
  ASSERT_TRUE(paused["paused"]);
  EXPECT_FALSE(MusicGain::Audible(audio, game.engine().paused(), false));
  game.Run("ui Close\nframes 2");
  EXPECT_TRUE(MusicGain::Audible(audio, game.engine().paused(), false));
}

}  // namespace
}  // namespace sw::testing
