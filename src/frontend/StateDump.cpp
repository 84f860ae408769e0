/*
 * Reads a running game in two ways: as one JSON object describing its state, and as a 64-bit hash
 * for comparing runs. StateDump::Dump passes one JSON object through a section function for each
 * part of the game, and each section finds its manager through its Instance pointer, adding
 * nothing when there is none. The sections share that object's top level, so their key names must
 * not collide. StateHash walks the managers on its own path and feeds integers and texts to
 * Hasher, so a field added to the dump does not reach the hash by itself. Only Events keeps
 * something between calls: marks of how much of each record earlier dumps have reported.
 */
#include "frontend/StateDump.h"

#include "frontend/LayoutReport.h"

#include <algorithm>
#include <cstdio>

#include "core/AnalyticsService.h"
#include "core/Animator.h"
#include "core/AudioSystem.h"
#include "core/Camera.h"
#include "core/HapticDevice.h"
#include "core/Preferences.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "keyboard/LetterTyping.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "presentation/SwipeView.h"
#include "print/PaperScript.h"
#include "print/ScreenScript.h"
#include "print/StickerCutAnimation.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

using nlohmann::json;

const char* GameStateName(LevelManagerScript::GameState s) {
  switch (s) {
    case LevelManagerScript::GameState::LevelStarted:
      return "LevelStarted";
    case LevelManagerScript::GameState::LevelFailed:
      return "LevelFailed";
    case LevelManagerScript::GameState::LevelCompleted:
      return "LevelCompleted";
  }
  return "Unknown";
}

// Writes red, green, blue and alpha as two digits each. Clamping first keeps every channel within
// 0 to 255, so the text is always nine characters and fits the buffer; 0.5 becomes 127.5, rounds
// to 128 and prints as 80.
std::string Hex(Rgba c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
  return buf;
}

// An unset reference counts as not shown, so callers can pass optional panels without a check.
bool Shown(const Ref<SceneObject>& o) {
  return o && o->activeInHierarchy();
}
// Answers a reference, so an unset text needs a string that outlives the call: the static empty
// one. StateHash relies on this when it keeps the addresses.
const std::string& TextOf(const Ref<Text>& t) {
  static const std::string kNone;
  return t ? t->text : kNone;
}

json Keys(Engine& engine, GameScript& gs) {
  json keys = json::array();
  Camera* cam = engine.scene().mainCamera();
  for (const auto& ref : gs.keyList) {
    KeyScript* k = ref.get();
    if (!k) continue;
    // The order of the tests decides: a key that breaks while still flying in reports "breaking".
    // "unset" is a letter key without letters, as when SetKey was given no slot and returned
    // before storing any.
    const char* state = k->isBreaking()                      ? "breaking"
                        : k->created                         ? "flying"
                        : (!k->isEnter && k->letter.empty()) ? "unset"
                                                             : "resting";
    // Stays null without a main camera, which differs from a key at pixel 0, 0. Otherwise the
    // point is rounded to tenths of a pixel, so 123.456 gives 123.5.
    json screen = nullptr;
    if (cam) {
      const Vec3 s = cam->WorldToScreenPoint(k->object().position());
      screen = {std::round(s.x * 10) / 10, std::round(s.y * 10) / 10};
    }
    const Animator* glow = k->animator();
    // This is the material on the key right now, so during a flash the colour is the lightened
    // one, not the key's own.
    const Renderer* body = k->keyShape ? k->keyShape->GetComponent<Renderer>() : nullptr;
    const json color = body && body->material ? json(Hex(body->material->mainColor)) : json(nullptr);
    keys.push_back({{"letter", k->letter},
                    {"itemName", k->itemName},
                    {"slot", k->grdiIndex},
                    {"special", k->isEnter},
                    {"state", state},
                    {"glowing", glow && glow->activeMotion() == "hint"},
                    {"flashing", k->flashing()},
                    {"label", k->letterText ? json{{"text", k->letterText->text},
                                                   {"color", Hex(k->letterText->color)},
                                                   {"fontSize", k->letterText->fontSize}}
                                            : json(nullptr)},
                    {"mark", k->markText ? k->markText->text : ""},
                    {"plate", k->labelPlate && k->labelPlate->enabled()},
                    {"color", color},
                    {"screen", screen}});
  }
  return keys;
}

