/*
 * Generates meshes from kind names. Build finds the name in one table and calls the function
 * beside it; Kinds lists the same table, so the two stay in step. The shape functions here each
 * fill a MeshBuilder of their own and hand out its data with Take, so calls share no mutable
 * state. Round shapes are profiles spun by AddLathe, and some are then bent or squeezed with
 * ForEachVertex. That pass reaches just the vertices added so far, so parts that must keep their
 * form are added after it.
 */
#include "render/MeshLibrary.h"

#include <algorithm>
#include <cmath>

#include "render/MeshBuilder.h"
#include "render/ProductMeshes.h"

namespace sw {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRound = 20;  // segments around round solids

using Strips = std::vector<std::vector<ProfilePoint>>;

// A quarter or half arc of profile points around (cr, cy), angles in degrees
// measured from +r towards +y.
std::vector<ProfilePoint> Arc(float cr, float cy, float radius, float fromDeg, float toDeg, int steps) {
  // Both ends are included, so the result holds steps + 1 points, and steps must be at least 1
  // because it divides. Rising angles run from the bottom (-90) past the outermost point (0) to
  // the top (90), the direction AddLathe expects of an outer surface.
  std::vector<ProfilePoint> pts;
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
    pts.push_back({cr + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return pts;
}

void Append(std::vector<ProfilePoint>& to, const std::vector<ProfilePoint>& from) {
  // The two vectors must be distinct, since insert may not take iterators into the vector it
  // grows.
  to.insert(to.end(), from.begin(), from.end());
}

MeshData Cylinder() {
  MeshBuilder b;
  // Corner points appear twice, once in each strip that meets there, which keeps the rims sharp; a
  // single strip would shade smoothly around them.
  b.AddLathe({}, {{{0, -0.5f}, {0.5f, -0.5f}}, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{0.5f, 0.5f}, {0, 0.5f}}},
             kRound);
  return b.Take();
}

MeshData Cone() {
  MeshBuilder b;
  b.AddLathe({}, {{{0, -0.5f}, {0.5f, -0.5f}}, {{0.5f, -0.5f}, {0, 0.5f}}}, kRound);
  return b.Take();
}

MeshData Sphere() {
  MeshBuilder b;
  b.AddLathe({}, {Arc(0, 0, 0.5f, -90, 90, 12)}, kRound);
  return b.Take();
}

MeshData Capsule() {
  MeshBuilder b;
  std::vector<ProfilePoint> p = Arc(0, -0.25f, 0.25f, -90, 0, 6);
  // The lower arc ends at (0.25, -0.25) and the upper one starts at (0.25, 0.25), so joining them
  // in one strip forms the straight wall without a seam.
  Append(p, Arc(0, 0.25f, 0.25f, 0, 90, 6));
  b.AddLathe({}, {p}, kRound);
  return b.Take();
}

MeshData Coin() {
  MeshBuilder b;
  b.AddLathe({},
             {{{0, -0.05f}, {0.46f, -0.05f}},
              {{0.46f, -0.05f}, {0.5f, -0.03f}, {0.5f, 0.03f}, {0.46f, 0.05f}},
              {{0.46f, 0.05f}, {0, 0.05f}}},
             kRound);
  return b.Take();
}

MeshData Can() {
  MeshBuilder b;
  std::vector<ProfilePoint> body = {{0.25f, -0.5f}, {0.29f, -0.47f}, {0.3f, -0.43f}, {0.3f, 0.38f}};
  Append(body, {{0.28f, 0.44f}, {0.25f, 0.47f}});
  // The base disc sits at -0.46, above the rim at -0.5, so the can stands on a ring. The lid is
  // likewise sunk, at 0.48 under a lip at 0.5.
  b.AddLathe({},
             {{{0, -0.46f}, {0.2f, -0.46f}, {0.25f, -0.5f}},
              body,
              {{0.25f, 0.47f}, {0.26f, 0.5f}},
              {{0.26f, 0.5f}, {0.24f, 0.48f}, {0, 0.48f}}},
             kRound);
  return b.Take();
}

MeshData Bottle() {
  MeshBuilder b;
  std::vector<ProfilePoint> body = {{0.2f, -0.48f}, {0.2f, 0.08f}};
  // The shoulder eases from the body into the neck.
  for (int i = 1; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    // The cosine ease has zero slope at both ends, so the shoulder runs into the straight body and
    // neck without a kink. Halfway, t = 0.5 gives s = 0.5 and the point (0.1375, 0.19). The loop
    // starts at 1 because body already holds the point for t = 0.
    const float s = 0.5f - 0.5f * std::cos(t * kPi);
    body.push_back({0.2f + (0.075f - 0.2f) * s, 0.08f + 0.22f * t});
  }
  body.push_back({0.075f, 0.4f});
  b.AddLathe({},
             {{{0, -0.5f}, {0.18f, -0.5f}, {0.2f, -0.48f}},
              body,
              {{0.075f, 0.4f}, {0.075f, 0.46f}},
              {{0.075f, 0.46f}, {0, 0.46f}}},
             kRound);
  return b.Take();
}

MeshData Jar() {
  MeshBuilder b;
  std::vector<ProfilePoint> body = Arc(0.32f, -0.42f, 0.08f, -90, 0, 4);
  Append(body, Arc(0.32f, 0.16f, 0.08f, 0, 90, 4));
  // The glass ends at (0.32, 0.24) and flares to the lid's radius, where the next strip begins, so
  // no gap opens between them.
  body.push_back({0.34f, 0.26f});
  b.AddLathe(
      {}, {{{0, -0.5f}, {0.32f, -0.5f}}, body, {{0.34f, 0.26f}, {0.34f, 0.4f}}, {{0.34f, 0.4f}, {0, 0.4f}}},
      kRound);
  return b.Take();
}

MeshData Apple() {
  MeshBuilder b;
  std::vector<ProfilePoint> body;
  const int steps = 12;
  float lowest = 0;
  for (int i = 0; i <= steps; ++i) {
    const float phi = kPi * static_cast<float>(i) / steps;
    // A slightly heart-shaped sphere with dimples at both poles.
    const float r = 0.45f * std::sin(phi) * (1.0f + 0.08f * std::sin(phi * 1.5f));
    float y = -0.45f * std::cos(phi);
    // phi runs from the bottom pole (0) to the top one (pi). Each bell curve pushes its own pole
    // inwards and fades out within about a radian: the bottom centre moves from -0.45 to -0.39,
    // the top centre from 0.45 to 0.33.
    y += 0.06f * std::exp(-std::pow(phi / 0.45f, 2.0f));
    y -= 0.12f * std::exp(-std::pow((kPi - phi) / 0.45f, 2.0f));
    body.push_back({r, y});
    // The dimple lifts the pole, so the lowest point is the ring beside it, about -0.392 at i = 1,
    // and has to be searched for.
    lowest = std::min(lowest, y);
  }
  // Rests on y = -0.5 like every other product.
  for (ProfilePoint& p : body) p.y += -0.5f - lowest;
  b.AddLathe({}, {body}, kRound);
  // The stem needs no bottom cap: after the shift the top dimple's centre lies near 0.22, so the
  // stem's lower end at 0.2 is buried in the fruit.
  b.AddLathe({0.02f, 0, 0}, {{{0.025f, 0.2f}, {0.025f, 0.5f}}, {{0.025f, 0.5f}, {0, 0.5f}}}, 8);
  return b.Take();
}

MeshData Carton() {
  MeshBuilder b;
  b.AddBox({0, -0.125f, 0}, {0.6f, 0.75f, 0.6f});
  const float top = 0.25f, ridge = 0.44f, w = 0.3f;
  // Roof corners are ordered so that (b - a) x (c - a) points outwards, the winding MeshData
  // requires. The slopes rise from the box's top at 0.25 to the ridge at 0.44, where the fin
  // starts and reaches 0.5.
  b.AddFlatQuad({-w, top, -w}, {-w, top, w}, {0, ridge, w}, {0, ridge, -w});
  b.AddFlatQuad({w, top, w}, {w, top, -w}, {0, ridge, -w}, {0, ridge, w});
  b.AddFlatTriangle({-w, top, -w}, {0, ridge, -w}, {w, top, -w});
  b.AddFlatTriangle({w, top, w}, {0, ridge, w}, {-w, top, w});
  b.AddBox({0, 0.47f, 0}, {0.04f, 0.06f, 0.6f});
  return b.Take();
}

MeshData Bag() {
  MeshBuilder b;
  b.AddRoundedBox({}, {0.7f, 0.86f, 0.34f}, 0.15f, 2);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // The pouch bulges in the middle and is pressed flat towards its seams.
    const float across = 2.0f * v.position.y / 0.86f;
    // At mid-height across is 0 and the depth stays whole; at y = 0.43 across is 1 and the half
    // depth drops from 0.17 to about 0.06. The factor stays near 0.35 or above, so the normal can
    // be divided by it.
    const float fz = 0.35f + 0.65f * (1.0f - across * across);
    v.position.z *= fz;
    v.normal = Vec3{v.normal.x, v.normal.y, v.normal.z / fz}.Normalized();
  });
  // Added after the squeeze so that the seams keep their thickness. They start at 0.41 from the
  // middle and overlap the pouch, which ends at 0.43.
  b.AddBox({0, 0.455f, 0}, {0.72f, 0.09f, 0.05f});
  b.AddBox({0, -0.455f, 0}, {0.72f, 0.09f, 0.05f});
  return b.Take();
}

