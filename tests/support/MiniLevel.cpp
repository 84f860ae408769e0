/*
 * Builds a small playable game in code and drives it frame by frame with simulated pointer input.
 * The constructor hands the engine a scene builder that wires up interface, typing screen, level
 * manager and levels, filling by hand the references between components. After that, time moves
 * only through Step, on which the waiting and tapping helpers rest. The helpers find the running
 * scripts through their static Instance pointers and read the key and shelf lists live, so a level
 * has to be running before they are called.
 */
#include "support/MiniLevel.h"

#include <functional>
#include <stdexcept>

#include "core/Animator.h"
#include "core/Audio.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Material.h"
#include "core/Renderer.h"
#include "core/Rigidbody.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/CoinAnimScript.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

constexpr float kSlotLeft = -1.5f;
constexpr float kSlotTop = -1.5f;
constexpr float kShelfZ = 6;

// Children are given full screen coordinates too, not offsets from their panel: a text inside a
// panel at (900, 1850) is itself set to (900, 1850). TapButton depends on this when it uses a
// button's position as the tap point.
SceneObject& Widgeted(Scene& scene, const std::string& name, SceneObject* parent, Vec3 screen) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.layer = Layers::kInterface;
  o.SetPosition(screen);
  return o;
}

Text& AddText(Scene& scene, const std::string& name, SceneObject* parent, Vec3 screen) {
  return Widgeted(scene, name, parent, screen).AddComponent<Text>();
}

// A click is bound to the UI manager by handler name, so the string has to match a name the
// manager knows; the compiler does not check it.
Button& AddButton(Scene& scene, const std::string& name, SceneObject* parent, Vec3 screen, UIManager2& ui,
                  const std::string& handler) {
  Button& b = Widgeted(scene, name, parent, screen).AddComponent<Button>();
  b.size = {300, 120, 0};
  b.onClick.target = Ref<SceneComponent>(static_cast<SceneComponent*>(&ui));
  b.onClick.handler = handler;
  return b;
}

UIManager2& BuildInterface(Scene& scene) {
  SceneObject& root = scene.CreateObject("Interface");
  root.layer = Layers::kInterface;
  UIManager2& ui = root.AddComponent<UIManager2>();

  SceneObject& game = Widgeted(scene, "GamePanel", &root, {540, 960, 0});
  game.SetActive(false);
  ui.gamePanel = &game;

  SceneObject& success = Widgeted(scene, "SuccessPanel", &root, {540, 960, 0});
  AddButton(scene, "Continue", &success, {540, 1700, 0}, ui, "SuccessBtClick");
  success.SetActive(false);
  ui.successPanel = &success;

  SceneObject& over = Widgeted(scene, "GameOverPanel", &root, {540, 960, 0});
  AddButton(scene, "Restart", &over, {540, 1700, 0}, ui, "RestartBtClick");
  over.SetActive(false);
  ui.gameOverPanel = &over;

  SceneObject& settings = Widgeted(scene, "SettingsPanel", &root, {540, 960, 0});
  settings.SetActive(false);
  ui.settingsPanel = &settings;
  SceneObject& sound = Widgeted(scene, "ToggleSound", &settings, {400, 1000, 0});
  sound.AddComponent<Animator>();
  ui.toggleSound = &sound;
  SceneObject& haptic = Widgeted(scene, "ToggleHaptic", &settings, {680, 1000, 0});
  haptic.AddComponent<Animator>();
  ui.toggleHaptic = &haptic;

  ui.levelText = &AddText(scene, "LevelText", &game, {540, 1850, 0});

  SceneObject& coins = Widgeted(scene, "CoinPanel", &game, {900, 1850, 0});
  ui.coinPanel = &coins;
  ui.coinPanelText = &AddText(scene, "CoinText", &coins, {900, 1850, 0});

  // The coin is a template, not an object standing in the interface; the manager holds it as the
  // source for copies.
  SceneObject& coin = scene.CreateTemplate("Coin");
  coin.layer = Layers::kInterface;
  coin.AddComponent<Image>().sprite = "coin";
  coin.AddComponent<CoinAnimScript>();
  ui.coinPrefab = &coin;

  SceneObject& earning = Widgeted(scene, "EarningPanel", &game, {540, 1400, 0});
  earning.SetActive(false);
  ui.earrningCoinPanel = &earning;
  ui.earrningCoin = &AddText(scene, "Earning", &earning, {540, 1400, 0});

  SceneObject& selector = Widgeted(scene, "LevelSelector", &root, {540, 1500, 0});
  selector.AddComponent<Dropdown>();
  selector.SetActive(false);
  ui.levelSelector = &selector;

  SceneObject& progress = Widgeted(scene, "ProgressPanel", &game, {540, 1780, 0});
  ui.progressPanel = &progress;
  Image& bar = Widgeted(scene, "Progress", &progress, {540, 1780, 0}).AddComponent<Image>();
  bar.sprite = "bar";
  ui.progress = &bar;

  SceneObject& message = Widgeted(scene, "MessagePanel", &game, {540, 1300, 0});
  ui.messagePanelAnimator = &message.AddComponent<Animator>();
  ui.messageText = &AddText(scene, "Message", &message, {540, 1300, 0});

  SceneObject& tutorial = Widgeted(scene, "TutorialPanel", &root, {540, 960, 0});
  ui.tutorialPanel = &tutorial;

  // The manager gets the image on the child, while it is the parent that starts inactive.
  // Switching only the image's own object on would leave the hand hidden.
  SceneObject& hand = Widgeted(scene, "Hand", &root, {540, 960, 0});
  hand.SetActive(false);
  SceneObject& handImage = Widgeted(scene, "HandImage", &hand, {540, 960, 0});
  Image& handSprite = handImage.AddComponent<Image>();
  handSprite.sprite = "hand";
  handImage.AddComponent<Animator>();
  ui.tutorialHand = &handSprite;

  ui.HintBt = &AddButton(scene, "HintButton", &game, {900, 1600, 0}, ui, "HintClick").object();

  SceneObject& moves = Widgeted(scene, "MovesPanel", &game, {180, 1850, 0});
  ui.movesPanel = &moves;
  ui.movesLeftCount = &AddText(scene, "MovesLeft", &moves, {180, 1850, 0});
  ui.hintPrice = &AddText(scene, "HintPrice", &game, {900, 1520, 0});
  return ui;
}

