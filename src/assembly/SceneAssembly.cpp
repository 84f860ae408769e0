#include "assembly/SceneAssembly.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "content/ContentLoader.h"
#include "content/ProductLooks.h"
#include "core/Animator.h"
#include "core/AutoDestroy.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/ParticleSystem.h"
#include "core/Preferences.h"
#include "core/Renderer.h"
#include "core/Rigidbody.h"
#include "core/ScaledText.h"
#include "core/Widgets.h"
#include "keyboard/KeyPalette.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "keyboard/LetterTyping.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "play/KeyTextClass.h"
#include "presentation/ShopSign.h"
#include "rules/KeyShape.h"
#include "rules/LevelLoop.h"
#include "rules/WordRules.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfArrangement.h"
#include "shelves/ShelfScript.h"
#include "ui/InterfaceText.h"

namespace sw {

void BuildGameScene(Scene& scene, const GameContent& content, std::shared_ptr<const DailyLevel> daily) {
  std::make_shared<SceneAssembler>(scene, content, std::move(daily))->Build();
}

namespace {

// A box's corners: FramePoints gives every shelf's first, these many each.
constexpr size_t kCorners = 8;

// Name tags fill the narrowest shelf spacing but for a gap.
constexpr float kTagWidth = 1.95f;

// A key rests this far above the counter's top: its shadow lies on the
// counter, just above it.
float KeyShadowHeight() {
  return layout::kCounterTop + 0.006f - (layout::kKeyboardY + KeyScript::kLandLift);
}

Rgba Shade(Rgba c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

const Material& MaterialOf(const SceneObject& o) {
  return *o.GetComponent<Renderer>()->material;
}

}  // namespace

SceneAssembler::SceneAssembler(Scene& scene, const GameContent& content,
                               std::shared_ptr<const DailyLevel> daily)
    : scene_(scene), content_(content), daily_(std::move(daily)) {}

void SceneAssembler::Build() {
  for (size_t i = 0; i < content_.keyColors.size(); ++i) {
    auto m = MakeMaterial("key" + std::to_string(i), content_.keyColors[i]);
    keyMaterials_.push_back(m);
  }
  for (size_t i = 0; i < std::size(kColourSafeKeys); ++i)
    colourSafeKeyMaterials_.push_back(
        MakeMaterial("safe key" + std::to_string(i), kColourSafeKeys[i].colour));
  for (int shape : {0, 1, 3}) keyTemplates_[shape] = KeyTemplate(shape);
  confetti_ = ConfettiTemplate();

  // Creation order is lifecycle order: the interface manager must exist
  // before the level manager's creation step writes the hint price.
  BuildInterface();
  BuildShop();
  BuildPrintStation();
  BuildEnvironments();
  for (size_t i = 0; i < content_.LevelCount(); ++i) BuildLevel(i);
  BuildDailyLevel();
  BuildLevelManager();
}

MaterialRef SceneAssembler::Color(Rgba c) {
  // Colours equal to three decimals share a material. A level asks for one
  // for each of its meshes, so the lookup takes whole thousandths, and the
  // material's name is only written for a colour not seen before.
  const auto part = [](float v) {
    return static_cast<uint64_t>(static_cast<uint16_t>(std::lround(v * 1000)));
  };
  const uint64_t id = part(c.r) | part(c.g) << 16 | part(c.b) << 32 | part(c.a) << 48;
  auto& m = colorIds_[id];
  if (!m) {
    char key[64];
    std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
    auto& named = colors_[key];
    if (!named) named = MakeMaterial(key, c);
    m = named;
  }
  return m;
}

AudioClipRef SceneAssembler::Clip(const std::string& name, float duration) {
  auto& clip = clips_[name];
  if (!clip) clip = std::make_shared<AudioClip>(AudioClip{name, duration});
  return clip;
}

SceneObject& SceneAssembler::Mesh(SceneObject& parent, const std::string& mesh, Rgba color, Vec3 localPos,
                                  Vec3 scale) {
  SceneObject& o = scene_.CreateObject(mesh, &parent);
  o.layer = parent.layer;
  o.SetLocalPosition(localPos);
  o.SetLocalScale(scale);
  auto& r = o.AddComponent<Renderer>();
  r.mesh = mesh;
  r.material = Color(color);
  return o;
}

SceneObject& SceneAssembler::StaticMesh(SceneObject& parent, const std::string& mesh, Rgba color,
                                        Vec3 localPos, Vec3 scale) {
  SceneObject& o = Mesh(parent, mesh, color, localPos, scale);
  o.GetComponent<Renderer>()->isStatic = true;
  return o;
}

Text& SceneAssembler::WorldText(SceneObject& parent, const std::string& name, const std::string& text,
                                Vec3 localPos, Quat localRot, Vec3 size, float fontSize, Rgba color) {
  SceneObject& o = scene_.CreateObject(name, &parent);
  o.layer = parent.layer;
  o.SetLocalPosition(localPos);
  o.SetLocalRotation(localRot);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.size = size;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

// A key's label carries the dark plate shown with high-contrast labels; the
// key sizes both to its face and the player's text size.
Image* SceneAssembler::LabelLook(Text& label) {
  label.fitHeight = true;
  SceneObject& o = label.object();
  auto& plate = o.AddComponent<Image>();
  plate.sprite = "panel";
  plate.size = {label.size.x, label.size.y, 0};
  plate.color = {0, 0, 0, 0.62f};
  plate.cornerRadius = 0.12f;
  plate.SetEnabled(false);
  return &plate;
}

// A key: the body (a "key" mesh whose blend shape 0 is the pressed shape)
// with its label lying on top, four fragments that fly off when it breaks,
// a collider on the key layer for touch rays, the landing/hint animations
// and the click sound.
Ref<KeyScript> SceneAssembler::KeyTemplate(int shape) {
  const float width = shape == 0 ? 1.3f : 1.3f + layout::kSlotColumnStep;
  const float depth = shape == 3 ? 1.0f + layout::kSlotRowStep : 1.0f;
  const float height = shape == 3 ? 0.7f : 0.45f;

  SceneObject& key = scene_.CreateTemplate("Key" + std::to_string(shape));
  key.layer = Layers::kKeys;
  auto& ks = key.AddComponent<KeyScript>();
  ks.type = shape;
  ks.doubleKey = shape == 1;
  ks.gridPlace = KeyShape::SlotCount(shape);

  SceneObject& body = scene_.CreateObject("Body", &key);
  body.layer = Layers::kKeys;
  SceneObject& cap = Mesh(body, "key", Rgba::White(), {0, 0, 0}, {width, height, depth});
  ks.keyShape = &cap;
  ks.pieceList.push_back(&body);

  SceneObject& canvas = scene_.CreateObject("Canvas", &body);
  canvas.layer = Layers::kKeys;
  canvas.SetLocalPosition({0, height / 2 + 0.02f, 0});
  canvas.SetLocalRotation(Quat::Euler(90, 0, 0));
  ks.canvas = &canvas;
  ks.labelSize = shape == 3 ? 0.75f : 0.5f;
  Text& label = WorldText(canvas, "Label", "", {0, 0, 0}, Quat::Identity(), {width, depth, 0}, ks.labelSize,
                          Rgba::White());
  ks.letterText = &label;
  ks.labelPlate = LabelLook(label);
  // The colour-safe palette's mark; the key places and sizes it in a corner.
  Text& markText = WorldText(canvas, "Mark", "", {0, 0, 0}, Quat::Identity(), {0.4f, 0.4f, 0},
                             shape == 3 ? 0.5f : 0.32f, Rgba::White());
  markText.fitHeight = true;
  ks.markText = &markText;

  const float fx[4] = {-0.25f, 0.25f, -0.25f, 0.25f}, fz[4] = {-0.25f, -0.25f, 0.25f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    SceneObject& piece = Mesh(key, "box", Rgba::White(), {fx[i] * width, 0, fz[i] * depth},
                              {width * 0.45f, height * 0.9f, depth * 0.45f});
    piece.name = "Fragment";
    piece.SetActive(false);
    auto& rb = piece.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.angularVelocity = {180.0f * static_cast<float>(i % 2 ? 1 : -1), 90, 0};
    ks.pieceList.push_back(&piece);
  }

  BlobShadow(key, {0, KeyShadowHeight(), 0}, width * 1.15f, depth * 1.2f);

  auto& box = key.AddComponent<BoxCollider>();
  box.size = {width, height, depth};
  auto& anim = key.AddComponent<Animator>();
  anim.SetEnabled(false);  // switched on when the key lands
  anim.motions.push_back({"keyPlacedAnim", "", Animator::MotionKind::Bounce, 0.35f, {0, 0.25f, 0}, {}});
  anim.motions.push_back({"hint",
                          "stophint",
                          Animator::MotionKind::Pulse,
                          0.6f,
                          {0.2f, 0.2f, 0.2f},
                          &HintGlow(key, {width, height, depth})});
  auto& click = key.AddComponent<AudioSource>();
  click.clip = Clip("key_click", 0.06f);
  click.volume = 0.7f;
  return &ks;
}

// A bright rim standing out around a key's base while the key is hinted
// (its hint motion shows it).
SceneObject& SceneAssembler::HintGlow(SceneObject& key, Vec3 cap) {
  if (!hintGlow_) {
    hintGlow_ = MakeMaterial("hint glow", {1.0f, 0.9f, 0.25f, 1});
    hintGlow_->EnableKeyword("_EMISSION");
  }
  SceneObject& glow = Mesh(key, "rounded_box", Rgba::White(), {0, -cap.y / 2 + 0.02f, 0},
                           {cap.x + 0.34f, 0.12f, cap.z + 0.34f});
  glow.name = "HintGlow";
  glow.GetComponent<Renderer>()->material = hintGlow_;
  glow.SetActive(false);
  return glow;
}

Ref<SceneObject> SceneAssembler::ConfettiTemplate() {
  SceneObject& c = scene_.CreateTemplate("Confetti");
  auto& ps = c.AddComponent<ParticleSystem>();
  ps.playOnStart = true;
  ps.duration = 1.2f;
  ps.count = 40;
  ps.speed = 4;
  ps.color = {1, 0.85f, 0.3f, 1};
  c.AddComponent<AutoDestroy>().lifetime = 1.5f;
  return &c;
}

// The burst of a sticker landing on its product: it plays under the product,
// which stands smaller on the belt, and is scaled up to make up for it.
Ref<SceneObject> SceneAssembler::BurstTemplate() {
  SceneObject& c = scene_.CreateTemplate("Burst");
  c.SetLocalScale(Vec3::One() * 1.8f);
  auto& ps = c.AddComponent<ParticleSystem>();
  ps.duration = 0.8f;
  ps.count = 24;
  ps.speed = 1.6f;
  ps.color = {1, 0.86f, 0.35f, 1};
  c.AddComponent<AutoDestroy>().lifetime = 1.0f;
  return &c;
}

MaterialRef SceneAssembler::Wood(Rgba c) {
  char key[64];
  std::snprintf(key, sizeof key, "wood %.3f,%.3f,%.3f", c.r, c.g, c.b);
  auto& m = colors_[key];
  if (!m) {
    m = MakeMaterial(key, c);
    m->texture = "wood";
  }
  return m;
}

// A soft round shadow lying on the surface below an object.
SceneObject& SceneAssembler::BlobShadow(SceneObject& parent, Vec3 at, float width, float depth) {
  if (!shadow_) {
    shadow_ = MakeMaterial("shadow", {0, 0, 0, 0.45f});
    shadow_->texture = "blob";
  }
  // The key light comes from the front left: shadows fall back and right.
  SceneObject& blob = Mesh(parent, "plane", Rgba::White(), at + Vec3{0.1f * width, 0, 0.15f * depth},
                           {width * 1.25f, 1, depth * 1.25f});
  blob.name = "Shadow";
  blob.GetComponent<Renderer>()->material = shadow_;
  return blob;
}

// The world points a level's camera keeps in view: its shelf units with
// their two shown products and name tags, the print station and its bin, and the
// keyboard with the front edge of the counter under it; the shelves come
// first, a box of kCorners points each.
std::vector<Vec3> SceneAssembler::FramePoints(const LevelDef& def, bool wide) {
  std::vector<Vec3> points;
  const auto box = [&points](Vec3 lo, Vec3 hi) {
    for (size_t i = 0; i < kCorners; ++i)
      points.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  };
  const int count = static_cast<int>(def.shelves.size());
  for (int s = 0; s < count; ++s) {
    Vec3 at = layout::ShelfOrigin(s, count, def.swipe.has_value()) + Vec3{0, ShelfScript::kRaise, 0};
    at.x = std::clamp(at.x, -layout::kFramedShelfX, layout::kFramedShelfX);
    if (wide) at = layout::WideShelfOrigin(s, count) + Vec3{0, ShelfScript::kRaise, 0};
    box(at + Vec3{-1.0f, -0.4f, -0.8f}, at + Vec3{1.0f, 1.55f, 2.55f});
  }
  box(layout::kScreenPosition - Vec3{1.85f, 0.6f, 0.3f}, layout::kScreenPosition + Vec3{1.85f, 0.6f, 0.3f});
  box(layout::kPaperPosition - Vec3{1.25f, 0.1f, 0.5f}, layout::kPaperPosition + Vec3{1.25f, 1.8f, 0.5f});
  box(layout::kTrashPosition - Vec3{0.85f, 0, 0.85f}, layout::kTrashPosition + Vec3{0.85f, 0.9f, 0.85f});
  const float lastRowZ = layout::kFirstRowZ - static_cast<float>(def.slotRows - 1) * layout::kSlotRowStep;
  const float half = 1.5f * layout::kSlotColumnStep + 0.65f;
  box({-half, 0.25f, lastRowZ - 0.5f}, {half, 0.75f, layout::kFirstRowZ + 0.5f});
  const float specialZ = lastRowZ - layout::kSlotRowStep - layout::kSpecialKeyGap;
  box({-layout::kSpecialKeyX - 1.2f, 0.25f, specialZ - 0.45f},
      {layout::kSpecialKeyX + 1.2f, 0.75f, specialZ + 0.45f});
  box({-half, layout::kCounterTop - 0.3f, specialZ - 0.8f}, {half, layout::kCounterTop, specialZ - 0.8f});
  return points;
}

// What the front tier stands on beside the counter: a wooden block from the
// floor up into the tier's boards, a little inside their edges.
SceneObject& SceneAssembler::ShelfPlinth(SceneObject& root, const LevelDef& def, Rgba wood) {
  const int count = static_cast<int>(def.shelves.size());
  float left = 1e30f, right = -1e30f;
  Vec3 front;
  for (int s = 0; s < count; ++s) {
    const Vec3 at = layout::WideShelfOrigin(s, count) + Vec3{0, ShelfScript::kRaise, 0};
    if (s > 0 && at.y > front.y) break;  // the next tier
    front = at;
    left = std::min(left, front.x);
    right = std::max(right, front.x);
  }
  const float bottom = layout::kFloorTop - 0.1f, top = front.y - 0.125f;
  SceneObject& plinth =
      StaticMesh(root, "box", Shade(wood, 0.75f), {(left + right) / 2, (bottom + top) / 2, front.z + 0.9f},
                 {right - left + 1.8f, top - bottom, 3.0f});
  plinth.name = "Plinth";
  plinth.GetComponent<Renderer>()->material = Wood(Shade(wood, 0.75f));
  plinth.SetActive(false);
  return plinth;
}

// The level, or, when its file turns out to have problems in it, the next
// one that has none, after the last going on from where the levels loop to,
// as the game does (the first level is checked at start, so one is found).
// The player plays on and keeps their progress; the log says what is wrong.
const LevelDef& SceneAssembler::PlayableLevel(size_t index) {
  if (const LevelDef* def = content_.Level(index)) return *def;
  const size_t count = content_.LevelCount();
  const size_t loop = std::min(static_cast<size_t>(std::max(content_.loopStartingLevel, 0)), index);
  size_t other = index + 1;
  while (other != index && !content_.Level(other))
    other = static_cast<size_t>(
        level_loop::NextIndex(static_cast<int>(other), static_cast<int>(count), static_cast<int>(loop)));
  if (other == index) other = 0;
  Log& log = scene_.engine().log();
  for (const ContentError& problem : content_.LevelProblems(index)) {
    const std::string line =
        "Level " + std::to_string(index + 1) + " cannot be played: " + FormatContentError(problem);
    std::fprintf(stderr, "shelfword: %s\n", line.c_str());
    log.Line(line);
  }
  const std::string line =
      "Level " + std::to_string(other + 1) + " is played in place of level " + std::to_string(index + 1);
  std::fprintf(stderr, "shelfword: %s\n", line.c_str());
  log.Line(line);
  return *content_.Level(other);
}

// A level root with its LevelScript; the rest is built when it is first
// played.
void SceneAssembler::BuildLevel(size_t index) {
  SceneObject& root = scene_.CreateObject("Level " + std::to_string(index + 1));
  auto& level = root.AddComponent<LevelScript>();
  if (auto it = environments_.find(content_.LevelEnvironment(index)); it != environments_.end())
    level.environment = it->second;
  root.SetActive(false);
  root.DeferContent(
      [self = shared_from_this(), index](SceneObject& r) { self->BuildLevelContent(index, r); });
  levelRoots_.push_back(&root);
}

void SceneAssembler::BuildLevelContent(size_t index, SceneObject& root) {
  BuildLevelContent(PlayableLevel(index), root);
}

void SceneAssembler::BuildLevelContent(const LevelDef& def, SceneObject& root) {
  SceneObject& cam = BuildLevelCamera(def, root);
  GameScript& gs = BuildGameScript(def, cam);
  BuildKeyboard(def, cam);
  BuildShelves(def, root, gs);
  BuildPresentation(def, root, cam);
  // A combo's products gather where the sign hangs: it draws up while they
  // fly there and swell, at the player's pace, and comes back once they are gone.
  if (auto* sign = cam.GetComponent<ShopSign>())
    gs.wordSent.Connect(*sign, [sign](const GameScript::SentWord& sent) {
      if (!word_rules::IsCombo(static_cast<int>(sent.completed.size()))) return;
      const float pace = sign->engine().preferences().flightPace();
      sign->MakeRoom(ItemScript::kLeaveTime / (ItemScript::kFlightRate * pace));
    });
}

SceneObject& SceneAssembler::BuildLevelCamera(const LevelDef& def, SceneObject& root) {
  // The controller rides on the level's camera: touch rays go through it.
  SceneObject& cam = scene_.CreateObject("Camera", &root);
  cam.tag = "MainCamera";
  cam.SetPosition(layout::kCameraPosition);
  cam.SetRotation(layout::CameraRotation());
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = layout::kCameraFov;
  camera.cullingMask = ~Layers::Bit(Layers::kOffscreen);
  // Anything the shop does not cover shows the colour of its wall.
  for (const EnvironmentDef& env : content_.environments)
    if (env.name == def.environment) camera.background = env.wall;
  // Before the controller, so touch rays go through the fitted camera.
  auto& fit = cam.AddComponent<CameraFit>();
  fit.minPitch = layout::kMinPitch;
  fit.maxPitch = layout::kMaxPitch;
  fit.preferredPitch = layout::kCameraPitch;
  fit.topBarReserve = layout::kTopBarHeight;
  fit.topBarReserveWide = layout::kTopBarHeightWide;
  fit.bannerReserve = layout::kBannerBand;
  fit.bannerReserveWide = def.swipe ? 0 : layout::kBannerBandWide;
  fit.bottomMargin = layout::kBottomMargin;
  fit.sideMargin = layout::kSideMargin;
  fit.framePoints = FramePoints(def);
  if (!def.swipe) {
    fit.wideFramePoints = FramePoints(def, true);
    fit.wideRisingPoints = kCorners * def.shelves.size();
    fit.wideMinPitch = layout::kWideMinPitch;
  }
  if (auto it = signs_.find(def.environment); it != signs_.end()) {
    auto& sign = cam.AddComponent<ShopSign>();
    sign.sign = it->second.sign;
    sign.board = it->second.board;
    sign.width = it->second.width;
    sign.planeZ = it->second.z;
    sign.fit = &fit;
    if (def.swipe)
      for (size_t s = 0; s < def.shelves.size(); ++s) {
        const int count = static_cast<int>(def.shelves.size());
        const Vec3 at =
            layout::ShelfOrigin(static_cast<int>(s), count, true) + Vec3{0, ShelfScript::kRaise, 0};
        for (size_t i = 0; i < kCorners; ++i)
          sign.clearOf.push_back(at +
                                 Vec3{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.55f : -0.4f, i & 4 ? 2.55f : -0.8f});
      }
  }
  return cam;
}

// The level's controller, with the sound of a sent word before it.
GameScript& SceneAssembler::BuildGameScript(const LevelDef& def, SceneObject& cam) {
  auto& sent = cam.AddComponent<AudioSource>();
  sent.clip = Clip("word_sent", 0.25f);
  auto& gs = cam.AddComponent<GameScript>();
  gs.totalMoveCount = def.totalMoveCount;
  gs.Sticker_Mode = def.Sticker_Mode;
  gs.isTutorial = def.isTutorial;
  gs.keyWordCount = def.keyWordCount;
  gs.keyPrefabs = {def.keyShape};
  gs.keyPrefabList = {keyTemplates_[0], keyTemplates_[1], nullptr, keyTemplates_[3]};
  gs.materialList = keyMaterials_;
  gs.colourSafeMaterialList = colourSafeKeyMaterials_;
  gs.comboColors = def.comboColors;
  gs.confetti = confetti_;
  gs.trash = trash_;
  for (const KeyListDef& kl : def.keyTextList) {
    KeyTextClass k;
    k.keyString = kl.keyString;
    k.keyType = kl.keyType;
    k.materialIndex = kl.materialIndex;
    gs.keyTextList.push_back(k);
  }
  return gs;
}

void SceneAssembler::BuildKeyboard(const LevelDef& def, SceneObject& cam) {
  // The keyboard hangs below the controller but lies flat in the world.
  SceneObject& kbObject = scene_.CreateObject("Keyboard", &cam);
  kbObject.SetPosition({0, 0, 0});
  kbObject.SetRotation(Quat::Identity());
  auto& kb = kbObject.AddComponent<KeyboardScript>();
  kb.keyboardText = paperText_;
  kbObject.AddComponent<LetterTyping>();
  const int slots = def.slotRows * 4;
  for (int i = 0; i < slots; ++i) {
    SceneObject& marker = scene_.CreateObject("Slot " + std::to_string(i), &kbObject);
    marker.SetPosition(layout::SlotPosition(i));
    KeyboarGridClass slot;
    slot.gridList = &marker;
    kb.posGridList.push_back(slot);
  }
  BuildSpecialKeys(def, kbObject);
}

// The delete and enter keys, below the slots.
void SceneAssembler::BuildSpecialKeys(const LevelDef& def, SceneObject& kbObject) {
  const float specialZ =
      layout::kFirstRowZ - static_cast<float>(def.slotRows) * layout::kSlotRowStep - layout::kSpecialKeyGap;
  for (bool del : {true, false}) {
    SceneObject& key = scene_.CreateObject(del ? "Delete" : "Enter", &kbObject);
    key.layer = Layers::kKeys;
    key.SetPosition(
        {del ? -layout::kSpecialKeyX : layout::kSpecialKeyX, layout::kKeyboardY + 0.5f, specialZ});
    auto& ks = key.AddComponent<KeyScript>();
    ks.isEnter = true;
    ks.isDel = del;
    ks.letter = del ? "DEL" : "ENTER";
    const Vec3 size{2.4f, 0.45f, 0.9f};
    SceneObject& cap =
        Mesh(key, "key", del ? Rgba{0.85f, 0.3f, 0.3f, 1} : Rgba{0.25f, 0.7f, 0.35f, 1}, {0, 0, 0}, size);
    ks.keyShape = &cap;
    SceneObject& canvas = scene_.CreateObject("Canvas", &key);
    canvas.layer = Layers::kKeys;
    canvas.SetLocalPosition({0, size.y / 2 + 0.02f, 0});
    canvas.SetLocalRotation(Quat::Euler(90, 0, 0));
    ks.canvas = &canvas;
    ks.labelSize = 0.45f;
    ks.letterText =
        &WorldText(canvas, "Label", InterfaceText(scene_.engine(), del ? "delete" : "enter"), {0, 0, 0},
                   Quat::Identity(), {size.x * 0.9f, size.z * 0.8f, 0}, ks.labelSize, Rgba::White());
    ks.letterText->outline = KeyScript::LabelRim(MaterialOf(cap).mainColor);
    ks.letterText->outlineWidth = KeyScript::kLabelRim;
    ks.letterText->fitHeight = true;
    ks.labelPlate = LabelLook(*ks.letterText);
    ks.letterText->object().AddComponent<LocalText>().key = del ? "delete" : "enter";
    ks.colourSafeMaterial = Color(del ? kColourSafeDelete : kColourSafeEnter);
    BlobShadow(key, {0, KeyShadowHeight(), 0}, size.x * 1.1f, size.z * 1.25f);
    key.AddComponent<BoxCollider>().size = size;
    auto& anim = key.AddComponent<Animator>();
    anim.motions.push_back(
        {"hint", "stophint", Animator::MotionKind::Pulse, 0.6f, {0.14f, 0.14f, 0.14f}, &HintGlow(key, size)});
    if (!del) ks.enterAnimator = &anim;
    auto& click = key.AddComponent<AudioSource>();
    click.clip = Clip("key_click", 0.06f);
    click.volume = 0.7f;
  }
}

// Shelves, front item first.
void SceneAssembler::BuildShelves(const LevelDef& def, SceneObject& root, GameScript& gs) {
  std::vector<std::vector<Ref<ItemScript>>> rows;  // items by their place on their shelf
  const size_t shelfCount = def.shelves.size();
  const std::map<std::string, Rgba> stickers = ProductLooks::Stickers(def);
  EnvironmentDef shop;  // the default look for a level of no known shop
  for (const EnvironmentDef& env : content_.environments)
    if (env.name == def.environment) shop = env;
  const Rgba shelfWood = shop.shelf;
  KeyboardTray(root, def, shop);
  // A level the player swipes along slides its shelves as one.
  SceneObject& shelvesHolder = def.swipe ? scene_.CreateObject("Shelves", &root) : root;
  std::vector<Ref<ShelfScript>> shelves;
  for (size_t s = 0; s < shelfCount; ++s) {
    SceneObject& shelfObject = scene_.CreateObject("Shelf " + std::to_string(s + 1), &shelvesHolder);
    shelfObject.SetPosition(
        layout::ShelfOrigin(static_cast<int>(s), static_cast<int>(shelfCount), def.swipe.has_value()));
    auto& shelf = shelfObject.AddComponent<ShelfScript>();
    shelves.push_back(&shelf);
    shelf.offsetItem = layout::kItemStep;
    ShelfUnit(shelfObject, shop, s);
    size_t shelfItems = 0;
    for (const ItemDef& itemDef : def.shelves[s].items) {
      SceneObject& itemObject = scene_.CreateObject(itemDef.name, &shelfObject);
      auto& item = itemObject.AddComponent<ItemScript>();
      item.itemName = itemDef.name;
      item.order = itemDef.order;
      SceneObject& model = Mesh(itemObject, itemDef.look.shape, itemDef.look.color,
                                {0, ItemScript::kCentreHeight, 0}, ItemScript::kProductSize);
      model.name = "Model";
      item.shadow = &BlobShadow(itemObject, {0, -0.015f, 0}, 1.35f, 1.1f);
      const auto sticker = stickers.find(itemDef.name);
      ProductParts(model, itemDef, sticker == stickers.end() ? nullptr : &sticker->second);
      // The name on a tag in front of the product, tipped up towards the camera.
      const Quat tipped = Quat::Euler(35, 0, 0);
      const Vec3 tagAt{0, 0.12f, -0.62f};
      // As wide as the shelf's place in its tier allows; a long name is
      // narrowed before it is made smaller, so it stays readable.
      SceneObject& tag = Mesh(itemObject, "box", Rgba::White(), tagAt, {kTagWidth, 0.38f, 0.04f});
      tag.name = "Tag";
      tag.SetLocalRotation(tipped);
      item.model = &model;
      item.nameTag = &tag;
      Text& name = WorldText(itemObject, "Name", itemDef.name, tagAt + tipped * Vec3{0, 0, -0.03f}, tipped,
                             {kTagWidth - 0.1f, 0.34f, 0}, 0.3f, Rgba::Black());
      name.minSqueeze = 0.7f;
      name.fitHeight = true;
      item.nameText = &name;
      auto& scaled = name.object().AddComponent<ScaledText>();
      scaled.growHeight = true;
      scaled.backing = &tag;
      if (rows.size() <= shelfItems) rows.resize(shelfItems + 1);
      rows[shelfItems++].push_back(&item);
    }
  }
  if (!def.swipe) {
    auto& arrangement = root.AddComponent<ShelfArrangement>();
    for (size_t s = 0; s < shelfCount; ++s) {
      const int at = static_cast<int>(s), count = static_cast<int>(shelfCount);
      arrangement.shelves.push_back(shelves[s]);
      arrangement.wideShifts.push_back(layout::WideShelfOrigin(at, count) - layout::ShelfOrigin(at, count));
    }
    arrangement.wideOnly.push_back(&ShelfPlinth(root, def, shelfWood));
  }
  // The level lists every item, hidden ones too, so the progress bar counts
  // them all and every name has its colour from the start; front items come
  // first, then the second ones and so on.
  for (const auto& row : rows) gs.itemList.insert(gs.itemList.end(), row.begin(), row.end());
}

void SceneAssembler::BuildLevelManager() {
  SceneObject& o = scene_.CreateObject("LevelManager");
  // The game's standing: the coin balance beside the level's result and the
  // stored next level.
  o.AddComponent<CoinWallet>();
  auto& lm = o.AddComponent<LevelManagerScript>();
  lm.loopStartingLevel = content_.loopStartingLevel;
  for (const auto& root : levelRoots_) lm.levels.push_back(root->GetComponent<LevelScript>());
  if (dailyRoot_) {
    lm.dailyLevel = dailyRoot_->GetComponent<LevelScript>();
    lm.dailyDay = DayNumber(daily_->date);
    lm.dailyFrom = static_cast<int>(daily_->templateIndex) + 1;
  }
}

}  // namespace sw
