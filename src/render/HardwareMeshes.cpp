// The hardware shop's garden tools, pliers, padlock and ladder, each standing
// in its place. Where a product has a part (a shovel's handle, pliers' jaws,
// a padlock's shackle), both meshes are built in one frame so they meet.
#include <vector>

#include "render/MeshBuilder.h"
#include "render/ProductMeshes.h"

namespace sw::product_meshes {

// A shovel standing on its blade: a flat spade with a rounded point and a
// socket for the handle.
MeshData Shovel() {
  MeshBuilder b;
  b.AddSweep(
      {Vec3{0, -0.48f, 0}, Vec3{0, -0.42f, 0}, Vec3{0, -0.28f, 0}, Vec3{0, -0.14f, 0}, Vec3{0, -0.08f, 0}},
      {0.03f, 0.15f, 0.19f, 0.18f, 0.1f}, 14);
  b.Flatten(0, 0.18f);
  b.AddSweep({Vec3{0, -0.1f, 0}, Vec3{0, 0.02f, 0}}, {0.05f, 0.035f}, 10);
  return b.Take();
}

// The shovel's wooden handle with a D-shaped grip at its top.
MeshData ShovelHandle() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, 0, 0}, Vec3{0, 0.3f, 0}}, {0.032f, 0.03f}, 10);
  b.AddSweep(EllipseArc({0, 0.38f, 0}, 0.1f, 0.09f, -90, 270, 18), std::vector<float>(19, 0.024f), 8);
  return b.Take();
}

// A rake's long handle, standing on its head.
MeshData Rake() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.3f, 0}, Vec3{0, 0.48f, 0}}, {0.03f, 0.028f}, 10);
  return b.Take();
}

// The rake's steel head: a bar across the handle's foot with a comb of tines.
MeshData RakeHead() {
  MeshBuilder b;
  b.AddRoundedBox({0, -0.3f, 0}, {0.84f, 0.05f, 0.06f}, 0.02f, 1);
  b.AddSweep({Vec3{-0.1f, -0.3f, 0}, Vec3{0, -0.2f, 0}, Vec3{0.1f, -0.3f, 0}}, {0.018f, 0.03f, 0.018f}, 6);
  for (int i = 0; i < 9; ++i) {
    const float x = -0.38f + 0.095f * static_cast<float>(i);
    b.AddSweep({Vec3{x, -0.3f, 0}, Vec3{x, -0.44f, 0.01f}, Vec3{x, -0.49f, 0.04f}}, {0.016f, 0.014f, 0.01f},
               5);
  }
  return b.Take();
}

// A broom's head of straw, flaring out to its sweeping edge, with two
// bindings across it.
MeshData Broom() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.5f, 0}, Vec3{0, -0.4f, 0}, Vec3{0, -0.22f, 0}, Vec3{0, -0.08f, 0}},
             {0.3f, 0.27f, 0.18f, 0.06f}, 16);
  b.Flatten(0, 0.32f);
  b.RestOnFloor(0);
  return b.Take();
}

// The broom's stick and the bindings round its straw.
MeshData BroomHandle() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.12f, 0}, Vec3{0, 0.48f, 0}}, {0.028f, 0.026f}, 10);
  const size_t bands = b.vertexCount();
  for (float y : {-0.18f, -0.28f}) {
    const float r = y > -0.2f ? 0.15f : 0.215f;
    b.AddSweep({Vec3{0, y - 0.018f, 0}, Vec3{0, y + 0.018f, 0}}, {r + 0.012f, r + 0.01f}, 16);
  }
  b.Flatten(bands, 0.36f);
  return b.Take();
}

// A paintbrush standing on its handle: a paddle handle and a metal ferrule.
MeshData Brush() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.47f, 0}, Vec3{0, -0.38f, 0}, Vec3{0, -0.12f, 0}, Vec3{0, 0, 0}},
             {0.05f, 0.07f, 0.065f, 0.09f}, 12);
  b.AddSweep({Vec3{0, 0, 0}, Vec3{0, 0.14f, 0}}, {0.13f, 0.14f}, 14);
  b.Flatten(0, 0.45f);
  return b.Take();
}

// The brush's bristles, a flat tuft narrowing a little to its edge.
MeshData BrushBristles() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, 0.14f, 0}, Vec3{0, 0.32f, 0}, Vec3{0, 0.43f, 0}, Vec3{0, 0.46f, 0}},
             {0.135f, 0.13f, 0.11f, 0.07f}, 14);
  b.Flatten(0, 0.35f);
  return b.Take();
}