// Fields go in as fixed-width little-endian integers and length-prefixed
// texts, so no two different states share a byte stream.
class Hasher {
 public:
  // Shifting takes the lowest byte first whatever the machine's byte order. Negative values are
  // sign-extended to 64 bits before that, so -1 feeds eight bytes of 0xFF.
  void Int(int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i, u >>= 8) Byte(static_cast<unsigned char>(u & 0xFF));
  }
  // The length goes first so that neighbouring texts cannot run together: "ab", "c" feeds 2, ab,
  // 1, c, while "a", "bc" feeds 1, a, 2, bc.
  void Text(std::string_view s) {
    Int(static_cast<int64_t>(s.size()));
    for (char c : s) Byte(static_cast<unsigned char>(c));
  }
  uint64_t value() const { return h_; }

 private:
  // FNV-1a mixes the byte in before it multiplies; swapping the two steps would give another hash.
  // The product wraps modulo 2^64, which is well defined for an unsigned type.
  void Byte(unsigned char b) {
    h_ ^= b;
    h_ *= 0x100000001b3ULL;
  }
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Rounds to thousandths in double, not float, so the JSON shows 1.235 for 1.23456 and not a long
// tail of float digits.
json Position(Vec3 p) {
  auto r = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
  return {r(p.x), r(p.y), r(p.z)};
}

// Starts at the parent, so an object is not under itself. A null ancestor answers false, because
// the loop ends before null is compared.
bool Under(const SceneObject& o, const SceneObject* ancestor) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// Every sticker of the printer: on the strip ("front", the next to be cut,
// "next" behind it), being cut ("cutting"), on its way to a product
// ("flying") or to the trash ("to trash"), on its product ("landed") or on
// the trash pile ("trash"), with where it is and the product it goes to.
json Stickers(Engine& engine) {
  // There is no list of stickers to read, so every component of the scene is tested for a cut
  // animation, and the result follows the scene's component order.
  json out = json::array();
  const PaperScript* paper = PaperScript::Instance.get();
  const GameScript* gs = GameScript::Instance.get();
  const SceneObject* trash = gs ? gs->trash.get() : nullptr;
  const Scene& scene = engine.scene();
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    const auto* cut = dynamic_cast<const StickerCutAnimation*>(scene.componentAt(i));
    if (!cut || !cut->object().activeInHierarchy()) continue;
    const SceneObject* label = cut->object().parent();
    const bool landed = cut->phase() == StickerCutAnimation::Phase::Landed;
    // Once landed, the sticker is the parent of the animation's object; until then the animation
    // names it. A landed one without a parent is skipped just below, which is why label can be
    // used unchecked further down.
    const SceneObject* sticker = landed ? label : cut->sticker();
    if (!sticker) continue;
    // The first match wins, so the places (strip front, strip next, trash pile) are tested before
    // the animation's own condition. "strip" is left for a sticker in none of those places whose
    // animation is not enabled, and a missing destination only means "to trash" after that.
    std::string state;
    if (landed) {
      state = "landed";
    } else if (paper && sticker == paper->sticker.get()) {
      state = "front";
    } else if (paper && sticker == paper->sticker2.get()) {
      state = "next";
    } else if (trash && Under(*sticker, trash)) {
      state = "trash";
    } else if (!cut->enabled()) {
      state = "strip";
    } else if (!cut->destination) {
      state = "to trash";
    } else {
      state = cut->phase() == StickerCutAnimation::Phase::Cutting ? "cutting" : "flying";
    }
    json product = nullptr;
    // A landed sticker hangs on its product, so the product is the label's parent; before that it
    // is the destination. Without either it stays null. An object with no ItemScript goes by its
    // object name.
    if (const SceneObject* d = landed ? label->parent() : cut->destination.get()) {
      const auto* item = d->GetComponent<ItemScript>();
      product = {{"name", item ? item->itemName : d->name}, {"position", Position(d->position())}};
    }
    out.push_back({{"state", state}, {"position", Position(sticker->position())}, {"product", product}});
  }
  return out;
}

}  // namespace

