// Every shop of the shipped level file is a room of its own: fixtures that
// the other shops do not have, and shelves and walls of colours a player
// tells apart (the grocery, the bakery and the hardware shop were once the
// same brown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "shelves/ItemScript.h"

namespace sw {
namespace {

struct Room {
  std::set<std::string> fixtures;  // names of the shown meshes of the room and a shelf unit
  Rgba shelf{0, 0, 0, 0};          // a shelf unit's colour, averaged over its surface
  Rgba wall{0, 0, 0, 0};           // the wall's and the backdrop's, likewise
};

// Average colour of the meshes under `o`, each by its box's surface; the
// names of those meshes go to `names`. Products on a shelf are left out, and
// the floor from the colour: what tells rooms apart is what stands in them.
void Survey(const SceneObject& o, std::set<std::string>& names, double sum[4]) {
  if (!o.activeSelf() || o.isTemplate() || o.name == "Shadow" || o.GetComponent<ItemScript>()) return;
  if (const Renderer* r = o.GetComponent<Renderer>(); r && r->material && o.name != "Model") {
    names.insert(o.name);
    if (o.name.rfind("Floor", 0) == 0) return;
    const Vec3 s = o.localScale();
    const double area = 2.0 * (s.x * s.y + s.y * s.z + s.x * s.z);
    const Rgba c = r->material->mainColor;
    sum[0] += area * c.r;
    sum[1] += area * c.g;
    sum[2] += area * c.b;
    sum[3] += area;
  }
  for (const SceneObject* child : o.children())
    if (child->name != "Sign") Survey(*child, names, sum);
}

Rgba Mean(const double sum[4]) {
  const double a = std::max(sum[3], 1e-9);
  return {static_cast<float>(sum[0] / a), static_cast<float>(sum[1] / a), static_cast<float>(sum[2] / a), 1};
}

float Distance(Rgba a, Rgba b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

const SceneObject* Find(const SceneObject& o, const std::string& name) {
  if (o.name == name) return &o;
  for (const SceneObject* child : o.children())
    if (const SceneObject* found = Find(*child, name)) return found;
  return nullptr;
}

// The room of every shop, from its first level of the shipped file.
std::map<std::string, Room> Rooms() {
  LaunchOptions options;
  options.memorySettings = true;
  std::shared_ptr<const GameContent> content;
  std::vector<std::string> errors;
  auto probe = MakeGameEngine(options, content, errors);
  std::map<std::string, Room> rooms;
  if (!probe || !content) return rooms;
  for (size_t index = 0; index < content->LevelCount(); ++index) {
    const std::string shop = content->LevelEnvironment(index);
    if (rooms.count(shop)) continue;
    auto settings = std::make_unique<MemorySettingsStore>();
    settings->SetInt("clvl", static_cast<int>(index) + 1);
    Services services;
    services.settings = std::move(settings);
    auto engine = MakeGameEngineWith(options, content, errors, std::move(services));
    if (!engine) continue;
    engine->Step(1.0f / 60, {});
    Room room;
    for (const SceneObject* root : engine->scene().roots()) {
      double sum[4] = {0, 0, 0, 0};
      if (root->name == "Environment " + shop) {
        Survey(*root, room.fixtures, sum);
        room.wall = Mean(sum);
      } else if (const SceneObject* shelf = root->activeSelf() ? Find(*root, "Shelf 1") : nullptr) {
        Survey(*shelf, room.fixtures, sum);
        room.shelf = Mean(sum);
      }
    }
    rooms[shop] = room;
  }
  return rooms;
}

TEST(ShopFixtures, EveryShopHasFixturesAndColoursOfItsOwn) {
  const std::map<std::string, Room> rooms = Rooms();
  ASSERT_EQ(rooms.size(), 8u);
  // What every room has (floor, wall, counter...) tells none apart.
  std::set<std::string> everywhere = rooms.begin()->second.fixtures;
  for (const auto& [shop, room] : rooms) {
    std::set<std::string> kept;
    std::set_intersection(everywhere.begin(), everywhere.end(), room.fixtures.begin(), room.fixtures.end(),
                          std::inserter(kept, kept.begin()));
    everywhere = kept;
  }
  const auto own = [&](const Room& room) {
    std::set<std::string> out;
    std::set_difference(room.fixtures.begin(), room.fixtures.end(), everywhere.begin(), everywhere.end(),
                        std::inserter(out, out.begin()));
    return out;
  };
  for (auto a = rooms.begin(); a != rooms.end(); ++a) {
    ASSERT_GT(a->second.shelf.a, 0) << a->first << " has no shelf unit";
    for (auto b = std::next(a); b != rooms.end(); ++b) {
      SCOPED_TRACE(a->first + " and " + b->first);
      const std::set<std::string> x = own(a->second), y = own(b->second);
      std::set<std::string> both, any;
      std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::inserter(both, both.begin()));
      std::set_union(x.begin(), x.end(), y.begin(), y.end(), std::inserter(any, any.begin()));
      EXPECT_LT(static_cast<double>(both.size()), 0.5 * static_cast<double>(any.size()))
          << "most of their fixtures are the same";
      EXPECT_GT(Distance(a->second.shelf, b->second.shelf), 0.12f) << "their shelves are of one colour";
      EXPECT_GT(Distance(a->second.wall, b->second.wall), 0.08f) << "their walls are of one colour";
    }
  }
}

}  // namespace
}  // namespace sw
