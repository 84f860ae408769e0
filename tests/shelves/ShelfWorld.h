#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"

namespace sw::test {

// One shelf of a test level: where it stands, its slot step and the names of
// its items in child order.
struct ShelfSetup {
  Vec3 position;
  Vec3 offset{1, 0, 0};
  std::vector<std::string> names;
  // A child without an item is put before the item of this index (-1: none).
  int plainChildAt = -1;
};

// A level root holding the play controller's object and the shelves. The
// controller only supplies its lists; its own start-up stays off.
class ShelfWorld {
 public:
  ShelfWorld(std::vector<ShelfSetup> setups, float dt) : dt_(dt) {
    engine = std::make_unique<Engine>(Services{}, [this, setups](Scene& s) {
      SceneObject& level = s.CreateObject("level");
      level.SetPosition({0, 0, -10});
      SceneObject& camera = s.CreateObject("camera", &level);
      game = &camera.AddComponent<GameScript>();
      game->SetEnabled(false);
      GameScript::Instance = game;
      for (size_t si = 0; si < setups.size(); ++si) {
        const ShelfSetup& setup = setups[si];
        SceneObject& shelfObject = s.CreateObject("shelf" + std::to_string(si), &level);
        shelfObject.SetPosition(setup.position);
        ShelfScript& shelf = shelfObject.AddComponent<ShelfScript>();
        shelf.offsetItem = setup.offset;
        shelves.push_back(&shelf);
        items.emplace_back();
        for (size_t i = 0; i < setup.names.size(); ++i) {
          if (static_cast<int>(i) == setup.plainChildAt) s.CreateObject("label", &shelfObject);
          SceneObject& o = s.CreateObject(setup.names[i], &shelfObject);
          ItemScript& item = o.AddComponent<ItemScript>();
          item.itemName = setup.names[i];
          items.back().push_back(&item);
        }
      }
    });
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(dt_, InputState{});
  }
  ItemScript& Item(size_t shelf, size_t i) const { return *items[shelf][i]; }
  ShelfScript& Shelf(size_t shelf) const { return *shelves[shelf]; }
  GameScript& Game() const { return *game; }
  SceneObject& Level() const { return *game->object().parent(); }

  std::unique_ptr<Engine> engine;

 private:
  float dt_;
  Ref<GameScript> game;
  std::vector<Ref<ShelfScript>> shelves;
  std::vector<std::vector<Ref<ItemScript>>> items;
};

// Components of two vectors within a tolerance.
inline bool Near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// Two rotations within a tolerance, q and -q being the same rotation.
inline bool Near(const Quat& a, Quat b, float tol = 1e-4f) {
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
         std::fabs(a.w - b.w) <= tol;
}

}  // namespace sw::test