// A round product: a drum with soft edges under a low dome, like a cake, a
// cheese wheel or a loaf.
MeshData Round() {
  MeshBuilder b;
  std::vector<ProfilePoint> side = Arc(0.42f, -0.42f, 0.08f, -90, 0, 4);
  Append(side, Arc(0.42f, -0.02f, 0.08f, 0, 90, 4));
  std::vector<ProfilePoint> dome;
  for (int i = 0; i <= 8; ++i) {
    const float a = static_cast<float>(i) * 90.0f / 8 * kPi / 180;
    dome.push_back({0.42f * std::cos(a), 0.06f + 0.44f * std::sin(a)});
  }
  // Side and dome meet at (0.42, 0.06) but are separate strips, so a crease shows there.
  b.AddLathe({}, {{{0, -0.5f}, {0.42f, -0.5f}}, side, dome}, kRound);
  return b.Take();
}

MeshData Tube() {
  MeshBuilder b;
  b.AddLathe({},
             {{{0, -0.38f}, {0.17f, -0.38f}}, {{0.17f, -0.38f}, {0.17f, 0.5f}}, {{0.17f, 0.5f}, {0, 0.5f}}},
             kRound);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // Squeezed flat and wide towards the crimped end.
    const float t = std::clamp((v.position.y + 0.2f) / 0.7f, 0.0f, 1.0f);
    // At the crimped end t is 1, so the radius of 0.17 becomes a half width of 0.255 and a half
    // depth of about 0.026. Normals are divided by the same factors because a surface stretched
    // along an axis turns its normals away from that axis.
    const float fz = 1.0f - 0.85f * t, fx = 1.0f + 0.5f * t;
    v.position.z *= fz;
    v.position.x *= fx;
    v.normal = Vec3{v.normal.x / fx, v.normal.y, v.normal.z / fz}.Normalized();
  });
  // The cap comes after the squeeze and stays round. Its open top meets the tube's bottom disc at
  // -0.38.
  b.AddLathe({0, 0, 0}, {{{0, -0.5f}, {0.09f, -0.5f}}, {{0.09f, -0.5f}, {0.09f, -0.38f}}}, 16);
  return b.Take();
}

