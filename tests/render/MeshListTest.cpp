// The order a view's meshes are drawn in, and the merging of the meshes that
// stay put: on the small scenes made here and on the shipped game's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Material.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "keyboard/KeyScript.h"
#include "render/CameraMatrices.h"
#include "render/MaterialLook.h"
#include "render/MeshLibrary.h"
#include "render/MeshList.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

// A triangle in world space as drawn: its look's colour and texture and its
// corners (millimetres, so rounding does not tell merged ones apart), turned
// to start at its smallest corner without changing its winding.
using Corner = std::array<long, 3>;
using Triangle = std::tuple<std::string, std::array<Corner, 3>>;

Corner Round(Vec3 p) {
  return {std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)};
}

std::string LookKey(const MaterialLook& look) {
  char key[96];
  std::snprintf(key, sizeof key, "%.3f %.3f %.3f %.3f %s", look.color.r, look.color.g, look.color.b,
                look.color.a, look.texture.c_str());
  return key;
}

Triangle MakeTriangle(const std::string& look, Vec3 a, Vec3 b, Vec3 c) {
  std::array<Corner, 3> t{Round(a), Round(b), Round(c)};
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return {look, t};
}

// The triangles of a mesh kind placed by a model matrix, wound as drawn.
void AddTriangles(const MeshData& data, const Mat4& model, const std::string& look,
                  std::multiset<Triangle>& out) {
  const bool mirrored = model.Determinant3() < 0;
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const Vec3 a = model.TransformPoint(data.vertices[data.indices[i]].position);
    const Vec3 b = model.TransformPoint(data.vertices[data.indices[i + 1]].position);
    const Vec3 c = model.TransformPoint(data.vertices[data.indices[i + 2]].position);
    out.insert(mirrored ? MakeTriangle(look, a, c, b) : MakeTriangle(look, a, b, c));
  }
}

std::multiset<Triangle> GroupTriangles(const StaticBatch& batch) {
  std::multiset<Triangle> out;
  for (const StaticBatch::Group& g : batch.groups())
    AddTriangles(g.mesh, Mat4::Identity(), LookKey(g.look), out);
  return out;
}

Mat4 ModelOf(const SceneObject& o) {
  return Mat4::Trs(o.position(), o.rotation(), o.lossyScale());
}

// What the renderer hands a view: every enabled renderer of the active
// objects on the layers the camera draws, outside the interface.
void Gather(const SceneObject& o, uint32_t mask, MeshList& list) {
  if (!o.activeSelf() || o.isTemplate() || o.layer == Layers::kInterface) return;
  if (mask & Layers::Bit(o.layer))
    for (const auto& c : o.components())
      if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->enabled()) list.Add(o, *r);
  for (const SceneObject* child : o.children()) Gather(*child, mask, list);
}

void View(Scene& scene, const Camera& camera, bool merge, int sceneNumber, Log& log, MeshList& list,
          float width = 1080, float height = 1920) {
  list.Begin(CameraMatrices::For(camera, width, height), width / height, merge, sceneNumber, log);
  for (const SceneObject* root : scene.roots()) Gather(*root, camera.cullingMask, list);
  list.Finish();
}

// The triangles of every static opaque mesh without a blend shape the view
// could see, placed one by one: what the merged groups must hold.
void StaticTriangles(const SceneObject& o, uint32_t mask, std::multiset<Triangle>& out,
                     std::set<const Renderer*>& renderers) {
  if (!o.activeSelf() || o.isTemplate() || o.layer == Layers::kInterface) return;
  if (mask & Layers::Bit(o.layer))
    for (const auto& c : o.components()) {
      auto* r = dynamic_cast<const Renderer*>(c.get());
      if (!r || !r->enabled() || !r->isStatic) continue;
      const MaterialLook look = MaterialLook::Of(r->material.get());
      const MeshData data = MeshLibrary::Build(r->mesh);
      if (look.transparent || data.hasBlendShape) continue;
      AddTriangles(data, ModelOf(o), LookKey(look), out);
      renderers.insert(r);
    }
  for (const SceneObject* child : o.children()) StaticTriangles(*child, mask, out, renderers);
}