// A key object: collider on the key layer, a body, one fragment and a label.
KeyScript& BuildKey(Scene& scene, SceneObject& o, Vec3 colliderSize) {
  o.layer = Layers::kKeys;
  KeyScript& key = o.AddComponent<KeyScript>();
  o.AddComponent<Animator>();
  o.AddComponent<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"click", 0.1f});
  o.AddComponent<BoxCollider>().size = colliderSize;

  SceneObject& body = scene.CreateObject("Body", &o);
  body.AddComponent<Renderer>().mesh = "key";
  SceneObject& fragment = scene.CreateObject("Fragment", &o);
  fragment.AddComponent<Renderer>().mesh = "box";
  // Kinematic and inactive at first, so the fragment neither falls nor shows beside the whole body
  // until something releases it.
  fragment.AddComponent<Rigidbody>().isKinematic = true;
  fragment.SetActive(false);
  SceneObject& canvas = scene.CreateObject("Canvas", &o);
  key.letterText = &canvas.AddComponent<Text>();
  key.canvas = &canvas;
  key.keyShape = &body;
  key.pieceList = {&body, &fragment};
  return key;
}

KeyScript& BuildKeyTemplate(Scene& scene, int shape) {
  SceneObject& o = scene.CreateTemplate("KeyShape" + std::to_string(shape));
  // Slots are one unit apart, so a key over two slots measures 1 + 0.9 = 1.9 and keeps the same
  // 0.1 gap to its neighbours as a single key of 0.9. Any code other than 0 and 1 gets the
  // two-by-two size and four grid places.
  const Vec3 size = shape == 0   ? Vec3{0.9f, 0.9f, 0.9f}
                    : shape == 1 ? Vec3{1.9f, 0.9f, 0.9f}
                                 : Vec3{1.9f, 1.9f, 0.9f};
  KeyScript& key = BuildKey(scene, o, size);
  key.type = shape;
  key.doubleKey = shape == 1;
  key.gridPlace = shape == 0 ? 1 : shape == 1 ? 2 : 4;
  return key;
}

