#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class SceneObject;
class Text;

// The pause menu: the panel behind the gear button (UIManager2's
// settingsPanel) with resume, restart, the sound and haptics switches, the
// accessibility settings and the language (the one in use, "(SYSTEM)" after
// it while it follows the system's). The game is paused exactly while
// the panel is shown: showing it pauses, and however it is hidden (resume,
// Escape, a restart's reload) the game runs on.
class PauseMenu : public SceneComponent {
  SW_COMPONENT(PauseMenu)
 public:
  // The toggles of the on/off preferences, by Preferences::Setting (the
  // first four); each carries an animator with "startOn", "startOff", "on"
  // and "off", as the sound and haptics toggles do.
  std::vector<Ref<SceneObject>> toggles;
  Ref<Text> textSizeValue;
  Ref<Text> languageValue;

  // Control handlers.
  void ToggleSetting(int setting);
  void NextTextSize();
  void NextLanguage();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowValues();
  std::string LanguageShown() const;
};

}  // namespace sw
