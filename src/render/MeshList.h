#pragma once

#include <vector>

#include "render/CameraMatrices.h"
#include "render/Mat4.h"
#include "render/MeshShapes.h"
#include "render/StaticBatch.h"

namespace sw {

class Log;
class Renderer;
class SceneObject;

// One mesh draw of a view: an object's own mesh, or a group of the merged
// static meshes (renderer null, model and normal the identity).
struct MeshDraw {
  const Renderer* renderer = nullptr;
  const MeshShape* shape = nullptr;
  size_t group = 0;  // into StaticBatch::groups() when renderer is null
  Mat4 model;
  Mat4 normal;
  float depth = 0;  // the order's key
  bool transparent = false;
  bool mirrored = false;
};

// The mesh draws of one view, in the order they are drawn: opaque ones from
// near to far by their far side (the floor and the walls behind everything
// come last and most of their pixels fail the depth test before shading),
// then transparent ones from far to near by their middles, for blending.
// Meshes outside the view are left out. In the screen's view the static
// meshes are merged (StaticBatch); other cameras draw theirs one by one.
class MeshList {
 public:
  explicit MeshList(MeshShapes& shapes) : shapes_(shapes) {}

  // A view through `camera` onto a viewport of `aspect` (width over
  // height), of the scene numbered `scene` (the engine's reload count).
  void Begin(const CameraMatrices& camera, float aspect, bool merge, int scene, Log& log);
  // The renderer of an active object on a layer the view draws.
  void Add(const SceneObject& o, const Renderer& r);
  // Merges the static meshes and puts the draws in order.
  void Finish();

  const std::vector<MeshDraw>& draws() const { return draws_; }
  const StaticBatch& batch() const { return batch_; }
  int culled() const { return culled_; }
  int merged() const { return merged_; }  // static meshes drawn within groups

 private:
  // Queues an object's own mesh unless it is out of view.
  void Queue(const Renderer& r, const MeshShape& shape, const Mat4& model, const Mat4& normal,
             bool transparent);

  MeshShapes& shapes_;
  Log* log_ = nullptr;
  CameraMatrices camera_;
  float tanHalf_ = 1, aspect_ = 1;
  bool merge_ = false;
  int scene_ = 0;
  std::vector<MeshDraw> draws_;
  std::vector<StaticBatch::Member> members_, moving_;
  StaticBatch batch_;
  int culled_ = 0;
  int merged_ = 0;
};

}  // namespace sw