KeyScript& BuildSpecialKey(Scene& scene, SceneObject& keyboard, const std::string& letter, bool del,
                           Vec3 at) {
  SceneObject& o = scene.CreateObject(del ? "Delete" : "Enter", &keyboard);
  o.SetPosition(at);
  KeyScript& key = BuildKey(scene, o, {0.9f, 0.9f, 0.9f});
  key.letter = letter;
  // Set on the delete key as well: isEnter marks both special keys and isDel tells them apart.
  // LetterKeys drops both by the first flag alone, while Enter has to test the two together.
  key.isEnter = true;
  key.isDel = del;
  if (!del) key.enterAnimator = o.GetComponent<Animator>();
  return key;
}

LevelScript& BuildLevel(Scene& scene, const MiniLevelData& data, int index) {
  SceneObject& root = scene.CreateObject("Level" + std::to_string(index + 1));
  // Switched off before anything is attached, and nothing in this builder switches it on again, so
  // several levels can stand in one scene without all running.
  root.SetActive(false);
  LevelScript& level = root.AddComponent<LevelScript>();

  SceneObject& cam = scene.CreateObject("Camera", &root);
  cam.SetPosition({0, 0, -12});
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  cam.AddComponent<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"send", 0.3f});
  GameScript& gs = cam.AddComponent<GameScript>();
  gs.totalMoveCount = data.totalMoveCount;
  gs.keyWordCount = data.keyWordCount;
  gs.Sticker_Mode = data.Sticker_Mode;
  gs.isTutorial = data.isTutorial;
  gs.comboColors = data.comboColors;
  gs.keyTextList = data.keyTextList;
  gs.keyPrefabs = {data.keyShape};
  for (Rgba c : {Rgba{1, 1, 0, 1}, Rgba{0, 0, 1, 1}, Rgba{1, 0.5f, 0, 1}, Rgba{0.2f, 0.8f, 0.2f, 1},
                 Rgba{0.6f, 0.2f, 0.8f, 1}})
    gs.materialList.push_back(MakeMaterial("key", c));
  // Indexed by shape code. The null holds the place of the unused code 2, so that code 3 finds its
  // template at index 3; dropping it would shift the two-by-two key to the wrong index.
  gs.keyPrefabList = {&BuildKeyTemplate(scene, 0), &BuildKeyTemplate(scene, 1), nullptr,
                      &BuildKeyTemplate(scene, 3)};
  SceneObject& confetti = scene.CreateTemplate("Confetti");
  gs.confetti = &confetti;

  // The board hangs from the camera, which stands at z = -12, yet its position is given in world
  // space, so the slots come to lie at z = 0.
  SceneObject& board = scene.CreateObject("Keyboard", &cam);
  board.SetPosition({0, 0, 0});
  KeyboardScript& keyboard = board.AddComponent<KeyboardScript>();
  SceneObject& paper = scene.CreateObject("PaperText", &root);
  paper.SetPosition({3, 1.5f, 2});
  keyboard.keyboardText = &paper.AddComponent<Text>();
  for (int i = 0; i < data.slotRows * 4; ++i) {
    SceneObject& slot = scene.CreateObject("Slot" + std::to_string(i), &board);
    // Column is i % 4 and row is i / 4 in whole numbers: slot 5 is column 1, row 1, at (-0.5,
    // -2.5).
    slot.SetPosition({kSlotLeft + static_cast<float>(i % 4), kSlotTop - static_cast<float>(i / 4), 0});
    keyboard.posGridList.push_back({false, &slot});
  }
  // With three rows this is -1.5 - 3 - 0.5 = -5. The last row lies at -3.5, so the colliders of
  // the special keys stay clear of those of the letter keys.
  const float below = kSlotTop - static_cast<float>(data.slotRows) - 0.5f;
  BuildSpecialKey(scene, board, "ENTER", false, {1.5f, below, 0});
  BuildSpecialKey(scene, board, "DEL", true, {-1.5f, below, 0});

  for (size_t s = 0; s < data.shelves.size(); ++s) {
    SceneObject& shelfObject = scene.CreateObject("Shelf" + std::to_string(s), &root);
    // Shelves stand two units apart: -3, -1, 1 and so on.
    shelfObject.SetPosition({-3.0f + 2.0f * static_cast<float>(s), 3, kShelfZ});
    ShelfScript& shelf = shelfObject.AddComponent<ShelfScript>();
    shelf.offsetItem = {0, 0, 1};
    // Items are created front first, which makes child order the shelf order. They get no position
    // here; the shelf only receives its step of one unit in depth.
    for (const std::string& name : data.shelves[s]) {
      SceneObject& itemObject = scene.CreateObject(name, &shelfObject);
      itemObject.AddComponent<Renderer>().mesh = "box";
      ItemScript& item = itemObject.AddComponent<ItemScript>();
      item.itemName = name;
      gs.itemList.push_back(&item);
    }
  }
  return level;
}