// A ring standing on its edge, facing the camera: a doughnut or a bagel.
MeshData Donut() {
  MeshBuilder b;
  b.AddLathe({}, {Arc(0.3f, 0, 0.17f, -180, 180, 12)}, kRound);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // A quarter turn about x, not a swap of y and z: a swap would mirror the mesh and turn its
    // triangles inside out. Normals take the same turn.
    v.position = {v.position.x, -v.position.z, v.position.y};
    v.normal = {v.normal.x, -v.normal.z, v.normal.y};
  });
  return b.Take();
}

// A loaf: a long block, deeply rounded, whose top bulges out.
MeshData Loaf() {
  MeshBuilder b;
  b.AddRoundedBox({}, {0.96f, 1.0f, 0.62f}, 0.3f, 3);
  b.ForEachVertex(0, [](MeshVertex& v) {
    const float up = std::max(0.0f, v.position.y);
    // The widest point stays within the unit cube: at the top, 0.48 * 1.04 is just under 0.5.
    v.position.x *= 1 + 0.08f * up;
    v.position.z *= 1 + 0.1f * up;
  });
  return b.Take();
}

// A cupcake: a ridged cup under a dome of frosting.
MeshData Cupcake() {
  MeshBuilder b;
  std::vector<ProfilePoint> dome;
  for (int i = 0; i <= 8; ++i) {
    const float a = static_cast<float>(i) * 90.0f / 8 * kPi / 180;
    dome.push_back({0.44f * std::cos(a), -0.05f + 0.55f * std::sin(a)});
  }
  b.AddLathe({},
             {{{0, -0.5f}, {0.29f, -0.5f}},
              {{0.29f, -0.5f}, {0.4f, -0.08f}},
              {{0.4f, -0.08f}, {0.44f, -0.05f}},
              dome},
             kRound);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // The cup's upper edge at -0.08 passes this test in both strips that share it, so they move
    // together and the rim stays closed.
    if (v.position.y > -0.08f) return;
    const float a = std::atan2(v.position.z, v.position.x);
    const float k = 1 + 0.05f * std::cos(a * 12);
    v.position.x *= k;
    v.position.z *= k;
  });
  return b.Take();
}

