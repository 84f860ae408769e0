#include "ui/InterfaceText.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/InterfaceTextTable.h"

namespace sw {

std::string InterfaceText(Language language, std::string_view key) {
  const int column = static_cast<int>(language);
  for (const InterfaceTextEntry& e : InterfaceTextTable())
    if (e.key == key) return std::string(e.text[column >= 0 && column < kLanguageCount ? column : 0]);
  return std::string(key);
}

std::string InterfaceText(const Engine& engine, std::string_view key) {
  return InterfaceText(engine.preferences().language(), key);
}

// Applied as the object shows, so a panel opened after a change never shows
// the old language for a frame.
void LocalText::OnEnable() {
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s == Preferences::Setting::Language) Apply();
  });
  Apply();
}

// An object without a Text widget is left alone.
void LocalText::Apply() {
  if (auto* t = object().GetComponent<Text>()) t->text = InterfaceText(engine(), key);
}

}  // namespace sw
