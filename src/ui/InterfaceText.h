#pragma once

#include <string>
#include <string_view>

#include "core/Preferences.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// A text of the interface by its key (InterfaceTextTable), in a language the
// game ships. Product names are not here: they are what the player types. A
// key that is not in the table answers itself, so a missing entry shows
// rather than hides.
std::string InterfaceText(Language language, std::string_view key);
// In the language the player's preferences choose.
std::string InterfaceText(const Engine& engine, std::string_view key);

// Keeps the Text widget on its object showing the entry `key` of the table
// in the player's language: when the object shows and as the language
// changes.
class LocalText : public SceneComponent {
  SW_COMPONENT(LocalText)
 public:
  std::string key;

  void Apply();

 protected:
  void OnEnable() override;
};

}  // namespace sw