std::set<const Renderer*> GroupMembers(const StaticBatch& batch) {
  std::set<const Renderer*> out;
  for (const StaticBatch::Group& g : batch.groups()) out.insert(g.members.begin(), g.members.end());
  return out;
}

// A bare scene seen by a camera at the origin looking along +z.
class MeshListTest : public ::testing::Test {
 protected:
  MeshListTest() : engine_(std::make_unique<Engine>(Services{}, SceneFactory{}, EngineConfig{})) {
    camera_ = &scene().CreateObject("camera").AddComponent<Camera>();
    grey_ = Solid({0.5f, 0.5f, 0.5f, 1});
  }
  Scene& scene() { return engine_->scene(); }
  static MaterialRef Solid(Rgba c) {
    auto m = std::make_shared<Material>();
    m->mainColor = c;
    return m;
  }
  Renderer& Box(const std::string& name, Vec3 at, Vec3 scale, MaterialRef material, bool stays = false) {
    SceneObject& o = scene().CreateObject(name);
    o.SetPosition(at);
    o.SetLocalScale(scale);
    auto& r = o.AddComponent<Renderer>();
    r.material = std::move(material);
    r.isStatic = stays;
    return r;
  }
  void Frame(bool merge = true) {
    View(scene(), *camera_, merge, engine_->reloadCount(), engine_->log(), list_);
  }
  // The draw of an object's own mesh, or null.
  const MeshDraw* DrawOf(const Renderer& r) const {
    for (const MeshDraw& d : list_.draws())
      if (d.renderer == &r) return &d;
    return nullptr;
  }

  std::unique_ptr<Engine> engine_;
  Camera* camera_;
  MaterialRef grey_;
  MeshShapes shapes_;
  MeshList list_{shapes_};
};

TEST_F(MeshListTest, OpaqueDrawsGoNearToFarAndTransparentOnesFarToNear) {
  const MaterialRef glass = Solid({0.6f, 0.8f, 1, 0.5f});
  Renderer& far = Box("far", {0, 0, 20}, Vec3::One(), grey_);
  Renderer& nearGlass = Box("near glass", {0, 0, 6}, Vec3::One(), glass);
  Renderer& floor = Box("floor", {0, -3, 15}, {40, 1, 40}, grey_);
  Renderer& nearest = Box("nearest", {0, 0, 5}, Vec3::One(), grey_);
  Renderer& behind = Box("behind the camera", {0, 0, -5}, Vec3::One(), grey_);
  Renderer& farGlass = Box("far glass", {0.5f, 0, 12}, Vec3::One(), glass);
  Renderer& middle = Box("middle", {0, 0, 10}, Vec3::One(), grey_);
  Box("shop wall", {-1, 0, 30}, Vec3::One(), grey_, true);
  Box("shop wall", {1, 0, 31}, Vec3::One(), grey_, true);
  Frame();

  const auto& d = list_.draws();
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0].renderer, &nearest);
  EXPECT_EQ(d[1].renderer, &middle);
  EXPECT_EQ(d[2].renderer, &far);
  // The two walls are one draw, placed by their far side like the others:
  // behind the far box, before the floor that reaches farther still.
  EXPECT_EQ(d[3].renderer, nullptr);
  EXPECT_EQ(list_.batch().groups().at(d[3].group).members.size(), 2u);
  EXPECT_EQ(d[4].renderer, &floor);
  EXPECT_EQ(d[5].renderer, &farGlass);
  EXPECT_EQ(d[6].renderer, &nearGlass);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(d[i].transparent) << i;
  EXPECT_TRUE(d[5].transparent && d[6].transparent);
  EXPECT_EQ(DrawOf(behind), nullptr);
  EXPECT_EQ(list_.culled(), 1);
}

