#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RenderTexture.h"
#include "render/CameraMatrices.h"
#include "render/FontAtlas.h"
#include "render/GL.h"
#include "render/Mat4.h"
#include "render/MeshCache.h"
#include "render/MeshList.h"
#include "render/ParticleMotion.h"
#include "render/PassObserver.h"
#include "render/QuadBatch.h"
#include "render/QuadPipeline.h"
#include "render/RenderTargets.h"
#include "render/ScaledTarget.h"
#include "render/ShaderProgram.h"
#include "render/TextureCache.h"
#include "render/WidgetPainter.h"

namespace sw {

class Camera;
class Dropdown;
class Renderer;
class Scene;
class SceneComponent;
class SceneObject;

// Draws everything a scene holds with its main camera: lit meshes (in
// MeshList's order, the static ones merged), then world widgets,
// particles and trails, then the interface layer in hierarchy order (later
// objects on top, open dropdown lists over everything). Before that, every
// other camera with a target texture draws the layers of its culling mask
// into that texture (the same passes without the interface), after the
// copies asked for since the last frame have been made. Templates and
// inactive objects are skipped. Uses only calls shared by OpenGL 3.3 core,
// OpenGL ES 3.0 and WebGL 2.
// Materials are drawn as MaterialLook describes.
class SceneRenderer {
 public:
  struct Stats {
    int meshDraws = 0;
    int culled = 0;
    int merged = 0;  // static meshes drawn within merged groups
    int quadDraws = 0;
    int quads = 0;
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Starts the programs for the current context (es: OpenGL ES / WebGL).
  // The GL entry points must be loaded and the context current. A program
  // is checked when it first draws: what failed is left out of the picture
  // and named by programError(). The stretch's program, which a first frame
  // at full scale does not draw with, starts with the second frame (or
  // WaitForPrograms, or the first stretched frame).
  void Init(bool es);
  // Starts and waits for every program to link; false with the first
  // failure.
  bool WaitForPrograms(std::string& error);
  // The first program that failed to build, or nothing.
  std::string programError() const;
  FontAtlas& font() { return font_; }

  // Draws one frame: the cameras with target textures into those, then the
  // main camera into the screen's framebuffer of `width` x `height` pixels,
  // which should be the engine's screen size.
  void Render(Scene& scene, int width, int height);
  // The 3D scene's share of the screen's pixels each way, 0.5 to 1: below 1
  // it is drawn at that resolution and stretched over the screen, while the
  // interface is always drawn at full resolution. Under a full-screen dim
  // the scene is drawn at half the pixels each way whatever the scale.
  void SetSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }
  // For a screen without multisampling (after Init): the 3D scene always
  // goes through the scaled target, at any scale, and its stretch smooths
  // the edges; the interface stays crisp on top.
  void SetEdgeSmoothing(bool on);
  bool edgeSmoothing() const { return smoothEdges_; }
  const Stats& stats() const { return stats_; }
  // Tells `observer` (or, null, nobody) where the screen frame's passes
  // begin and end.
  void SetPassObserver(PassObserver* observer) { passObserver_ = observer; }

  // A render texture drawn or shown so far, by its name, or null.
  RenderTextureRef FindRenderTexture(const std::string& name) const { return targets_.Find(name); }
  // Its pixels as last drawn, rows bottom first, RGBA.
  bool ReadRenderTexture(const RenderTextureRef& texture, std::vector<unsigned char>& rgba) {
    return targets_.Read(texture, rgba);
  }

 private:
  struct WorldItem {
    float depth;
    const SceneComponent* component;  // a Widget, ParticleSystem or TrailRenderer
  };

  // One camera's picture, gathered (the screen's also carries the interface
  // layer) and then drawn into the bound framebuffer.
  CameraMatrices PrepareView(Scene& scene, const Camera* camera, int width, int height, bool screen);
  void DrawPrepared(const Camera* camera, const CameraMatrices& matrices);
  // Tells pictures apart: what a prepared view would draw.
  uint64_t ViewSignature(const CameraMatrices& matrices, Rgba background) const;
  void Collect(const SceneObject& o, const CameraMatrices* camera);
  void CollectInterface(const SceneObject& o);
  void DrawMeshes(const CameraMatrices& camera, bool transparent);
  // The mesh program, checked and its uniforms found on first use.
  bool UseMeshProgram(int textured);
  // Uploads the merged static groups when they were rebuilt.
  void SyncBatch();
  void PaintWorldItem(const WorldItem& item, const CameraMatrices& camera, QuadBatch& out);
  void PaintParticles(const SceneComponent& system, Vec3 right, Vec3 up, QuadBatch& out);
  void PaintTrail(const SceneComponent& trail, Vec3 viewDirection, float width, bool flat, QuadBatch& out);
  void UploadAtlas();

  FontAtlas font_;
  WidgetPainter painter_{font_};
  Log* log_ = nullptr;  // the drawn scene's engine log
  MeshShapes shapes_;
  MeshCache meshes_;
  MeshList list_{shapes_};
  std::vector<GpuMesh> batchMeshes_;  // of list_.batch().groups()
  uint64_t batchVersion_ = 0;
  TextureCache textures_;
  RenderTargets targets_;
  QuadPipeline quads_;
  ScaledTarget sceneTarget_;
  float sceneScale_ = 1;
  int framesRendered_ = 0;  // counted up to 2
  bool smoothEdges_ = false;
  // The lit mesh program without a texture (0) and with one (1).
  struct MeshProgram {
    ShaderProgram program;
    GLint model, viewProjection, normalMatrix, blend, uvScale, uvOffset, color, lightDirection,
        cameraPosition, emission, texture;
  };
  MeshProgram meshPrograms_[2];
  std::string programError_;
  GLuint atlas_ = 0;
  uint64_t atlasVersion_ = ~0ull;
  int atlasHeight_ = 0;

  double now_ = 0;
  float width_ = 1, height_ = 1;
  uint32_t mask_ = ~0u;  // layers the view draws
  bool screen_ = true;
  GLint screenFramebuffer_ = 0;  // what the front end draws the screen into
  std::vector<WorldItem> world_;
  std::vector<const Dropdown*> openLists_;
  std::vector<ParticleSample> samples_;
  QuadBatch worldBatch_;
  QuadBatch interfaceBatch_;
  Stats stats_;
  PassObserver* passObserver_ = nullptr;
};

}  // namespace sw
