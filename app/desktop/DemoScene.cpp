/*
 * Fills a scene by hand with objects, components and materials, in two passes: first the 3D world,
 * then the interface on its own layer. Small helpers create an object, place it and attach one
 * drawable component, and return a reference so the caller can adjust it further. World objects
 * are placed in scene units, interface objects in screen pixels. Nothing here runs per frame:
 * whatever moves has a DemoMotion component that takes over once the scene is running.
 */
#include "DemoScene.h"

#include <string>
#include <vector>

#include "DemoMotion.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Material.h"
#include "core/ParticleSystem.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/TrailRenderer.h"
#include "core/Widgets.h"
#include "render/MeshLibrary.h"

namespace sw {

namespace {

// The mesh name is also the object's name. The position and scale are local, so under a parent
// they are relative to it.
SceneObject& MeshObject(Scene& scene, const std::string& mesh, MaterialRef material, Vec3 position,
                        Vec3 scale, SceneObject* parent = nullptr) {
  SceneObject& o = scene.CreateObject(mesh, parent);
  o.SetLocalPosition(position);
  o.SetLocalScale(scale);
  auto& r = o.AddComponent<Renderer>();
  r.mesh = mesh;
  r.material = std::move(material);
  return o;
}

// The position is absolute even under a parent: captions repeat their panel's coordinates instead
// of passing an offset of zero.
SceneObject& UiObject(Scene& scene, const std::string& name, float x, float y,
                      SceneObject* parent = nullptr) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.layer = Layers::kInterface;
  o.SetPosition({x, y, 0});
  return o;
}

Text& AddText(SceneObject& o, const std::string& text, Vec3 size, float fontSize, Rgba color,
              TextAlign align = TextAlign::Center) {
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.size = size;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  return t;
}

Image& AddImage(SceneObject& o, const std::string& sprite, Vec3 size, Rgba color, float radius = 12) {
  auto& i = o.AddComponent<Image>();
  i.sprite = sprite;
  i.size = size;
  i.color = color;
  i.cornerRadius = radius;
  return i;
}

// The meshes form a grid at z 0, with the floor, the burst and the comet placed around it.
void BuildWorld(Scene& scene) {
  SceneObject& cam = scene.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.SetPosition({0, 4.0f, -12});
  auto& camera = cam.AddComponent<Camera>();
  camera.background = {0.16f, 0.18f, 0.24f, 1};

  auto floor = MakeMaterial("floor", {0.55f, 0.5f, 0.45f, 1});
  floor->texture = "grid";
  MeshObject(scene, "box", floor, {0, 1.4f, 2}, {12, 0.2f, 10});

  // Every mesh kind, each with a colour of its own; a few show the material
  // features: textures, emission, transparency and the key's press.
  const std::vector<std::string>& kinds = MeshLibrary::Kinds();
  // The colours repeat after six kinds, so the seventh has the first colour again.
  const Rgba palette[] = {{0.9f, 0.3f, 0.25f, 1}, {0.25f, 0.6f, 0.9f, 1},  {0.95f, 0.75f, 0.2f, 1},
                          {0.35f, 0.8f, 0.4f, 1}, {0.75f, 0.4f, 0.85f, 1}, {0.95f, 0.55f, 0.25f, 1}};
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string& kind = kinds[i];
    // Each kind gets a material under its own name, so the changes below show on that mesh alone.
    auto material = MakeMaterial(kind, palette[i % 6]);
    if (kind == "box") material->texture = "wood";
    if (kind == "can") material->texture = "label";
    if (kind == "plane") material->texture = "checker";
    if (kind == "quad") material->texture = "paper";
    if (kind == "rounded_box") material->texture = "stripes";
    if (kind == "sphere") material->EnableKeyword("_EMISSION");
    if (kind == "cylinder") material->mainColor.a = 0.5f;
    // Rows of five, centred on x 0 and filled downwards: kind 7 is column 2 of row 1, which puts
    // it at x 0, y 7.2 - 1.5 = 5.7.
    const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
    const Vec3 at{(static_cast<float>(col) - 2.0f) * 1.25f, 7.2f - static_cast<float>(row) * 1.5f, 0};
    // The holder carries the grid position and never turns. The mesh and its label are both its
    // children, so the mesh can spin while the label stays readable.
    SceneObject& holder = scene.CreateObject(kind + " holder");
    holder.SetPosition(at);
    SceneObject& m = MeshObject(scene, kind, material, {0, 0, 0}, {0.9f, 0.9f, 0.9f}, &holder);
    if (kind == "plane") m.SetLocalRotation(Quat::Euler(-60, 0, 0));
    auto& motion = m.AddComponent<DemoMotion>();
    motion.kind = kind == "key" ? DemoMotion::Kind::PressKey : DemoMotion::Kind::Spin;
    // PressKey changes only the blend shape, so this tilt lasts.
    if (kind == "key") m.SetLocalRotation(Quat::Euler(-25, 0, 0));
    SceneObject& label = scene.CreateObject(kind + " label", &holder);
    label.SetLocalPosition({0, -0.68f, 0});
    AddText(label, kind, {1.2f, 0.3f, 0}, 0.22f, Rgba::White());
  }