TEST_F(MeshListTest, OneGroupALookAndOnlyStaticOpaqueMeshesJoinIt) {
  const MaterialRef red = Solid({0.8f, 0.1f, 0.1f, 1});
  Box("wall", {-2, 0, 10}, Vec3::One(), grey_, true);
  Box("wall", {2, 0, 10}, Vec3::One(), grey_, true);
  Box("sign", {0, 2, 10}, {2, 1, 0.2f}, red, true);
  // Mirrored: its triangles are turned over so they still face out.
  Box("mirrored", {0, -2, 10}, {-1, 1, 1}, red, true);
  Renderer& moving = Box("product", {0, 0, 8}, Vec3::One(), grey_);
  Renderer& faded = Box("faded", {0, 1, 8}, Vec3::One(), Solid({1, 1, 1, 0.5f}), true);
  SceneObject& keyObject = scene().CreateObject("key");
  keyObject.SetPosition({1, -1, 8});
  auto& key = keyObject.AddComponent<Renderer>();
  key.mesh = "key";
  key.isStatic = true;  // a blend shape deforms it: never merged
  Frame();

  const auto& groups = list_.batch().groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].members.size() + groups[1].members.size(), 4u);
  EXPECT_NE(DrawOf(moving), nullptr);
  EXPECT_NE(DrawOf(faded), nullptr);
  EXPECT_NE(DrawOf(key), nullptr);
  EXPECT_EQ(list_.merged(), 4);

  std::multiset<Triangle> expected;
  std::set<const Renderer*> renderers;
  for (const SceneObject* root : scene().roots()) StaticTriangles(*root, ~0u, expected, renderers);
  EXPECT_EQ(GroupTriangles(list_.batch()), expected);
  EXPECT_EQ(GroupMembers(list_.batch()), renderers);
}

TEST_F(MeshListTest, AStaticMeshThatMovesIsDrawnOnItsOwnUntilItStaysPut) {
  Renderer& a = Box("a", {-1, 0, 10}, Vec3::One(), grey_, true);
  Renderer& b = Box("b", {1, 0, 10}, Vec3::One(), grey_, true);
  Frame();
  const uint64_t first = list_.batch().version();
  EXPECT_EQ(GroupMembers(list_.batch()), (std::set<const Renderer*>{&a, &b}));
  EXPECT_EQ(DrawOf(a), nullptr);

  // Moved since the frame before: drawn where it is now, and left out.
  a.object().SetPosition({-1, 1, 10});
  Frame();
  ASSERT_NE(DrawOf(a), nullptr);
  EXPECT_FLOAT_EQ(DrawOf(a)->model.m[13], 1);
  EXPECT_EQ(GroupMembers(list_.batch()), (std::set<const Renderer*>{&b}));
  const uint64_t without = list_.batch().version();
  EXPECT_GT(without, first);

  // Still moving: the groups without it stand as they are.
  a.object().SetPosition({-1, 2, 10});
  Frame();
  EXPECT_NE(DrawOf(a), nullptr);
  EXPECT_EQ(list_.batch().version(), without);

  // It stayed put for a frame: merged again, at its new place.
  Frame();
  EXPECT_EQ(DrawOf(a), nullptr);
  EXPECT_GT(list_.batch().version(), without);
  std::multiset<Triangle> expected;
  std::set<const Renderer*> renderers;
  for (const SceneObject* root : scene().roots()) StaticTriangles(*root, ~0u, expected, renderers);
  EXPECT_EQ(GroupTriangles(list_.batch()), expected);

  // Nothing changed: nothing is rebuilt.
  const uint64_t settled = list_.batch().version();
  Frame();
  Frame();
  EXPECT_EQ(list_.batch().version(), settled);
}

TEST_F(MeshListTest, ALookThatChangesRebuildsTheGroups) {
  Renderer& a = Box("a", {-1, 0, 10}, Vec3::One(), Solid({0.2f, 0.3f, 0.4f, 1}), true);
  Box("b", {1, 0, 10}, Vec3::One(), grey_, true);
  Frame();
  ASSERT_EQ(list_.batch().groups().size(), 2u);
  a.material->mainColor = grey_->mainColor;
  Frame();
  ASSERT_EQ(list_.batch().groups().size(), 1u);
  EXPECT_EQ(list_.batch().groups()[0].look.color, grey_->mainColor);
  EXPECT_EQ(list_.batch().groups()[0].members.size(), 2u);
}

TEST_F(MeshListTest, OtherCamerasDrawTheirStaticMeshesOneByOne) {
  Renderer& a = Box("a", {-1, 0, 10}, Vec3::One(), grey_, true);
  Frame(false);
  EXPECT_NE(DrawOf(a), nullptr);
  EXPECT_EQ(list_.merged(), 0);
}