// The order of the calls is part of the result: adding, removing or moving a field changes the
// hash, and it no longer agrees with hashes recorded before. Only integers, flags and texts go in;
// a float would bring back the differences between platforms.
uint64_t StateHash(Engine& engine) {
  Hasher h;
  h.Int(static_cast<int64_t>(engine.clock().frameCount));
  // The number of draws is hashed, so two runs that used the random source a different number of
  // times differ even if nothing else shows it yet.
  h.Int(static_cast<int64_t>(engine.random().draws()));
  h.Int(engine.reloadCount());
  if (LevelManagerScript* lm = LevelManagerScript::Instance.get()) {
    h.Int(lm->currentLvl);
    h.Int(lm->realLvl);
    h.Int(static_cast<int>(lm->gameState));
    h.Int(lm->hintPrice);
    h.Int(lm->moveEnabled);
    for (int n : lm->levelOrder()) h.Int(n);
    // A missing level feeds 0 like an inactive one, so each level keeps its place in the stream.
    for (const auto& level : lm->levels) h.Int(level && level->object().activeInHierarchy());
    // The day counts only while the daily puzzle plays, so on other levels the hash does not
    // depend on it.
    if (lm->playingDaily()) h.Int(lm->dailyDay);
  }
  if (UIManager2* ui = UIManager2::Instance.get()) {
    h.Int(ui->coin);
    h.Int(ui->tempCoinAmount);
    for (const std::string* t : {&TextOf(ui->coinPanelText), &TextOf(ui->movesLeftCount),
                                 &TextOf(ui->levelText), &TextOf(ui->messageText)})
      h.Text(*t);
    for (const auto* panel : {&ui->gamePanel, &ui->successPanel, &ui->gameOverPanel, &ui->settingsPanel,
                              &ui->movesPanel, &ui->levelSelector})
      h.Int(Shown(*panel));
  }
  if (KeyboardScript* kb = KeyboardScript::Instance.get()) {
    h.Text(kb->keyBoardStr);
    h.Text(kb->paperString);
    for (const auto& name : kb->onKeyBoardItem) h.Text(name);
  }
  if (ScreenScript* screen = ScreenScript::Instance.get())
    if (const Text* t = screen->object().GetComponent<Text>()) h.Text(t->text);
  if (GameScript* gs = GameScript::Instance.get()) {
    for (const auto& sref : gs->shelfScripts) {
      // The marker is written for a missing or empty shelf too, and ties items to their shelf: A
      // and B on two shelves feed shelf, A, shelf, B, but on one shelf they feed shelf, A, B.
      h.Text("shelf");
      if (ShelfScript* shelf = sref.get())
        for (const auto& iref : shelf->itemList)
          if (ItemScript* item = iref.get()) {
            h.Text(item->itemName);
            h.Int(item->IsFrontOfShelf());
            h.Int(item->object().activeInHierarchy());
          }
    }
    // Keys go in list order, so the same keys in another order give another hash. A broken key
    // counts until StepBreak takes it off the list.
    for (const auto& ref : gs->keyList) {
      KeyScript* k = ref.get();
      if (!k) continue;
      h.Text(k->letter);
      h.Text(k->itemName);
      h.Int(k->grdiIndex);
      h.Int(k->isEnter);
      h.Int(k->isBreaking());
      h.Int(k->created);
    }
    h.Int(gs->moveCount);
    h.Int(gs->effectiveMoveBudget());
    h.Int(gs->success);
    h.Int(gs->gameStart);
  }
  // Names go in with their values, so a changed setting changes the hash even if play was the
  // same.
  for (const auto& [k, v] : engine.settings().All()) {
    h.Text(k);
    h.Int(v);
  }
  // The whole history is hashed, not just what is new since a dump, so hashing does not depend on
  // when or how often the state was dumped.
  for (const AnalyticsEvent& e : engine.analytics().events()) {
    h.Int(static_cast<int>(e.type));
    h.Int(e.level);
  }
  return h.value();
}

std::string StateHashText(Engine& engine) {
  char text[20];
  // Padded with zeros to 16 digits, so hashes can be compared as text; with the terminator that
  // takes 17 of the 20 characters.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(StateHash(engine)));
  return text;
}