void BuildScene(Scene& scene, const std::vector<MiniLevelData>& allLevels) {
  BuildInterface(scene);
  SceneObject& screenObject = scene.CreateObject("TypingScreen");
  screenObject.SetPosition({0, 1.5f, 2});
  screenObject.AddComponent<Text>();
  screenObject.AddComponent<ScreenScript>();

  SceneObject& managerObject = scene.CreateObject("LevelManager");
  managerObject.AddComponent<CoinWallet>();
  LevelManagerScript& manager = managerObject.AddComponent<LevelManagerScript>();
  for (size_t i = 0; i < allLevels.size(); ++i)
    manager.levels.push_back(&BuildLevel(scene, allLevels[i], static_cast<int>(i)));
}

}  // namespace

MiniLevel::MiniLevel(std::vector<MiniLevelData> levels, std::unique_ptr<SettingsStore> settings,
                     uint64_t seed) {
  Services services;
  services.settings = std::move(settings);
  EngineConfig config;
  config.seed = seed;
  // The level data is captured by copy because the engine calls the builder again at each reload,
  // long after the constructor's argument is gone.
  engine_ = std::make_unique<Engine>(
      std::move(services), [levels](Scene& scene) { BuildScene(scene, levels); }, config);
}

// Looked up on each call, since a reload replaces the scripts; a reference kept from before a
// reload must not be used after it.
GameScript& MiniLevel::game() const {
  return *GameScript::Instance;
}
KeyboardScript& MiniLevel::keyboard() const {
  return *KeyboardScript::Instance;
}
UIManager2& MiniLevel::ui() const {
  return *UIManager2::Instance;
}
LevelManagerScript& MiniLevel::levelManager() const {
  return *LevelManagerScript::Instance;
}
ScreenScript& MiniLevel::screen() const {
  return *ScreenScript::Instance;
}

void MiniLevel::Step(const InputState& input) {
  engine_->Step(kFrame, input);
}

void MiniLevel::Wait(float seconds) {
  // Rounds up to whole frames: 0.02 seconds takes two steps, and zero seconds takes none.
  for (float t = 0; t < seconds; t += kFrame) Step();
}

void MiniLevel::WaitForKeys() {
  // 600 frames are ten seconds of game time, a bound that turns a level that never opens into an
  // exception instead of an endless loop.
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    if (!GameScript::Instance || !game().gameStart) continue;
    bool flying = false;
    // A key whose created flag is still set counts as in flight. Empty references are passed over,
    // and an empty list counts as landed.
    for (const Ref<KeyScript>& key : game().keyList) flying = flying || (key && key->created);
    if (!flying) return;
  }
  throw std::runtime_error("the keys never landed");
}

std::vector<KeyScript*> MiniLevel::LetterKeys() const {
  std::vector<KeyScript*> keys;
  for (const Ref<KeyScript>& key : game().keyList)
    if (key && !key->isEnter && !key->isBreaking()) keys.push_back(key.get());
  return keys;
}

KeyScript* MiniLevel::Key(std::string_view letters) const {
  // The whole letter group must match, so "ON" does not find a key "ONI"; among equal keys the
  // first in list order wins.
  for (KeyScript* key : LetterKeys())
    if (key->letter == letters) return key;
  return nullptr;
}