// The shipped game at one level, on a 1080x1920 screen.
struct Game {
  std::shared_ptr<const GameContent> content;
  std::unique_ptr<Engine> engine;

  explicit Game(int level) {
    LaunchOptions o;
    o.memorySettings = true;
    o.level = level;
    Services services;
    services.settings = std::make_unique<MemorySettingsStore>();
    std::vector<std::string> errors;
    engine = MakeGameEngine(o, content, errors, std::move(services));
    EXPECT_TRUE(errors.empty()) << errors.front();
    Steps(30);  // the level is built and its shelves have started
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f, {});
  }
  void View(MeshList& list) {
    Scene& scene = engine->scene();
    ASSERT_NE(scene.mainCamera(), nullptr);
    sw::View(scene, *scene.mainCamera(), true, engine->reloadCount(), engine->log(), list);
  }
  std::multiset<Triangle> Static(std::set<const Renderer*>& renderers) {
    std::multiset<Triangle> out;
    for (const SceneObject* root : engine->scene().roots())
      StaticTriangles(*root, engine->scene().mainCamera()->cullingMask, out, renderers);
    return out;
  }
};

TEST(MeshListGame, TheShopIsMergedIntoAFewDrawsHoldingTheSameTriangles) {
  Game game(32);
  MeshShapes shapes;
  MeshList list(shapes);
  game.View(list);
  std::set<const Renderer*> renderers;
  const std::multiset<Triangle> expected = game.Static(renderers);
  ASSERT_GT(renderers.size(), 60u);  // 12 shelf units of 5 parts, the shop, the print station
  EXPECT_EQ(GroupTriangles(list.batch()), expected);
  EXPECT_EQ(GroupMembers(list.batch()), renderers);
  std::set<std::string> looks;
  for (const StaticBatch::Group& g : list.batch().groups()) looks.insert(LookKey(g.look));
  EXPECT_EQ(list.batch().groups().size(), looks.size());
  EXPECT_LE(looks.size(), 16u);

  // What moves is drawn on its own: products, keys, the paper, the belt.
  const std::set<const Renderer*> merged = GroupMembers(list.batch());
  int products = 0, keys = 0;
  for (size_t i = 0; i < game.engine->scene().componentCount(); ++i) {
    const SceneComponent* c = game.engine->scene().componentAt(i);
    if (auto* item = dynamic_cast<const ItemScript*>(c); item && item->model) {
      ++products;
      EXPECT_FALSE(merged.count(item->model->GetComponent<Renderer>())) << item->itemName;
    }
    if (auto* key = dynamic_cast<const KeyScript*>(c); key && key->keyShape) {
      ++keys;
      EXPECT_FALSE(merged.count(key->keyShape->GetComponent<Renderer>())) << key->letter;
    }
    if (auto* r = dynamic_cast<const Renderer*>(c); r && r->material && r->material->texture == "belt") {
      EXPECT_FALSE(merged.count(r));
    }
  }
  EXPECT_GT(products, 0);
  EXPECT_GT(keys, 0);
  for (const MeshDraw& d : list.draws()) EXPECT_TRUE(d.renderer == nullptr || !merged.count(d.renderer));
}

TEST(MeshListGame, AReloadRebuildsTheGroupsForTheLevelItBrings) {
  Game game(1);
  MeshShapes shapes;
  MeshList list(shapes);
  game.View(list);
  const uint64_t before = list.batch().version();
  const std::multiset<Triangle> levelOne = GroupTriangles(list.batch());

  // Played on, nothing changes and nothing is rebuilt.
  game.Steps(5);
  game.View(list);
  EXPECT_EQ(list.batch().version(), before);

  // The reloaded scene brings the busiest level: the groups follow it.
  game.engine->settings().SetInt("clvl", 32);
  game.engine->RequestSceneReload();
  game.Steps(30);
  game.View(list);
  EXPECT_GT(list.batch().version(), before);
  std::set<const Renderer*> renderers;
  const std::multiset<Triangle> expected = game.Static(renderers);
  EXPECT_EQ(GroupTriangles(list.batch()), expected);
  EXPECT_EQ(GroupMembers(list.batch()), renderers);
  EXPECT_NE(expected, levelOne);
}

}  // namespace
}  // namespace sw
