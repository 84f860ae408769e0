/*
 * Checks the meshes that MeshLibrary builds by kind name, using their geometry alone. One
 * parameterized suite runs over the library's kinds for index validity, bounds and unit normals,
 * and a second runs over the closed solids for winding. Both take their kinds from
 * MeshLibrary::Kinds(), so a kind listed there is covered without a change here. SignedVolume ties
 * the rest together: its sign shows which way triangles face, its size is compared with known
 * shapes, and it can measure the pressed key as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ProductShape.h"
#include "render/MeshLibrary.h"

namespace sw {
namespace {

constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive when every triangle of
// a closed surface faces outwards.
float SignedVolume(const MeshData& m, bool pressed = false) {
  // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a closed
  // surface the parts outside the solid cancel, so the result does not depend on where the origin
  // lies.
  double v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 p[3];
    for (size_t k = 0; k < 3; ++k) {
      const MeshVertex& vert = m.vertices[m.indices[t + k]];
      // The blend shape is an offset from the rest position, added here at full weight.
      p[k] = vert.position + (pressed ? vert.shapeDelta : Vec3{});
    }
    v += Dot(p[0], Cross(p[1], p[2])) / 6.0;
  }
  return static_cast<float>(v);
}

class EveryMeshKind : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMeshKind, IsAValidMeshInsideTheUnitCube) {
  // Starts as false so that the check passes only if Build sets it; the unknown kind test starts
  // from true for the same reason.
  bool known = false;
  const MeshData m = MeshLibrary::Build(GetParam(), &known);
  EXPECT_TRUE(known);
  ASSERT_FALSE(m.indices.empty());
  // Triangles are read three indices at a time, so a leftover index would make SignedVolume read
  // past the end.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint16_t i : m.indices) {
    ASSERT_LT(i, m.vertices.size());
  }
  Vec3 lo, hi;
  m.Bounds(lo, hi);
  for (float c : {lo.x, lo.y, lo.z}) {
    EXPECT_GE(c, -0.5f - 1e-4f);
  }
  for (float c : {hi.x, hi.y, hi.z}) {
    EXPECT_LE(c, 0.5f + 1e-4f);
  }
  // Every plain solid stands on y = -0.5 and reaches up to y = 0.5, except
  // the flat and thin ones, which lie about y = 0; products are measured
  // with their parts below.
  const bool thin = GetParam() == "coin" || GetParam() == "plane" || GetParam() == "quad";
  // A product's separate part is a mesh kind of its own but need not fill the cube's height, so it
  // is exempt here too.
  const bool product = ProductShape::Known(GetParam()) ||
                       std::any_of(ProductShape::Table().begin(), ProductShape::Table().end(),
                                   [](const ProductShape& s) { return s.part == GetParam(); });
  if (!thin && !product) {
    EXPECT_NEAR(lo.y, -0.5f, 0.06f);
    EXPECT_NEAR(hi.y, 0.5f, 0.06f);
  }
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
  }
}

// The kind becomes the test's name, so each must be unique and hold only characters GoogleTest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryMeshKind, ::testing::ValuesIn(MeshLibrary::Kinds()),
                         [](const auto& test) { return test.param; });

// A product with its part (cap, lid, stems, tray) stands on the shelf and,
// unless it lies down, is as tall as the unit cube; its label, if any, has
// a size and keeps clear of the name tag in front.
TEST(MeshLibrary, EveryProductShapeHasAMeshStandingOnTheShelf) {
  for (const ProductShape& shape : ProductShape::Table()) {
    SCOPED_TRACE(shape.name);
    bool known = false;
    Vec3 lo, hi;
    MeshLibrary::Build(shape.name, &known).Bounds(lo, hi);
    EXPECT_TRUE(known);
    if (!shape.part.empty()) {
      bool partKnown = false;
      Vec3 partLo, partHi;
      MeshLibrary::Build(shape.part, &partKnown).Bounds(partLo, partHi);
      EXPECT_TRUE(partKnown) << shape.part;
      // Body and part are joined without any offset, as both are modelled in the same unit cube.
      lo = {std::min(lo.x, partLo.x), std::min(lo.y, partLo.y), std::min(lo.z, partLo.z)};
      hi = {std::max(hi.x, partHi.x), std::max(hi.y, partHi.y), std::max(hi.z, partHi.z)};
    }
    EXPECT_NEAR(lo.y, -0.5f, 0.04f);
    // These lie on the shelf or on their tray rather than stand.
    const bool lying = shape.name == "banana" || shape.name == "fish" || shape.name == "saw" ||
                       shape.name == "crab" || shape.name == "octopus" || shape.name == "prawn";
    // A standing product must top out between 0.44 and 0.56, a lying one anywhere from -0.1 to
    // 0.5.
    EXPECT_NEAR(hi.y, lying ? 0.2f : 0.5f, lying ? 0.3f : 0.06f);
    if (shape.packaged) {
      EXPECT_LE(shape.front + 0.02f, 0.55f) << "the label reaches the name tag";
      EXPECT_GT(shape.labelWidth * shape.labelHeight, 0.0f);
    }
  }
}

// Plane and quad are open sheets that enclose nothing, so the sign of their volume would say
// nothing about their facing.
std::vector<std::string> SolidKinds() {
  std::vector<std::string> kinds = MeshLibrary::Kinds();
  std::erase_if(kinds, [](const std::string& k) { return k == "plane" || k == "quad"; });
  return kinds;
}

class SolidMeshKind : public ::testing::TestWithParam<std::string> {};

TEST_P(SolidMeshKind, FacesOutwards) {
  EXPECT_GT(SignedVolume(MeshLibrary::Build(GetParam())), 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolidMeshKind, ::testing::ValuesIn(SolidKinds()),
                         [](const auto& test) { return test.param; });

// The round solids have diameter 1, except the capsule: radius 0.25 with a straight part 0.5 long,
// about 0.098 + 0.065 = 0.164. The 5% tolerance leaves room for flat facets, which enclose less
// than the true curve.
TEST(MeshLibrary, SolidsHaveTheVolumeOfTheirShape) {
  const struct {
    const char* kind;
    float volume;
  } cases[] = {
      {"box", 1.0f},
      {"sphere", kPi / 6},
      {"cylinder", kPi / 4},
      {"cone", kPi / 12},
      {"capsule", kPi * 0.0625f * 0.5f + 4.0f / 3 * kPi * 0.015625f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SignedVolume(MeshLibrary::Build(c.kind)), c.volume, c.volume * 0.05f) << c.kind;
  }
}

TEST(MeshLibrary, FlatKindsFaceTheirDocumentedWay) {
  for (const MeshVertex& v : MeshLibrary::Build("plane").vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
  }
  for (const MeshVertex& v : MeshLibrary::Build("quad").vertices) {
    EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
  }
}

TEST(MeshLibrary, KeyPressSinksTheTopAndKeepsTheBase) {
  const MeshData key = MeshLibrary::Build("key");
  ASSERT_TRUE(key.hasBlendShape);
  // The start values lie at or beyond the opposite ends of the cube, so the vertices decide the
  // results. The top sinks by 0.4, from 0.5 to 0.1, while the base stays at -0.5.
  float restTop = -1, pressedTop = -1, pressedBottom = 1;
  for (const MeshVertex& v : key.vertices) {
    restTop = std::max(restTop, v.position.y);
    pressedTop = std::max(pressedTop, v.position.y + v.shapeDelta.y);
    pressedBottom = std::min(pressedBottom, v.position.y + v.shapeDelta.y);
    EXPECT_EQ(v.shapeDelta.x, 0);
    EXPECT_EQ(v.shapeDelta.z, 0);
  }
  EXPECT_NEAR(restTop, 0.5f, 1e-4f);
  EXPECT_NEAR(pressedTop, 0.1f, 1e-4f);
  EXPECT_NEAR(pressedBottom, -0.5f, 1e-4f);
  EXPECT_GT(SignedVolume(key, true), 0.0f) << "the pressed shape must not turn inside out";
  for (const char* kind : {"box", "can", "sphere"}) {
    EXPECT_FALSE(MeshLibrary::Build(kind).hasBlendShape) << kind;
  }
}

TEST(MeshLibrary, UnknownKindIsReportedAndDrawnAsABox) {
  bool known = true;
  const MeshData m = MeshLibrary::Build("spaceship", &known);
  EXPECT_FALSE(known);
  // The fallback must enclose the full unit cube, which also shows that its triangles face
  // outwards.
  EXPECT_NEAR(SignedVolume(m), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sw