  SceneObject& burst = scene.CreateObject("Burst");
  burst.SetPosition({0, 2.0f, -1});
  auto& ps = burst.AddComponent<ParticleSystem>();
  ps.count = 40;
  ps.speed = 3.2f;
  ps.duration = 1.4f;
  ps.color = {1, 0.55f, 0.2f, 1};
  // The period stays at its default of 1.6 seconds, a little longer than the particles' duration
  // of 1.4.
  burst.AddComponent<DemoMotion>().kind = DemoMotion::Kind::Burst;

  SceneObject& comet = MeshObject(scene, "sphere", MakeMaterial("comet", {1, 1, 0.8f, 1}), {2.4f, 8.2f, -1},
                                  {0.2f, 0.2f, 0.2f});
  comet.AddComponent<TrailRenderer>().time = 0.6f;
  // The orbit's centre is the position given above, so with radius 0.5 the comet's x runs between
  // 1.9 and 2.9, and one turn takes about 3.1 seconds.
  auto& orbit = comet.AddComponent<DemoMotion>();
  orbit.kind = DemoMotion::Kind::Orbit;
  orbit.radius = 0.5f;
}

void BuildInterface(Scene& scene) {
  // The layout is in pixels with y running up from the bottom, so h - 80 lies near the top edge.
  // The sizes are read once, and a later resize does not move these objects.
  const auto w = static_cast<float>(scene.engine().screenWidth());
  const auto h = static_cast<float>(scene.engine().screenHeight());
  SceneObject& root = UiObject(scene, "Interface", 0, 0);

  SceneObject& top = UiObject(scene, "TopPanel", w / 2, h - 80, &root);
  AddImage(top, "panel", {w - 40, 120, 0}, {0.1f, 0.12f, 0.2f, 0.9f}, 28);
  SceneObject& title = UiObject(scene, "Title", w / 2, h - 80, &top);
  AddText(title, "Shelfword <color=#FFCC33>demo</color>", {w - 80, 100, 0}, 52, Rgba::White());

  SceneObject& coin = UiObject(scene, "Coin", 64, h - 190, &root);
  AddImage(coin, "coin", {60, 60, 0}, Rgba::White());
  SceneObject& coinText = UiObject(scene, "CoinText", 180, h - 190, &root);
  AddText(coinText, "1.5k", {150, 60, 0}, 40, Rgba::White(), TextAlign::Left);

  SceneObject& barBack = UiObject(scene, "ProgressBack", w * 0.66f, h - 190, &root);
  AddImage(barBack, "bar", {w * 0.5f, 30, 0}, {0, 0, 0, 0.45f}, 15);
  // Same centre and size as ProgressBack, so the dark track shows wherever the fill falls short.
  SceneObject& bar = UiObject(scene, "Progress", w * 0.66f, h - 190, &root);
  AddImage(bar, "bar", {w * 0.5f, 30, 0}, {0.3f, 0.85f, 0.4f, 1}, 15);
  bar.AddComponent<DemoMotion>().kind = DemoMotion::Kind::Fill;

  SceneObject& confetti = UiObject(scene, "Confetti", w / 2, h * 0.45f, &root);
  // Interface units are pixels, so this system is scaled up 90 times, where the world's burst
  // keeps its scale.
  confetti.SetLocalScale({90, 90, 90});
  auto& ps = confetti.AddComponent<ParticleSystem>();
  ps.count = 36;
  ps.speed = 4;
  ps.duration = 1.6f;
  ps.color = {0.4f, 0.8f, 1, 1};
  confetti.AddComponent<DemoMotion>().kind = DemoMotion::Kind::Burst;

  // The three words show strike-through alone, colour alone, and the two nested.
  SceneObject& words = UiObject(scene, "Words", w / 2, h - 270, &root);
  AddText(words, "<s>MILK</s> <color=#44DD66>HONEY</color> <s><color=#FF5544>BRED</color></s>",
          {w - 60, 60, 0}, 46, Rgba::White());

  const char* sprites[] = {"gear",    "star",    "check", "cross", "bulb",
                           "speaker", "vibrate", "hand",  "ring",  "circle"};
  // Must match the number of sprites above, as it bounds the index into them.
  const int n = 10;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the first icon at 50 and the last at w - 50: with w 1000 they stand
    // 100 apart.
    const float x = 50 + (w - 100) * static_cast<float>(i) / (n - 1);
    SceneObject& icon = UiObject(scene, sprites[i], x, 270, &root);
    AddImage(icon, sprites[i], {58, 58, 0}, i == 7 ? Rgba::White() : Rgba{1, 0.9f, 0.6f, 1});
  }

  SceneObject& play = UiObject(scene, "PlayButton", w * 0.28f, 170, &root);
  auto& playButton = play.AddComponent<Button>();
  playButton.size = {w * 0.4f, 80, 0};
  playButton.color = {0.25f, 0.75f, 0.35f, 1};
  AddText(UiObject(scene, "PlayText", w * 0.28f, 170, &play), "Continue", {w * 0.38f, 70, 0}, 40,
          Rgba::White());

  // This button takes its size and colour from an Image, where PlayButton sets them on the Button,
  // and it is the one that is not interactable.
  SceneObject& hint = UiObject(scene, "HintButton", w * 0.72f, 170, &root);
  AddImage(hint, "panel", {w * 0.4f, 80, 0}, {0.95f, 0.6f, 0.2f, 1}, 40);
  hint.AddComponent<Button>().interactable = false;
  AddText(UiObject(scene, "HintText", w * 0.72f, 170, &hint), "Hint 50", {w * 0.38f, 70, 0}, 40,
          Rgba::White());

  // Half the width centred at 0.3 w, so the banner spans 0.05 w to 0.55 w.
  SceneObject& banner = UiObject(scene, "Message", w * 0.3f, 65, &root);
  AddImage(banner, "panel", {w * 0.5f, 90, 0}, {1, 1, 1, 0.92f}, 45);
  AddText(UiObject(scene, "MessageText", w * 0.3f, 65, &banner), "3x Nice!", {w * 0.4f, 80, 0}, 44,
          {0.9f, 0.2f, 0.3f, 1});

  SceneObject& select = UiObject(scene, "LevelSelector", w * 0.78f, 480, &root);
  auto& dropdown = select.AddComponent<Dropdown>();
  dropdown.size = {w * 0.3f, 50, 0};
  dropdown.color = {0.92f, 0.92f, 0.95f, 1};
  dropdown.AddOptions({"1LEVEL", "2LEVEL", "3LEVEL"});
  dropdown.value = 1;
  // Set open from the start, so the list of options shows without a click.
  dropdown.expanded = true;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  BuildWorld(scene);
  BuildInterface(scene);
}

}  // namespace sw
