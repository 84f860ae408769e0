/*
 * Checks that ImpactOccurred, a static call, reaches the engine that exists at that moment and
 * records a pulse of the expected strength there, or none for a value outside the named styles.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/Engine.h"
#include "core/HapticDevice.h"
#include "play/HapticFeedback.h"

namespace sw {
namespace {

using Style = HapticFeedback::ImpactFeedbackStyle;

TEST(HapticFeedback, EachImpactStyleGivesOnePulseOfItsStrength) {
  const std::vector<std::pair<Style, std::optional<HapticStrength>>> cases = {
      {Style::Heavy, HapticStrength::Heavy},  {Style::Medium, HapticStrength::Medium},
      {Style::Light, HapticStrength::Light},  {Style::Rigid, HapticStrength::Medium},
      {Style::Soft, HapticStrength::Light},   {static_cast<Style>(5), std::nullopt},
      {static_cast<Style>(-1), std::nullopt},
  };
  for (const auto& [style, strength] : cases) {
    SCOPED_TRACE(static_cast<int>(style));
    // A fresh engine for each style starts with an empty pulse list, so the comparison also
    // catches a second pulse.
    Engine engine(Services{}, nullptr);
    HapticFeedback::ImpactOccurred(style);
    const std::vector<HapticStrength>& pulses = engine.haptics().pulses();
    if (strength) {
      EXPECT_EQ(pulses, std::vector<HapticStrength>{*strength});
    } else {
      EXPECT_TRUE(pulses.empty());
    }
  }
}

}  // namespace
}  // namespace sw
