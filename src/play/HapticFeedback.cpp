/*
 * Turns an impact style into at most one device pulse, which must pass three checks in order: a
 * running engine, the UI manager's haptic switch, and a style that maps to a strength.
 */
#include "play/HapticFeedback.h"

#include <optional>

#include "core/Engine.h"
#include "core/HapticDevice.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

std::optional<HapticStrength> StrengthOf(HapticFeedback::ImpactFeedbackStyle style) {
  using Style = HapticFeedback::ImpactFeedbackStyle;
  switch (style) {
    case Style::Heavy:
      return HapticStrength::Heavy;
    case Style::Medium:
    case Style::Rigid:
      return HapticStrength::Medium;
    case Style::Light:
    case Style::Soft:
      return HapticStrength::Light;
  }
  return std::nullopt;
}

}  // namespace

void HapticFeedback::ImpactOccurred(ImpactFeedbackStyle style) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  // With no UI manager there is no switch to read, and the pulse goes ahead.
  if (const UIManager2* ui = UIManager2::Instance.get(); ui && !ui->hapticEnabled) return;
  if (std::optional<HapticStrength> s = StrengthOf(style)) engine->haptics().Pulse(*s);
}

}  // namespace sw