// A stack of three soft slabs, each a little smaller: fudge, waffles, pancakes.
MeshData Stack() {
  MeshBuilder b;
  const float sizes[3] = {0.92f, 0.84f, 0.76f};
  for (int i = 0; i < 3; ++i)
    b.AddRoundedBox({0, -0.5f + 0.165f + 0.335f * static_cast<float>(i), 0},
                    {sizes[i], 0.33f, sizes[i] * 0.8f}, 0.09f, 2);
  return b.Take();
}

// Two long rounded rolls lying along x, one on the other: cucumbers,
// baguettes, eclairs.
MeshData Long() {
  MeshBuilder b;
  std::vector<ProfilePoint> p = Arc(0, -0.27f, 0.23f, -90, 0, 6);
  Append(p, Arc(0, 0.27f, 0.23f, 0, 90, 6));
  for (int roll = 0; roll < 2; ++roll) {
    // Marks where this roll starts; without it the second pass would turn and lift the first roll
    // again.
    const size_t from = b.vertexCount();
    b.AddLathe({}, {p}, kRound);
    // The upper roll lies across the lower one's groove, a little behind it.
    const float lift = roll == 0 ? -0.27f : 0.23f, back = roll == 0 ? 0.0f : 0.04f;
    b.ForEachVertex(from, [lift, back](MeshVertex& v) {
      // A quarter turn about z lays the roll along x, and the upper one is also shortened to 0.9
      // of its length. With radius 0.23 the lower roll spans -0.5 to -0.04 in height, the upper
      // one 0 to 0.46.
      v.position = {v.position.y * (1 - 0.1f * static_cast<float>(lift > 0)), -v.position.x + lift,
                    v.position.z + back};
      v.normal = {v.normal.y, -v.normal.x, v.normal.z};
    });
  }
  return b.Take();
}

MeshData Key() {
  MeshBuilder b;
  b.AddRoundedBox({}, {1, 1, 1}, 0.16f, 2);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // The cap narrows towards its top; pressing squeezes it towards its base.
    const float rise = v.position.y + 0.5f;
    const float taper = 1.0f - 0.12f * rise;
    v.position.x *= taper;
    v.position.z *= taper;
    v.normal = Vec3{v.normal.x / taper, v.normal.y, v.normal.z / taper}.Normalized();
    // The offset grows with height, so the base stays put while the top sinks from 0.5 to 0.1.
    v.shapeDelta = {0, -0.4f * rise, 0};
  });
  MeshData d = b.Take();
  d.hasBlendShape = true;
  return d;
}

MeshData Plane() {
  MeshBuilder b;
  const Vec3 n{0, 1, 0};
  // The order in which C++ runs the four AddVertex calls is unspecified, which is harmless because
  // each index goes straight to its own corner. The corners as listed wind against n, so this
  // relies on AddTriangle to agree with the normals.
  b.AddQuad(b.AddVertex({-0.5f, 0, -0.5f}, n, 0, 0), b.AddVertex({0.5f, 0, -0.5f}, n, 1, 0),
            b.AddVertex({0.5f, 0, 0.5f}, n, 1, 1), b.AddVertex({-0.5f, 0, 0.5f}, n, 0, 1));
  return b.Take();
}

MeshData Quad() {
  MeshBuilder b;
  const Vec3 n{0, 0, -1};
  b.AddQuad(b.AddVertex({-0.5f, -0.5f, 0}, n, 0, 0), b.AddVertex({0.5f, -0.5f, 0}, n, 1, 0),
            b.AddVertex({0.5f, 0.5f, 0}, n, 1, 1), b.AddVertex({-0.5f, 0.5f, 0}, n, 0, 1));
  return b.Take();
}

