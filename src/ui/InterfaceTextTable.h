#pragma once

#include <span>
#include <string_view>

#include "core/Preferences.h"

namespace sw {

// One text of the interface, by its key, in each language the game ships,
// in the order of Language.
struct InterfaceTextEntry {
  std::string_view key;
  std::string_view text[kLanguageCount];
};

// Every text of the interface: what InterfaceText looks up and what the font
// atlas is baked for (tools/font-atlas links this file alone), so a letter
// added to a text is in the atlas by the next build. "{n}" in a text stands
// for a number, "{name}" for a language's name.
std::span<const InterfaceTextEntry> InterfaceTextTable();

}  // namespace sw
