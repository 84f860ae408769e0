/*
 * Looks up interface texts by key in a fixed table with one column per language, and keeps a Text
 * widget in step with it. The lookup scans the table from the top and returns a copy of the
 * matching cell. LocalText runs that lookup when its object is enabled and again when the
 * preferences report a language change, so other settings cost it nothing.
 */
#include "ui/InterfaceText.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {
namespace {

// English, German, Spanish: the order of Language.
struct Entry {
  std::string_view key;
  std::string_view text[kLanguageCount];
};

// The texts are UTF-8 written as hex escapes. Such an escape takes in all hex digits that follow
// it, so a literal must be split where the next letter is one: the "c" after \xAD in "art\xC3\xAD"
// "culo" would otherwise join the escape. Spaces at the ends matter too, since callers join a
// number directly: "Lv " goes before it, " items still on the shelves" after it.
constexpr Entry kTable[] = {
    {"level", {"Lv ", "Lv ", "Nv "}},
    {"moves",
     {"MOVES",
      "Z\xC3\x9C"
      "GE",
      "JUGADAS"}},
    {"hint", {"HINT", "TIPP", "PISTA"}},
    {"level_complete", {"LEVEL COMPLETE!", "LEVEL GESCHAFFT!", "\xC2\xA1NIVEL SUPERADO!"}},
    {"continue", {"CONTINUE", "WEITER", "CONTINUAR"}},
    {"out_of_moves", {"OUT OF MOVES", "KEINE Z\xC3\x9CGE MEHR", "SIN JUGADAS"}},
    {"try_again", {"TRY AGAIN", "NOCHMAL", "REINTENTAR"}},
    {"paused", {"PAUSED", "PAUSE", "PAUSA"}},
    {"resume", {"RESUME", "WEITERSPIELEN", "CONTINUAR"}},
    {"restart", {"RESTART LEVEL", "LEVEL NEU STARTEN", "REINICIAR NIVEL"}},
    {"sound", {"SOUND", "TON", "SONIDO"}},
    {"haptics", {"HAPTICS", "VIBRATION", "VIBRACI\xC3\x93N"}},
    {"colour_safe", {"COLOUR-SAFE KEYS", "FARBSICHERE TASTEN", "COLORES SEGUROS"}},
    {"shape_cues",
     {"SHAPE CUES", "FORMHINWEISE",
      "SE\xC3\x91"
      "ALES CON FORMAS"}},
    {"reduced_motion", {"REDUCED MOTION", "WENIGER BEWEGUNG", "MENOS MOVIMIENTO"}},
    {"high_contrast", {"HIGH CONTRAST", "HOHER KONTRAST", "ALTO CONTRASTE"}},
    {"text_size", {"TEXT SIZE", "TEXTGR\xC3\x96SSE", "TAMA\xC3\x91O DE TEXTO"}},
    {"language", {"LANGUAGE", "SPRACHE", "IDIOMA"}},
    // The choice that follows the system, then each language by its own name.
    {"language_system", {"SYSTEM", "SYSTEM", "SISTEMA"}},
    {"language_en", {"ENGLISH", "ENGLISH", "ENGLISH"}},
    {"language_de", {"DEUTSCH", "DEUTSCH", "DEUTSCH"}},
    {"language_es", {"ESPA\xC3\x91OL", "ESPA\xC3\x91OL", "ESPA\xC3\x91OL"}},
    {"enter", {"ENTER", "ENTER", "INTRO"}},
    {"delete", {"DEL", "ENTF", "BORRAR"}},
    {"combo", {"x Nice!", "x Super!", "x \xC2\xA1Genial!"}},
    {"combo_test", {"COMBO x2", "KOMBO x2", "COMBO x2"}},
    {"selector_level", {"LEVEL", "LEVEL", "NIVEL"}},
    // Why a level was lost: the first line, then the count of items left.
    {"no_moves_left", {"No moves left", "Keine Z\xC3\xBCge mehr", "Sin jugadas"}},
    {"item_left",
     {" item still on the shelves", " Artikel noch im Regal",
      " art\xC3\xAD"
      "culo a\xC3\xBAn en los estantes"}},
    {"items_left",
     {" items still on the shelves", " Artikel noch im Regal",
      " art\xC3\xAD"
      "culos a\xC3\xBAn en los estantes"}},
};

}  // namespace

// The language's number picks the column: 1 with "hint" gives "TIPP". A number outside the table
// falls back to column 0, English, instead of reading past the row.
std::string InterfaceText(Language language, std::string_view key) {
  const int column = static_cast<int>(language);
  for (const Entry& e : kTable)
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