KeyScript& MiniLevel::Enter() const {
  std::vector<KeyScript*> all;
  // Searches the keyboard's children, not the play controller's key list, so the result does not
  // depend on what that list holds.
  keyboard().object().GetComponentsInChildren(all);
  for (KeyScript* key : all)
    if (key->isEnter && !key->isDel) return *key;
  throw std::runtime_error("no Enter key");
}

KeyScript& MiniLevel::Delete() const {
  std::vector<KeyScript*> all;
  keyboard().object().GetComponentsInChildren(all);
  for (KeyScript* key : all)
    if (key->isDel) return *key;
  throw std::runtime_error("no delete key");
}

std::vector<KeyScript*> MiniLevel::KeysSpelling(const std::string& word) const {
  const std::vector<KeyScript*> keys = LetterKeys();
  std::vector<KeyScript*> path;
  // Depth-first search with backtracking, since the first fitting key may lead nowhere. For ONION
  // with keys ON and ONI, ON fits first but leaves ION, which no key starts; it is taken back,
  // then ONI leaves ON and the word is complete.
  std::function<bool(size_t)> spell = [&](size_t at) {
    if (at == word.size()) return true;
    for (KeyScript* key : keys) {
      const std::string& l = key->letter;
      // A key without letters would fit at any point and move nothing forward, so the recursion
      // would never end. Near the end of the word compare sees fewer characters than a longer key
      // has, and the key is refused.
      if (l.empty() || word.compare(at, l.size(), l) != 0) continue;
      path.push_back(key);
      if (spell(at + l.size())) return true;
      path.pop_back();
    }
    return false;
  };
  if (word.empty() || !spell(0)) return {};
  return path;
}

ItemScript* MiniLevel::FrontItem(size_t shelf) const {
  // Covers an index past the last shelf as well as a shelf that no longer exists; a shelf with no
  // items left also yields null below.
  if (shelf >= game().shelfScripts.size() || !game().shelfScripts[shelf]) return nullptr;
  const auto& items = game().shelfScripts[shelf]->itemList;
  return items.empty() ? nullptr : items.front().get();
}

void MiniLevel::TapAt(float x, float y) {
  InputState down;
  down.pointerDown = down.pointerHeld = true;
  down.pointerX = x;
  down.pointerY = y;
  Step(down);
  // A fresh state, so held is false again in the release frame, and the point has to be set a
  // second time.
  InputState up;
  up.pointerUp = true;
  up.pointerX = x;
  up.pointerY = y;
  Step(up);
}

void MiniLevel::Tap(const KeyScript& key) {
  // Relies on the level camera sharing its object with the play controller. The point is projected
  // anew for each tap, so a camera that has moved in between does no harm.
  Camera& camera = *game().object().GetComponent<Camera>();
  const Vec3 at = camera.WorldToScreenPoint(key.object().position());
  TapAt(at.x, at.y);
}

bool MiniLevel::TapWord(const std::string& word) {
  const std::vector<KeyScript*> keys = KeysSpelling(word);
  if (keys.empty()) return false;
  // Each tap steps the engine by two frames, so the keys are held through Ref while the game runs
  // on. The path is settled before the first tap and every key on it must still exist when its
  // turn comes. A true result says the taps were made, not that the game accepted the word.
  std::vector<Ref<KeyScript>> refs(keys.begin(), keys.end());
  for (const Ref<KeyScript>& key : refs) Tap(*key);
  Tap(Enter());
  return true;
}

void MiniLevel::TapButton(const SceneObject& button) {
  // Interface objects are already placed in screen coordinates, so no camera projection is needed,
  // unlike for a key.
  const Vec3 at = button.position();
  TapAt(at.x, at.y);
}

KeyScript& MiniLevel::AddUnsetKey() {
  Scene& scene = engine_->scene();
  const Ref<SceneObject> keyTemplate = &game().keyPrefabList[0]->object();
  Ref<SceneObject> made = scene.Instantiate(keyTemplate, &keyboard().object(), {0, 1, 0}, Quat::Identity());
  KeyScript& key = *made->GetComponent<KeyScript>();
  key.SetKey(Vec3::Zero(), "UN", 0, 0);
  // Listing the key lets the helpers that walk this list, such as LetterKeys and WaitForKeys, see
  // it like the others.
  game().keyList.push_back(&key);
  return key;
}

}  // namespace sw::testing
