/*
 * Runs the pause panel: being enabled pauses the engine and being disabled lets it run on, while
 * the button handlers write the player's choices to Preferences and refresh what the panel shows.
 * Switches show their state through animator triggers, the text size and language through labels
 * that ShowValues rewrites. Preferences holds the values, so nothing is cached here and each
 * showing starts from the current ones.
 */
#include "ui/PauseMenu.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/InterfaceText.h"

namespace sw {
namespace {

using Setting = Preferences::Setting;

constexpr std::string_view kNamePlace = "{name}";

// Each language's own name, by Language.
constexpr const char* kLanguageNames[] = {"language_en", "language_de", "language_es"};

Animator* AnimatorOf(const Ref<SceneObject>& toggle) {
  return toggle ? toggle->GetComponent<Animator>() : nullptr;
}

}  // namespace

bool PauseMenu::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"ToggleSetting", &PauseMenu::ToggleSetting},
                   {"NextTextSize", &PauseMenu::NextTextSize},
                   {"NextLanguage", &PauseMenu::NextLanguage}});
}

void PauseMenu::OnEnable() {
  engine().SetPaused(true);
  // The position in `toggles` is cast to a Setting, so the list must keep that enum's order. The
  // start triggers show the stored state; "on" and "off" are left to a press.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (Animator* a = AnimatorOf(toggles[i]))
      a->SetTrigger(engine().preferences().Flag(static_cast<Setting>(i)) ? "startOn" : "startOff");
  ShowValues();
}

void PauseMenu::OnDisable() {
  engine().SetPaused(false);
}

// Settings past the toggles' list are not on/off settings and change nothing.
void PauseMenu::ToggleSetting(int setting) {
  if (setting < 0 || static_cast<size_t>(setting) >= toggles.size()) return;
  Preferences& prefs = engine().preferences();
  const auto s = static_cast<Setting>(setting);
  const bool on = !prefs.Flag(s);
  prefs.SetFlag(s, on);
  if (Animator* a = AnimatorOf(toggles[static_cast<size_t>(setting)])) a->SetTrigger(on ? "on" : "off");
}

void PauseMenu::NextTextSize() {
  Preferences& prefs = engine().preferences();
  const int* sizes = std::begin(Preferences::kTextSizes);
  const int count = static_cast<int>(std::size(Preferences::kTextSizes));
  // A stored size missing from the list gives at == count, and with several sizes (count + 1) %
  // count then picks the second entry. From the last entry the step wraps to the first.
  const int at = static_cast<int>(std::find(sizes, sizes + count, prefs.textSizePercent()) - sizes);
  prefs.SetTextSizePercent(sizes[(at + 1) % count]);
  ShowValues();
}

// The button steps through the languages, each once: the system's own is the
// choice that follows the system, so every press changes the language in use.
void PauseMenu::NextLanguage() {
  Preferences& prefs = engine().preferences();
  const int next = (static_cast<int>(prefs.language()) + 1) % kLanguageCount;
  // An explicit choice is stored as the language's index plus one: from German (1) the next is
  // Spanish (2), stored as 3, unless Spanish is the system's language, when kSystemLanguage is
  // stored instead.
  prefs.SetLanguageChoice(static_cast<Language>(next) == prefs.systemLanguage() ? Preferences::kSystemLanguage
                                                                                : 1 + next);
  ShowValues();
}

// The language in use, marked while the choice follows the system's.
std::string PauseMenu::LanguageShown() const {
  const Preferences& prefs = engine().preferences();
  const std::string name = InterfaceText(engine(), kLanguageNames[static_cast<int>(prefs.language())]);
  if (prefs.languageChoice() != Preferences::kSystemLanguage) return name;
  std::string shown = InterfaceText(engine(), "language_system");
  const size_t at = shown.find(kNamePlace);
  // A translation without the placeholder is shown as it stands, without the language's name.
  if (at != std::string::npos) shown.replace(at, kNamePlace.size(), name);
  return shown;
}

void PauseMenu::ShowValues() {
  const Preferences& prefs = engine().preferences();
  if (textSizeValue) textSizeValue->text = engine().locale().General(prefs.textScale()) + "x";
  if (languageValue) languageValue->text = LanguageShown();
}

}  // namespace sw
