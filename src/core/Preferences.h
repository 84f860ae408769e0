#pragma once

#include <string>
#include <string_view>

#include "core/NumberFormat.h"
#include "core/Signal.h"

namespace sw {

class SettingsStore;

// The languages the interface is written in.
enum class Language : int { English = 0, German = 1, Spanish = 2 };
inline constexpr int kLanguageCount = 3;

// The language a system or browser language tag names ("de-AT",
// "es_ES.UTF-8", "en", "C"): German or Spanish by their two letters, else
// English.
Language LanguageForTag(std::string_view tag);
// The number format a language writes amounts in.
NumberFormat NumberFormatOf(Language language);

// The player's choices of how the game shows itself: the accessibility
// settings and the language. Each is kept in the settings store under its
// key and read from there at every use, so a change holds at once and across
// launches; every change is announced. Values in the store that are not one
// of a setting's values read as its default.
class Preferences {
 public:
  enum class Setting { ColourSafeKeys, ShapeCues, ReducedMotion, HighContrast, TextSize, Language };

  static constexpr std::string_view kColourSafeKeysKey = "s_palette";
  static constexpr std::string_view kShapeCuesKey = "s_cues";
  static constexpr std::string_view kReducedMotionKey = "s_motion";
  static constexpr std::string_view kHighContrastKey = "s_contrast";
  static constexpr std::string_view kTextSizeKey = "s_text";
  static constexpr std::string_view kLanguageKey = "s_lang";
  // Text sizes in percent of the designed size; the first is the default.
  static constexpr int kTextSizes[] = {100, 125, 150};
  // The language choice that follows the system's language; the others are
  // 1 + Language.
  static constexpr int kSystemLanguage = 0;

  Preferences(SettingsStore& store, std::string_view systemLanguageTag);

  // On/off settings (the first four of Setting), off by default.
  bool Flag(Setting setting) const;
  void SetFlag(Setting setting, bool on);
  bool colourSafeKeys() const { return Flag(Setting::ColourSafeKeys); }
  bool shapeCues() const { return Flag(Setting::ShapeCues); }
  bool reducedMotion() const { return Flag(Setting::ReducedMotion); }
  bool highContrast() const { return Flag(Setting::HighContrast); }
  // How much faster things fly (products, keys, coins): with reduced motion
  // flights take half the time.
  float flightPace() const { return reducedMotion() ? 2.0f : 1.0f; }

  // 100, 125 or 150; other values are not stored.
  int textSizePercent() const;
  float textScale() const { return static_cast<float>(textSizePercent()) / 100.0f; }
  void SetTextSizePercent(int percent);

  // kSystemLanguage or 1 + Language; other values are not stored.
  int languageChoice() const;
  void SetLanguageChoice(int choice);
  Language language() const;
  Language systemLanguage() const { return system_; }
  NumberFormat numberFormat() const { return NumberFormatOf(language()); }

  Signal<Setting> changed;

 private:
  SettingsStore& store_;
  Language system_;
};

}  // namespace sw