MeshData Box() {
  MeshBuilder b;
  b.AddBox({}, {1, 1, 1});
  return b.Take();
}

MeshData RoundedBox() {
  MeshBuilder b;
  b.AddRoundedBox({}, {1, 1, 1}, 0.12f, 2);
  return b.Take();
}

struct Entry {
  const char* name;
  MeshData (*build)();
};

// Build takes the first match, so names must be unique; a repeated one would still be listed by
// Kinds but its builder would not be reached. Two names may share a builder, as apple and fruit
// do.
const Entry kEntries[] = {
    {"box", Box},
    {"rounded_box", RoundedBox},
    {"cylinder", Cylinder},
    {"cone", Cone},
    {"sphere", Sphere},
    {"capsule", Capsule},
    {"coin", Coin},
    {"can", Can},
    {"bottle", Bottle},
    {"jar", Jar},
    {"carton", Carton},
    {"apple", Apple},
    {"fruit", Apple},
    {"bag", Bag},
    {"tube", Tube},
    {"round", Round},
    {"donut", Donut},
    {"loaf", Loaf},
    {"cupcake", Cupcake},
    {"stack", Stack},
    {"long", Long},
    {"key", Key},
    {"onion", product_meshes::Onion},
    {"banana", product_meshes::Banana},
    {"bunch", product_meshes::Bunch},
    {"flower", product_meshes::Flower},
    {"flower_stems", product_meshes::FlowerStems},
    {"fish", product_meshes::Fish},
    {"fish_tray", product_meshes::FishTray},
    {"bottle_cap", product_meshes::BottleCap},
    {"jar_lid", product_meshes::JarLid},
    {"leafy", product_meshes::Leafy},
    {"hammer", product_meshes::Hammer},
    {"hammer_head", product_meshes::HammerHead},
    {"wrench", product_meshes::Wrench},
    {"wrench_grip", product_meshes::WrenchGrip},
    {"saw", product_meshes::Saw},
    {"saw_handle", product_meshes::SawHandle},
    {"drill", product_meshes::Drill},
    {"drill_chuck", product_meshes::DrillChuck},
    {"crab", product_meshes::Crab},
    {"lobster", product_meshes::Lobster},
    {"octopus", product_meshes::Octopus},
    {"shovel", product_meshes::Shovel},
    {"shovel_handle", product_meshes::ShovelHandle},
    {"rake", product_meshes::Rake},
    {"rake_head", product_meshes::RakeHead},
    {"broom", product_meshes::Broom},
    {"broom_handle", product_meshes::BroomHandle},
    {"brush", product_meshes::Brush},
    {"brush_bristles", product_meshes::BrushBristles},
    {"pliers", product_meshes::Pliers},
    {"pliers_jaws", product_meshes::PliersJaws},
    {"chisel", product_meshes::Chisel},
    {"chisel_blade", product_meshes::ChiselBlade},
    {"trowel", product_meshes::Trowel},
    {"trowel_blade", product_meshes::TrowelBlade},
    {"padlock", product_meshes::Padlock},
    {"padlock_shackle", product_meshes::PadlockShackle},
    {"ladder", product_meshes::Ladder},
    {"prawn", product_meshes::Prawn},
    {"pencil", product_meshes::Pencil},
    {"pencil_tip", product_meshes::PencilTip},
    {"pen", product_meshes::Pen},
    {"pen_clip", product_meshes::PenClip},
    {"pen_cup", product_meshes::PenCup},
    {"pen_cup_sticks", product_meshes::PenCupSticks},
    {"ball", product_meshes::Ball},
    {"ball_band", product_meshes::BallBand},
    {"plane", Plane},
    {"quad", Quad},
};

}  // namespace

MeshData MeshLibrary::Build(std::string_view kind, bool* known) {
  for (const Entry& e : kEntries)
    if (kind == e.name) {
      if (known) *known = true;
      // The mesh is generated anew on each call, so callers that draw it repeatedly should keep
      // the result.
      return e.build();
    }
  if (known) *known = false;
  return Box();
}

const std::vector<std::string>& MeshLibrary::Kinds() {
  // Filled on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const Entry& e : kEntries) k.emplace_back(e.name);
    return k;
  }();
  return kinds;
}

}  // namespace sw
