/*
 * Holds the interface's wording as one constant table, a row to a key and a column to a language:
 * English, German, Spanish. InterfaceText walks the rows from the top, compares keys exactly and
 * takes the column whose index is the numeric value of the Language. A language outside the
 * columns falls back to the first, and an unknown key comes back as its own text. Nothing here is
 * computed or changed at run time; callers fill in the marks such as "{n}" on their own copy of
 * the string.
 */
#include "ui/InterfaceTextTable.h"

namespace sw {
namespace {

// Letters outside ASCII are written as UTF-8 bytes in hex escapes. Such an escape swallows every
// hex digit after it, so a literal must be split where the next letter is A to F or a digit: in
// "SE\xC3\x91" "ALES" the joined form would read \x91A as one value too large for a char. A row
// with too few texts still compiles and leaves the last languages empty, while one too many does
// not compile. With a duplicate key the upper row wins. A text's leading or trailing space is part
// of it, as in "Lv " before a number.
constexpr InterfaceTextEntry kTable[] = {
    {"level", {"Lv ", "Lv ", "Nv "}},
    {"moves",
     {"MOVES",
      "Z\xC3\x9C"
      "GE",
      "JUGADAS"}},
    // One-line lessons: the card a level that brings a new idea opens with.
    {"tip_tap", {"TAP TO PLAY", "TIPPEN ZUM SPIELEN", "TOCA PARA JUGAR"}},
    {"tip_combo",
     {"THREE AT ONCE IS A COMBO: IT PAYS COINS", "DREI AUF EINMAL SIND EINE KOMBO: SIE BRINGT M\xC3\x9CNZEN",
      "TRES A LA VEZ SON UN COMBO: DA MONEDAS"}},
    {"tip_stickers",
     {"THIS SHOP PRINTS A STICKER FOR EVERY WORD",
      "DIESER LADEN DRUCKT F\xC3\x9CR JEDES WORT EINEN AUFKLEBER",
      "ESTA TIENDA IMPRIME UNA PEGATINA POR PALABRA"}},
    {"tip_three_keys",
     {"LONG NAMES COME IN THREE KEYS", "LANGE NAMEN KOMMEN IN DREI TASTEN",
      "LOS NOMBRES LARGOS VAN EN TRES TECLAS"}},
    {"tip_twins",
     {"LOOK TWICE: SOME NAMES ARE NEARLY ALIKE", "GENAU HINSEHEN: MANCHE NAMEN SIND FAST GLEICH",
      "MIRA BIEN: ALGUNOS NOMBRES SE PARECEN"}},
    {"tip_hidden_rows",
     {"MORE ITEMS HIDE AT THE BACK OF THE SHELVES", "HINTEN IN DEN REGALEN STEHT NOCH MEHR",
      "HAY M\xC3\x81S PRODUCTOS OCULTOS AL FONDO"}},
    {"tip_save_name",
     {"SAVE A NAME UNTIL ITS TWINS ARE AT THE FRONT", "HEB EINEN NAMEN AUF, BIS SEINE ZWILLINGE VORNE STEHEN",
      "GUARDA UN NOMBRE HASTA QUE SUS GEMELOS EST\xC3\x89N DELANTE"}},
    {"tip_two_words",
     {"TWO-WORD NAMES: THE SPACE IS ON A KEY", "ZWEI W\xC3\x96RTER: DAS LEERZEICHEN IST AUF DER TASTE",
      "DOS PALABRAS: EL ESPACIO EST\xC3\x81 EN LA TECLA"}},
    {"tip_four_keys",
     {"THE LONGEST NAMES COME IN FOUR KEYS", "DIE L\xC3\x84NGSTEN NAMEN KOMMEN IN VIER TASTEN",
      "LOS NOMBRES M\xC3\x81S LARGOS VAN EN CUATRO TECLAS"}},
    {"tip_mixed",
     {"EVERYTHING AT ONCE: PLAN BEFORE YOU TYPE", "ALLES AUF EINMAL: ERST PLANEN, DANN TIPPEN",
      "TODO A LA VEZ: PIENSA ANTES DE ESCRIBIR"}},
    {"tip_no_spare",
     {"NO MOVE TO SPARE: EVERY WORD MUST COUNT", "KEIN ZUG ZU VIEL: JEDES WORT MUSS SITZEN",
      "NI UNA JUGADA DE SOBRA: CADA PALABRA CUENTA"}},
    {"hint", {"HINT", "TIPP", "PISTA"}},
    {"level_complete", {"LEVEL COMPLETE!", "LEVEL GESCHAFFT!", "\xC2\xA1NIVEL SUPERADO!"}},
    {"continue", {"CONTINUE", "WEITER", "CONTINUAR"}},
    {"out_of_moves", {"OUT OF MOVES", "Z\xC3\x9CGE AUFGEBRAUCHT", "JUGADAS AGOTADAS"}},
    {"try_again", {"TRY AGAIN", "NOCHMAL", "REINTENTAR"}},
    {"paused", {"PAUSED", "PAUSE", "PAUSA"}},
    {"resume", {"RESUME", "WEITERSPIELEN", "CONTINUAR"}},
    {"restart", {"RESTART LEVEL", "LEVEL NEU STARTEN", "REINICIAR NIVEL"}},
    {"sound", {"SOUND", "TON", "SONIDO"}},
    {"haptics", {"HAPTICS", "VIBRATION", "VIBRACI\xC3\x93N"}},
    {"music", {"MUSIC", "MUSIK", "M\xC3\x9ASICA"}},
    {"colour_safe", {"COLOUR-SAFE KEYS", "FARBSICHERE TASTEN", "COLORES SEGUROS"}},
    {"shape_cues",
     {"SHAPE CUES", "FORMHINWEISE",
      "SE\xC3\x91"
      "ALES CON FORMAS"}},
    {"reduced_motion", {"REDUCED MOTION", "WENIGER BEWEGUNG", "MENOS MOVIMIENTO"}},
    {"high_contrast", {"HIGH CONTRAST", "HOHER KONTRAST", "ALTO CONTRASTE"}},
    {"text_size", {"TEXT SIZE", "TEXTGR\xC3\x96SSE", "TAMA\xC3\x91O DE TEXTO"}},
    {"language", {"LANGUAGE", "SPRACHE", "IDIOMA"}},
    // The language in use while the player follows the system's, then each
    // language by its own name.
    {"language_system", {"{name} (SYSTEM)", "{name} (SYSTEM)", "{name} (SISTEMA)"}},
    {"language_en", {"ENGLISH", "ENGLISH", "ENGLISH"}},
    {"language_de", {"DEUTSCH", "DEUTSCH", "DEUTSCH"}},
    {"language_es", {"ESPA\xC3\x91OL", "ESPA\xC3\x91OL", "ESPA\xC3\x91OL"}},
    {"enter", {"ENTER", "ENTER", "INTRO"}},
    {"delete", {"DEL", "ENTF", "BORRAR"}},
    {"combo", {"x Nice!", "x Super!", "x \xC2\xA1Genial!"}},
    {"combo_test", {"COMBO x2", "KOMBO x2", "COMBO x2"}},
    {"selector_level", {"LEVEL", "LEVEL", "NIVEL"}},
    // Under the typing screen while the typed text begins no front name.
    {"no_such_item",
     {"NO SUCH ITEM", "KEIN SOLCHER ARTIKEL",
      "NO HAY TAL ART\xC3\x8D"
      "CULO"}},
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
    {"hint_free", {"FREE", "GRATIS", "GRATIS"}},
    {"map", {"MAP", "KARTE", "MAPA"}},
    // The daily puzzle: the map's entry, the top bar and result cards while
    // it plays, and its card; "{n}" is the streak's length in days.
    {"daily", {"DAILY", "T\xC3\x84GLICH", "DIARIO"}},
    {"daily_title",
     {"DAILY PUZZLE", "TAGESR\xC3\x84TSEL",
      "RETO DEL D\xC3\x8D"
      "A"}},
    {"daily_streak", {"STREAK: {n}", "SERIE: {n}", "RACHA: {n}"}},
    {"daily_won",
     {"WON TODAY: BACK TOMORROW!", "HEUTE GESCHAFFT: BIS MORGEN!",
      "SUPERADO HOY: \xC2\xA1HASTA MA\xC3\x91"
      "ANA!"}},
    {"daily_play", {"PLAY", "SPIELEN", "JUGAR"}},
    // After the last level: "{n}" is the level the loop starts from.
    {"all_levels_title",
     {"EVERY LEVEL PLAYED!", "ALLE LEVEL GESPIELT!",
      "\xC2\xA1"
      "TODOS LOS NIVELES!"}},
    {"all_levels_body",
     {"You have played every level.\nThey go round again from level {n}.",
      "Du hast jedes Level gespielt.\nAb Level {n} geht es von vorn los.",
      "Has jugado todos los niveles.\nVuelven a empezar desde el nivel {n}."}},
    // The game-over card's offer: ContinueOffer::kMoves more moves.
    {"continue_moves",
     {"+3 MOVES",
      "+3 Z\xC3\x9C"
      "GE",
      "+3 JUGADAS"}},
    // The upgrade shop. "{n}" stands for a number.
    {"shop", {"SHOP", "LADEN", "TIENDA"}},
    {"upgrades", {"UPGRADES", "EXTRAS", "MEJORAS"}},
    {"close", {"CLOSE", "SCHLIESSEN", "CERRAR"}},
    {"upgrade_level", {"LV {n}", "STUFE {n}", "NV {n}"}},
    {"upgrade_max", {"MAX", "MAX", "TOPE"}},
    {"upgrade_bought",
     {"BOUGHT!", "GEKAUFT!",
      "\xC2\xA1"
      "COMPRADO!"}},
    {"upgrade_max_level",
     {"MAX LEVEL",
      "H\xC3\x96"
      "CHSTE STUFE",
      "TOPE ALCANZADO"}},
    {"upgrade_no_coins", {"NOT ENOUGH COINS", "NICHT GENUG M\xC3\x9CNZEN", "FALTAN MONEDAS"}},
    {"upgrade_extra_moves", {"EXTRA MOVE", "EXTRAZUG", "JUGADA EXTRA"}},
    {"upgrade_hint_discount", {"CHEAPER HINT", "BILLIGER TIPP", "PISTA BARATA"}},
    {"upgrade_free_hint", {"FREE HINT", "GRATIS-TIPP", "PISTA GRATIS"}},
    {"upgrade_move_one", {"+{n} MOVE EVERY LEVEL", "+{n} ZUG IN JEDEM LEVEL", "+{n} JUGADA EN CADA NIVEL"}},
    {"upgrade_moves",
     {"+{n} MOVES EVERY LEVEL",
      "+{n} Z\xC3\x9C"
      "GE IN JEDEM LEVEL",
      "+{n} JUGADAS EN CADA NIVEL"}},
    {"upgrade_hint_less",
     {"HINT {n} COINS LESS", "TIPP {n} M\xC3\x9CNZEN BILLIGER", "PISTA {n} MONEDAS MENOS"}},
    {"upgrade_free_every_level",
     {"FREE HINT EVERY LEVEL", "GRATIS-TIPP IN JEDEM LEVEL", "PISTA GRATIS EN CADA NIVEL"}},
    {"upgrade_free_every",
     {"FREE HINT EVERY {n} LEVELS", "GRATIS-TIPP ALLE {n} LEVEL", "PISTA GRATIS CADA {n} NIVELES"}},
};

}  // namespace

// The table is private to this file, so this is the one way to reach it. The rows need no sorting,
// as the lookup compares them one by one. Some rows are tied to code elsewhere: LessonTip builds
// its key as "tip_" plus the tip's id, so the id "twins" needs the row "tip_twins", and a new id
// needs both a place in LessonTip::kTips and a row here. The texts of "continue_moves" spell out
// the 3 of ContinueOffer::kMoves and must be edited along with it.
std::span<const InterfaceTextEntry> InterfaceTextTable() {
  // The span takes its length from the array, so a new row needs no count kept in step. It copies
  // nothing: the array and the literals its views point to last as long as the program, and
  // callers may keep the span or a view from it.
  return kTable;
}

}  // namespace sw
