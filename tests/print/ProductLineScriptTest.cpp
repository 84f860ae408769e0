#include "core/Scene.h"
#include "print/ProductLineScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Engine.h"

namespace sw {
namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so positions add up exactly

class ProductLineScriptTest : public testing::Test {
 protected:
  // A line whose holder sits at (0, 0, 5) turned 90 degrees about y, so its
  // local x runs along world -z; products start at the given local x values.
  void Build(std::vector<float> startX) {
    engine = std::make_unique<Engine>(Services{}, [this, startX](Scene& s) {
      SceneObject& lineObject = s.CreateObject("line");
      line = &lineObject.AddComponent<ProductLineScript>();
      SceneObject& h = s.CreateObject("holder", &lineObject);
      h.SetLocalPosition({0, 0, 5});
      h.SetLocalRotation(Quat::Euler(0, 90, 0));
      line->holder = &h;
      line->lineMat = material;
      products.clear();
      for (float x : startX) {
        SceneObject& p = s.CreateObject("product", &h);
        p.SetLocalPosition({x, 0, 0});
        products.push_back(&p);
      }
    });
  }
  void Step() { engine->Step(kDt, InputState{}); }
  float Offset() const { return material->mainTextureOffset[1]; }

  MaterialRef material = MakeMaterial("belt", Rgba::White());
  std::unique_ptr<Engine> engine;
  Ref<ProductLineScript> line;
  std::vector<Ref<SceneObject>> products;
};

TEST_F(ProductLineScriptTest, EmptyHolderLeavesTheBeltStill) {
  Build({});
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Offset(), 0.0f);
  EXPECT_EQ(material->mainTextureOffset[0], 0.0f);
}

TEST_F(ProductLineScriptTest, ProductsRideAlongTheHolderAxisAndTheBeltScrolls) {
  Build({0, -2});
  for (int i = 0; i < 64; ++i) Step();
  EXPECT_FLOAT_EQ(products[0]->localPosition().x, 3);
  EXPECT_FLOAT_EQ(products[1]->localPosition().x, 1);
  EXPECT_NEAR(products[0]->position().z, 5 - 3, 1e-4);  // local x is world -z here
  EXPECT_FLOAT_EQ(Offset(), -1);
  EXPECT_EQ(material->mainTextureOffset[0], 0.0f);
}

TEST_F(ProductLineScriptTest, ProductPastTheEndIsDetachedInTheSameFrameAndStaysPut) {
  // 9.98 + 3/64 passes 10 on the first frame.
  Build({9.98f, 4, 2});
  Step();
  ASSERT_EQ(products[0]->parent(), nullptr);
  const Vec3 dropped = products[0]->position();
  EXPECT_NEAR(dropped.z, 5 - (9.98f + 3 * kDt), 1e-4);  // world pose kept
  // The products behind it in the holder's order stood still in that frame.
  EXPECT_FLOAT_EQ(products[1]->localPosition().x, 4);
  EXPECT_FLOAT_EQ(products[2]->localPosition().x, 2);
  EXPECT_FLOAT_EQ(Offset(), -kDt);

  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(products[0]->position(), dropped);
  EXPECT_FLOAT_EQ(products[1]->localPosition().x, 4 + 30 * kDt);
}

TEST_F(ProductLineScriptTest, DistanceCountsInEveryDirectionFromTheOrigin) {
  // Behind the origin and off the axis, but more than 10 units away.
  Build({-20, 0});
  products[1]->SetLocalPosition({0, 10.5f, 0});
  Step();
  EXPECT_EQ(products[0]->parent(), nullptr);
  EXPECT_EQ(products[1]->parent(), line->holder.get());
  Step();
  EXPECT_EQ(products[1]->parent(), nullptr);
}

}  // namespace
}  // namespace sw