namespace {

// The level flow: which level, its state and the loop's order.
void LevelSection(json& j) {
  LevelManagerScript* lm = LevelManagerScript::Instance.get();
  if (!lm) return;
  j["level"] = lm->currentLvl;
  j["realLvl"] = lm->realLvl;
  j["gameState"] = GameStateName(lm->gameState);
  j["levelOrder"] = lm->levelOrder();
  // The position of the active level counted from 1, with 0 for none. If several are active the
  // last one wins: the first and third active give 3.
  int root = 0;
  for (size_t i = 0; i < lm->levels.size(); ++i)
    if (lm->levels[i] && lm->levels[i]->object().activeInHierarchy()) root = static_cast<int>(i) + 1;
  j["root"] = root;
  // The day's puzzle, when there is one: its day (days since 1970-01-01),
  // the authored level it is dealt from and whether it plays.
  if (lm->dailyLevel)
    j["daily"] = {{"day", lm->dailyDay}, {"from", lm->dailyFrom}, {"playing", lm->playingDaily()}};
}

// The interface: coins, moves, texts and which panels show.
void InterfaceSection(json& j) {
  UIManager2* ui = UIManager2::Instance.get();
  if (!ui) return;
  j["coins"] = ui->coin;
  j["pendingCoins"] = ui->tempCoinAmount;
  j["coinText"] = TextOf(ui->coinPanelText);
  j["movesLeft"] = TextOf(ui->movesLeftCount);
  j["movesShown"] = Shown(ui->movesPanel);
  j["progress"] = ui->progress ? ui->progress->fillAmount : 0.0f;
  // A missing hint object and one without a Button both report false below, the same as a disabled
  // button.
  Button* hint = ui->HintBt ? ui->HintBt->GetComponent<Button>() : nullptr;
  j["hintInteractable"] = hint && hint->interactable;
  j["hintPriceText"] = TextOf(ui->hintPrice);
  j["levelText"] = TextOf(ui->levelText);
  if (ui->levelText)
    j["levelTextLook"] = {{"color", Hex(ui->levelText->color)}, {"fontSize", ui->levelText->fontSize}};
  j["message"] = TextOf(ui->messageText);
  j["panels"] = {
      {"game", Shown(ui->gamePanel)},
      {"success", Shown(ui->successPanel)},
      {"gameOver", Shown(ui->gameOverPanel)},
      {"settings", Shown(ui->settingsPanel)},
      {"message", ui->messagePanelAnimator && ui->messagePanelAnimator->object().activeInHierarchy()},
      {"levelSelector", Shown(ui->levelSelector)}};
}

// What the player typed: the keyboard's text, the receipt and the letters
// still to come.
void TypingSection(json& j) {
  KeyboardScript* kb = KeyboardScript::Instance.get();
  if (!kb) return;
  j["typed"] = kb->keyBoardStr;
  j["paper"] = kb->paperString;
  j["onKeyBoardItem"] = kb->onKeyBoardItem;
  // The lines the receipt shows, oldest first (the last is being typed).
  if (const Text* receipt = kb->keyboardText.get()) {
    json lines = json::array();
    const std::string_view shown = receipt->ShownText();
    // Splits at each line break and keeps empty lines: "AB\nC" gives "AB" and "C", a text ending
    // in a break gives a last empty line, and an empty text gives one empty line. The loop ends at
    // the piece with no break after it.
    for (size_t start = 0;;) {
      const size_t end = shown.find('\n', start);
      lines.push_back(std::string(shown.substr(start, end == std::string_view::npos ? end : end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    j["receipt"] = {{"shown", receipt->object().activeInHierarchy()}, {"lines", lines}};
  }
  const LetterTyping* typing = kb->object().GetComponent<LetterTyping>();
  j["pending"] = typing ? typing->pending() : "";
}

void ScreenSection(json& j) {
  ScreenScript* screen = ScreenScript::Instance.get();
  if (!screen) return;
  const Text* t = screen->object().GetComponent<Text>();
  j["screen"] = {{"text", t ? t->text : ""},
                 {"color", t ? Hex(t->color) : ""},
                 {"matching", screen->matching()},
                 {"caption", TextOf(screen->caption)}};
}

// The shop floor: shelves, the view along them, keys and the move count.
void PlaySection(Engine& engine, json& j) {
  GameScript* gs = GameScript::Instance.get();
  if (!gs) return;
  json shelves = json::array();
  for (const auto& sref : gs->shelfScripts) {
    // A missing shelf still adds an empty row, so a row's index matches the shelf's index in
    // shelfScripts. Missing items are left out of their row.
    json row = json::array();
    if (ShelfScript* shelf = sref.get())
      for (const auto& iref : shelf->itemList)
        if (ItemScript* item = iref.get())
          row.push_back({{"name", item->itemName},
                         {"front", item->IsFrontOfShelf()},
                         {"shaking", item->vibrating()},
                         {"active", item->object().activeInHierarchy()}});
    shelves.push_back(row);
  }
  j["shelves"] = shelves;
  // A level the player swipes along: where the view is, how far it may go.
  if (const auto* view = gs->object().GetComponent<SwipeView>()) {
    const Vec3 o = view->offset();
    j["view"] = {{"offset", {o.x, o.y}}, {"reach", {view->reachLeft(), view->reachRight()}}};
  }
  j["keys"] = Keys(engine, *gs);
  j["moveCount"] = gs->moveCount;
  j["success"] = gs->success;
  j["gameStart"] = gs->gameStart;
}

void PreferencesSection(Engine& engine, json& j) {
  j["listenerVolume"] = engine.audio().listenerVolume;
  j["music"] = {{"tune", engine.audio().music}, {"on", engine.audio().musicOn}};
  const Preferences& prefs = engine.preferences();
  // Indexed by the language's enum value, so the entries must follow the enum's order, and a new
  // language needs an entry here or the lookup reads past the end.
  const char* languages[] = {"en", "de", "es"};
  j["preferences"] = {{"colourSafeKeys", prefs.colourSafeKeys()},
                      {"shapeCues", prefs.shapeCues()},
                      {"reducedMotion", prefs.reducedMotion()},
                      {"highContrast", prefs.highContrast()},
                      {"textSize", prefs.textSizePercent()},
                      {"language", languages[static_cast<int>(prefs.language())]}};

  // Made an object up front so that a game with no settings stored dumps {} and not null.
  json settings = json::object();
  for (const auto& [k, v] : engine.settings().All()) settings[k] = v;
  j["settings"] = settings;
}

}  // namespace

// No frame is stepped between the sections, so the hash and the fields describe the same moment.
// Dumping twice in a row repeats the state, but the second dump's events hold only what came after
// the first.
json StateDump::Dump(Engine& engine) {
  json j;
  j["frame"] = engine.clock().frameCount;
  j["time"] = engine.clock().time;
  j["hash"] = StateHashText(engine);
  j["paused"] = engine.paused();
  LevelSection(j);
  InterfaceSection(j);
  TypingSection(j);
  j["stickers"] = Stickers(engine);
  ScreenSection(j);
  PlaySection(engine, j);
  j["layout"] = LayoutReport(engine);
  PreferencesSection(engine, j);
  j["events"] = Events(engine);
  return j;
}

json StateDump::Events(Engine& engine) {
  json events;
  json log = json::array();
  const Log& l = engine.log();
  // The marks count from the start of the run, while lines() holds only what has not been dropped.
  // With 10 seen, 25 dropped and 40 in total, the mark moves up to 25 and entries 0 to 14 are
  // reported; without the move, i - dropped() would wrap below zero.
  if (logSeen_ < l.dropped()) logSeen_ = l.dropped();
  for (size_t i = logSeen_; i < l.total(); ++i) log.push_back(l.lines()[i - l.dropped()]);
  logSeen_ = l.total();
  events["log"] = log;

  json analytics = json::array();
  const auto& ev = engine.analytics().events();
  // Indexed directly, with no dropped count to subtract, so this relies on the analytics list only
  // growing at its end.
  for (size_t i = analyticsSeen_; i < ev.size(); ++i)
    analytics.push_back({{"event", AnalyticsEventName(ev[i].type)}, {"level", ev[i].level}});
  analyticsSeen_ = ev.size();
  events["analytics"] = analytics;

  json haptics = json::array();
  const HapticDevice& device = engine.haptics();
  // Same scheme as the log: skip pulses already dropped, then shift the running index into the
  // part still held.
  if (hapticsSeen_ < device.dropped()) hapticsSeen_ = device.dropped();
  for (size_t i = hapticsSeen_; i < device.total(); ++i)
    haptics.push_back(HapticStrengthName(device.pulses()[i - device.dropped()]));
  hapticsSeen_ = device.total();
  events["haptics"] = haptics;

  json sounds = json::array();
  // The sounds recorded since the last dump that the record still holds: a
  // front end takes them as they are due, a long run keeps the latest.
  const AudioSystem& audio = engine.audio();
  // With 12 recorded, 5 seen and 4 still held, 7 are new but only the last 4 can be reported. The
  // cap also keeps the start index of the loop from going below zero.
  const size_t fresh = std::min(audio.recorded() - soundsSeen_, audio.played.size());
  for (size_t i = audio.played.size() - fresh; i < audio.played.size(); ++i)
    sounds.push_back(audio.played[i].clip);
  soundsSeen_ = audio.recorded();
  events["sounds"] = sounds;

  // A count, not a list. The mark starts at 0, so the first dump reports the engine's whole reload
  // count.
  events["reloads"] = engine.reloadCount() - reloadsSeen_;
  reloadsSeen_ = engine.reloadCount();
  return events;
}

}  // namespace sw
