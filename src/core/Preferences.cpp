/*
 * Turns stored integers into settings and back. Setters drop values outside a setting's range,
 * then write to the store before emitting changed, so that a handler reading the setting finds the
 * new value. Getters check the range again, since the store may hold anything, and fall back to
 * the default.
 */
#include "core/Preferences.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/SettingsStore.h"

namespace sw {
namespace {

// An empty key marks TextSize and Language, which are not on/off: Flag then answers false and
// SetFlag does nothing.
std::string_view FlagKey(Preferences::Setting s) {
  switch (s) {
    case Preferences::Setting::ColourSafeKeys:
      return Preferences::kColourSafeKeysKey;
    case Preferences::Setting::ShapeCues:
      return Preferences::kShapeCuesKey;
    case Preferences::Setting::ReducedMotion:
      return Preferences::kReducedMotionKey;
    case Preferences::Setting::HighContrast:
      return Preferences::kHighContrastKey;
    default:
      return {};
  }
}

}  // namespace

Language LanguageForTag(std::string_view tag) {
  std::string two;
  for (char c : tag.substr(0, 2)) two += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The two letters count only when the tag ends there or a non-letter follows: "de-AT" is German,
  // but "deu" falls through to English.
  const bool whole = tag.size() == 2 || (tag.size() > 2 && !std::isalpha(static_cast<unsigned char>(tag[2])));
  if (whole && two == "de") return Language::German;
  if (whole && two == "es") return Language::Spanish;
  return Language::English;
}

NumberFormat NumberFormatOf(Language language) {
  NumberFormat f;
  f.decimalSeparator = language == Language::English ? '.' : ',';
  return f;
}

Preferences::Preferences(SettingsStore& store, std::string_view systemLanguageTag)
    : store_(store), system_(LanguageForTag(systemLanguageTag)) {}

bool Preferences::Flag(Setting setting) const {
  const std::string_view key = FlagKey(setting);
  // Only a stored 1 is on; a 2 reads as off.
  return !key.empty() && store_.GetInt(key, 0) == 1;
}

void Preferences::SetFlag(Setting setting, bool on) {
  const std::string_view key = FlagKey(setting);
  if (key.empty()) return;
  store_.SetInt(key, on ? 1 : 0);
  changed.Emit(setting);
}

int Preferences::textSizePercent() const {
  const int stored = store_.GetInt(kTextSizeKey, kTextSizes[0]);
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes)
             ? stored
             : kTextSizes[0];
}

void Preferences::SetTextSizePercent(int percent) {
  if (std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) == std::end(kTextSizes)) return;
  store_.SetInt(kTextSizeKey, percent);
  changed.Emit(Setting::TextSize);
}

int Preferences::languageChoice() const {
  const int stored = store_.GetInt(kLanguageKey, kSystemLanguage);
  // 0 is the system choice and the languages run from 1 to 3, so kLanguageCount itself is a valid
  // choice.
  return stored >= kSystemLanguage && stored <= kLanguageCount ? stored : kSystemLanguage;
}

void Preferences::SetLanguageChoice(int choice) {
  if (choice < kSystemLanguage || choice > kLanguageCount) return;
  store_.SetInt(kLanguageKey, choice);
  changed.Emit(Setting::Language);
}

Language Preferences::language() const {
  const int choice = languageChoice();
  // Undoes the offset of one: choice 2 becomes Language 1, German.
  return choice == kSystemLanguage ? system_ : static_cast<Language>(choice - 1);
}

}  // namespace sw
