/*
 * Plays a set of actions, from a typed prefix to the game-over panel, under different histories of
 * the haptics switch and compares the pulses the device recorded. The two tables are crossed, with
 * a fresh level for each pair, because the actions change the level and the toggles change the
 * switch. The stored setting has to be written before the store moves into the level, and the
 * toggles come after the keys have landed. With haptics off the expected list is empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/HapticDevice.h"
#include "core/SettingsStore.h"
#include "keyboard/KeyScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using Pulses = std::vector<HapticStrength>;
constexpr HapticStrength L = HapticStrength::Light, M = HapticStrength::Medium, H = HapticStrength::Heavy;

// Every pulse the game gives, each from what gives it in play.
struct PulseCase {
  const char* what;
  std::function<void(MiniLevel&)> act;
  Pulses pulses;  // with haptics on
};

// How the switch came to be as it is.
struct SwitchCase {
  const char* what;
  bool storedOff;
  int togglesDuringPlay;
  bool on;
};

// Three APPLEs and a PEAR in front: the keys are APP, LE, PE and AR.
MiniLevelData Fruit() {
  MiniLevelData data;
  data.shelves = {{"APPLE", "FIG"}, {"APPLE", "FIG"}, {"APPLE", "FIG"}, {"PEAR", "KIWI"}};
  return data;
}

TEST(HapticSetting, EveryPulseFollowsTheStoredAndTheToggledSwitch) {
  const std::vector<PulseCase> pulses = {
      {"a typed prefix shakes each front item it begins",
       [](MiniLevel& l) { l.Tap(*l.Key("APP")); },
       {L, L, L}},
      {"a sent word that names no front item",
       [](MiniLevel& l) {
         // PE begins PEAR, which gives the light pulse, but as a whole word it names nothing,
         // hence the heavy one.
         l.Tap(*l.Key("PE"));
         l.Tap(l.Enter());
       },
       {L, H}},
      {"a sent word that names a front item",
       [](MiniLevel& l) { ASSERT_TRUE(l.TapWord("PEAR")); },
       {L, L, M}},
      {"each flying coin as it sets off", [](MiniLevel& l) { l.ui().AddCoin(30, true, 3); }, {H, H, H}},
      {"the success panel", [](MiniLevel& l) { l.ui().ShowSuccess(0, 0); }, {L}},
      {"the game-over panel", [](MiniLevel& l) { l.ui().ShowGameOver(0); }, {H}},
  };
  const SwitchCase switches[] = {
      {"on by default", false, 0, true},
      {"stored off", true, 0, false},
      {"switched off during play", false, 1, false},
      {"switched off and on again during play", false, 2, true},
      {"stored off and switched on during play", true, 1, true},
  };
  for (const SwitchCase& s : switches) {
    for (const PulseCase& p : pulses) {
      SCOPED_TRACE(std::string(p.what) + ", haptics " + s.what);
      auto store = std::make_unique<MemorySettingsStore>();
      // Without this the key is absent, which is the on-by-default case.
      if (s.storedOff) store->SetInt("s_haptic", 0);
      MiniLevel level(std::vector<MiniLevelData>{Fruit()}, std::move(store));
      level.WaitForKeys();
      for (int i = 0; i < s.togglesDuringPlay; ++i) level.ui().SettingsToggleClick(1);
      ASSERT_EQ(level.ui().hapticEnabled, s.on);
      // Marks where the record stands, so pulses from the setup above do not count.
      const size_t before = level.engine().haptics().pulses().size();
      // An ASSERT inside an action returns from that action alone, so the comparison below still
      // runs.
      p.act(level);
      level.Wait(2);
      const Pulses& all = level.engine().haptics().pulses();
      EXPECT_EQ(Pulses(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                s.on ? p.pulses : Pulses{});
    }
  }
}

}  // namespace
}  // namespace sw::testing