// Pliers standing on their handles: two grips spreading down from the pivot.
MeshData Pliers() {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f})
    b.AddSweep({Vec3{side * 0.04f, 0.04f, 0}, Vec3{side * 0.13f, -0.2f, 0}, Vec3{side * 0.2f, -0.47f, 0}},
               {0.055f, 0.06f, 0.05f}, 10);
  b.Flatten(0, 0.6f);
  return b.Take();
}

// The pliers' steel head: the jaws narrowing to a nose above the pivot.
MeshData PliersJaws() {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f})
    b.AddSweep({Vec3{side * 0.04f, 0.0f, 0}, Vec3{side * 0.045f, 0.14f, 0}, Vec3{side * 0.035f, 0.32f, 0},
                Vec3{side * 0.015f, 0.48f, 0}},
               {0.045f, 0.06f, 0.04f, 0.015f}, 10);
  b.Flatten(0, 0.5f);
  b.AddSweep({Vec3{0, 0.12f, -0.05f}, Vec3{0, 0.12f, 0.05f}}, {0.07f, 0.07f}, 14);
  return b.Take();
}

// A chisel's wooden handle, fat at the butt and thinner to its ferrule.
MeshData Chisel() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.46f, 0}, Vec3{0, -0.4f, 0}, Vec3{0, -0.15f, 0}, Vec3{0, -0.02f, 0}},
             {0.07f, 0.1f, 0.085f, 0.06f}, 14);
  return b.Take();
}

// The chisel's steel: a ferrule and a flat blade.
MeshData ChiselBlade() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.04f, 0}, Vec3{0, 0.04f, 0}}, {0.065f, 0.05f}, 12);
  b.AddSweep({Vec3{0, 0.04f, 0}, Vec3{0, 0.1f, 0}}, {0.035f, 0.05f}, 10);
  b.AddRoundedBox({0, 0.29f, 0}, {0.13f, 0.4f, 0.04f}, 0.01f, 1);
  return b.Take();
}

// A trowel's handle, standing on its end, with a neck up to the blade.
MeshData Trowel() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.47f, 0}, Vec3{0, -0.42f, 0}, Vec3{0, -0.2f, 0}, Vec3{0, -0.12f, 0}},
             {0.055f, 0.075f, 0.065f, 0.055f}, 12);
  return b.Take();
}

// The trowel's steel: a neck and a pointed, slightly dished blade.
MeshData TrowelBlade() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.13f, 0}, Vec3{0, -0.06f, 0.02f}, Vec3{0, -0.02f, 0.03f}}, {0.025f, 0.02f, 0.02f}, 8);
  const size_t blade = b.vertexCount();
  b.AddSweep({Vec3{0, -0.04f, 0}, Vec3{0, 0.04f, 0}, Vec3{0, 0.2f, 0}, Vec3{0, 0.36f, 0}, Vec3{0, 0.48f, 0}},
             {0.1f, 0.17f, 0.17f, 0.11f, 0.015f}, 14);
  b.Flatten(blade, 0.14f);
  b.ForEachVertex(blade, [](MeshVertex& v) { v.position.z += 0.04f - 0.25f * v.position.x * v.position.x; });
  return b.Take();
}

// A padlock's body: a deep rounded block with a keyhole's slot.
MeshData Padlock() {
  MeshBuilder b;
  b.AddRoundedBox({0, -0.24f, 0}, {0.58f, 0.5f, 0.24f}, 0.07f, 3);
  return b.Take();
}

// The padlock's steel shackle, an arch rising out of the body.
MeshData PadlockShackle() {
  MeshBuilder b;
  std::vector<Vec3> arch{Vec3{-0.17f, -0.02f, 0}};
  for (const Vec3& p : EllipseArc({0, 0.2f, 0}, 0.17f, 0.22f, 180, 0, 16)) arch.push_back(p);
  arch.push_back({0.17f, -0.02f, 0});
  b.AddSweep(arch, std::vector<float>(arch.size(), 0.045f), 10);
  b.AddRoundedBox({0, -0.2f, -0.115f}, {0.06f, 0.14f, 0.02f}, 0.01f, 1);
  return b.Take();
}

// A short ladder standing upright: two rails and five rungs.
MeshData Ladder() {
  MeshBuilder b;
  for (float x : {-0.24f, 0.24f}) b.AddRoundedBox({x, 0, 0}, {0.07f, 0.98f, 0.1f}, 0.015f, 1);
  for (int i = 0; i < 5; ++i)
    b.AddRoundedBox({0, -0.36f + 0.19f * static_cast<float>(i), 0}, {0.44f, 0.045f, 0.06f}, 0.01f, 1);
  return b.Take();
}

}  // namespace sw::product_meshes
