#include "assembly/SceneAssembly.h"

#include <cstdio>
#include <iterator>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/AutoDestroy.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/ParticleSystem.h"
#include "core/Renderer.h"
#include "core/Rigidbody.h"
#include "core/ScaledText.h"
#include "core/Widgets.h"
#include "keyboard/KeyPalette.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardScript.h"
#include "keyboard/LetterTyping.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"
#include "play/KeyTextClass.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "ui/InterfaceText.h"

namespace sw {

void BuildGameScene(Scene& scene, const GameContent& content) {
  std::make_shared<SceneAssembler>(scene, content)->Build();
}

SceneAssembler::SceneAssembler(Scene& scene, const GameContent& content) : scene_(scene), content_(content) {}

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
  for (size_t i = 0; i < content_.levels.size(); ++i) BuildLevel(i);
  BuildLevelManager();
}

MaterialRef SceneAssembler::Color(Rgba c) {
  char key[64];
  std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
  auto& m = colors_[key];
  if (!m) m = MakeMaterial(key, c);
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

// A key's label follows the player's text size within its face, and carries
// the dark plate shown with high-contrast labels.
Image* SceneAssembler::LabelLook(Text& label) {
  label.fitHeight = true;
  SceneObject& o = label.object();
  o.AddComponent<ScaledText>();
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
  Text& label = WorldText(canvas, "Label", "", {0, 0, 0}, Quat::Identity(), {width * 0.92f, depth * 0.8f, 0},
                          shape == 3 ? 0.75f : 0.5f, Rgba::White());
  ks.letterText = &label;
  ks.labelPlate = LabelLook(label);
  // The colour-safe palette's mark; the key places it at the face's left.
  Text& markText = WorldText(canvas, "Mark", "", {0, 0, 0}, Quat::Identity(), {0.4f, 0.4f, 0},
                             shape == 3 ? 0.5f : 0.32f, Rgba::White());
  markText.fitHeight = true;
  markText.object().AddComponent<ScaledText>();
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

  auto& box = key.AddComponent<BoxCollider>();
  box.size = {width, height, depth};
  auto& anim = key.AddComponent<Animator>();
  anim.SetEnabled(false);  // switched on when the key lands
  anim.motions.push_back({"keyPlacedAnim", "", Animator::MotionKind::Bounce, 0.35f, {0, 0.25f, 0}});
  anim.motions.push_back({"hint", "stophint", Animator::MotionKind::Pulse, 0.6f, {0.12f, 0.12f, 0.12f}});
  auto& click = key.AddComponent<AudioSource>();
  click.clip = Clip("key_click", 0.06f);
  click.volume = 0.7f;
  return &ks;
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

void SceneAssembler::BuildEnvironments() {
  for (const EnvironmentDef& env : content_.environments) {
    SceneObject& root = scene_.CreateObject("Environment " + env.name);
    Mesh(root, "box", env.floor, {0, -0.6f, 2}, {24, 1, 30});
    Mesh(root, "box", env.wall, {0, 6, 9}, {24, 14, 1});
    Mesh(root, "box", env.shelf, {0, -0.35f, -3.6f}, {7.2f, 0.5f, 6.2f});  // the counter under the keys
    root.SetActive(false);
    environments_[env.name] = &root;
  }
}

// A level root with its LevelScript; the rest is built when it is first
// played.
void SceneAssembler::BuildLevel(size_t index) {
  const LevelDef& def = content_.levels[index];
  SceneObject& root = scene_.CreateObject("Level " + std::to_string(index + 1));
  auto& level = root.AddComponent<LevelScript>();
  if (auto it = environments_.find(def.environment); it != environments_.end())
    level.environment = it->second;
  root.SetActive(false);
  root.DeferContent(
      [self = shared_from_this(), index](SceneObject& r) { self->BuildLevelContent(index, r); });
  levelRoots_.push_back(&root);
}

void SceneAssembler::BuildLevelContent(size_t index, SceneObject& root) {
  const LevelDef& def = content_.levels[index];

  // The controller rides on the level's camera: touch rays go through it.
  SceneObject& cam = scene_.CreateObject("Camera", &root);
  cam.tag = "MainCamera";
  cam.SetPosition(layout::kCameraPosition);
  cam.SetRotation(layout::CameraRotation());
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = layout::kCameraFov;
  camera.cullingMask = ~Layers::Bit(Layers::kOffscreen);
  cam.AddComponent<CameraFit>().referenceFieldOfView =
      layout::kCameraFov;  // before the controller's touch rays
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
    ks.letterText =
        &WorldText(canvas, "Label", InterfaceText(scene_.engine(), del ? "delete" : "enter"), {0, 0, 0},
                   Quat::Identity(), {size.x * 0.9f, size.z * 0.8f, 0}, 0.45f, Rgba::White());
    ks.labelPlate = LabelLook(*ks.letterText);
    ks.letterText->object().AddComponent<LocalText>().key = del ? "delete" : "enter";
    ks.colourSafeMaterial = Color(del ? kColourSafeDelete : kColourSafeEnter);
    key.AddComponent<BoxCollider>().size = size;
    auto& anim = key.AddComponent<Animator>();
    anim.motions.push_back({"hint", "stophint", Animator::MotionKind::Pulse, 0.6f, {0.1f, 0.1f, 0.1f}});
    if (!del) ks.enterAnimator = &anim;
    auto& click = key.AddComponent<AudioSource>();
    click.clip = Clip("key_click", 0.06f);
    click.volume = 0.7f;
  }

  // Shelves, front item first.
  std::vector<std::vector<Ref<ItemScript>>> rows;  // items by their place on their shelf
  const size_t shelfCount = def.shelves.size();
  // A level the player swipes along lays its shelves out wider than the
  // screen, widely spaced, its tiers filled evenly.
  auto tiersOf = [&](size_t across) { return (shelfCount + across - 1) / across; };
  const size_t wideTiers = tiersOf(static_cast<size_t>(layout::kShelvesPerWideTier));
  const size_t perTier =
      def.swipe ? (shelfCount + wideTiers - 1) / wideTiers : static_cast<size_t>(layout::kShelvesPerTier);
  const int tiers = static_cast<int>(tiersOf(perTier));
  for (size_t s = 0; s < shelfCount; ++s) {
    const int tier = static_cast<int>(s / perTier);
    const int inTier = static_cast<int>(std::min(shelfCount - static_cast<size_t>(tier) * perTier, perTier));
    const int col = static_cast<int>(s % perTier);
    const float spacing = !def.swipe && inTier >= layout::kShelvesPerTier ? 2.05f : 2.6f;
    const float x = (static_cast<float>(col) - (static_cast<float>(inTier) - 1) / 2) * spacing;
    SceneObject& shelfObject = scene_.CreateObject("Shelf " + std::to_string(s + 1), &root);
    shelfObject.SetPosition(layout::TierOrigin(tier, tiers) + Vec3{x, 0, 0});
    auto& shelf = shelfObject.AddComponent<ShelfScript>();
    shelf.offsetItem = layout::kItemStep;
    Mesh(shelfObject, "box", {0.55f, 0.4f, 0.28f, 1}, {0, -0.3f, 0.9f}, {1.8f, 0.15f, 3.2f}).name = "Board";
    size_t shelfItems = 0;
    for (const ItemDef& itemDef : def.shelves[s].items) {
      SceneObject& itemObject = scene_.CreateObject(itemDef.name, &shelfObject);
      auto& item = itemObject.AddComponent<ItemScript>();
      item.itemName = itemDef.name;
      item.order = itemDef.order;
      SceneObject& model =
          Mesh(itemObject, itemDef.look.shape, itemDef.look.color, {0, 0.6f, 0}, {1.25f, 1.25f, 1.0f});
      model.name = "Model";
      // The name on a tag in front of the product, tipped up towards the camera.
      const Quat tipped = Quat::Euler(35, 0, 0);
      const Vec3 tagAt{0, 0.12f, -0.62f};
      SceneObject& tag = Mesh(itemObject, "box", Rgba::White(), tagAt, {1.7f, 0.36f, 0.04f});
      tag.name = "Tag";
      tag.SetLocalRotation(tipped);
      Text& name = WorldText(itemObject, "Name", itemDef.name, tagAt + tipped * Vec3{0, 0, -0.03f}, tipped,
                             {1.6f, 0.34f, 0}, itemDef.name.size() > 8 ? 0.24f : 0.3f, Rgba::Black());
      name.fitHeight = true;
      auto& scaled = name.object().AddComponent<ScaledText>();
      scaled.growHeight = true;
      scaled.backing = &tag;
      if (rows.size() <= shelfItems) rows.resize(shelfItems + 1);
      rows[shelfItems++].push_back(&item);
    }
  }
  // The level lists every item, hidden ones too, so the progress bar counts
  // them all and every name has its colour from the start; front items come
  // first, then the second ones and so on.
  for (const auto& row : rows) gs.itemList.insert(gs.itemList.end(), row.begin(), row.end());
  BuildPresentation(def, root, cam);
}

void SceneAssembler::BuildLevelManager() {
  SceneObject& o = scene_.CreateObject("LevelManager");
  auto& lm = o.AddComponent<LevelManagerScript>();
  lm.loopStartingLevel = content_.loopStartingLevel;
  for (const auto& root : levelRoots_) lm.levels.push_back(root->GetComponent<LevelScript>());
}

}  // namespace sw
