/*
 * Turns a scene's object tree into the GL draws of one frame. PrepareView walks the tree and fills
 * the member lists and quad batches for one camera, and DrawPrepared issues them into the
 * framebuffer that is bound; the views share those members, so each must be drawn before the next
 * is prepared. Render takes the cameras with target textures first and the screen last, so the
 * screen can show pictures made in the same frame. ViewSignature hashes a gathered view so that an
 * unchanged target is not drawn again. Init has to run before the first Render, with the context
 * current.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/ParticleSystem.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/StableSort.h"
#include "core/TrailRenderer.h"
#include "core/Widgets.h"
#include "render/CameraMatrices.h"
#include "render/InterfaceCover.h"
#include "render/MaterialLook.h"
#include "render/ParticleMotion.h"
#include "render/Shaders.h"
#include "render/SpriteShape.h"
#include "render/TrailRibbon.h"

namespace sw {

namespace {

const Rgba kNoCameraBackground{0.1f, 0.1f, 0.12f, 1};
const Vec3 kLightDirection = Vec3{-0.35f, 0.85f, -0.45f}.Normalized();
// Trail widths at scale 1, multiplied by the object's scale: world units for the first, the
// interface's own units for the second.
constexpr float kWorldTrailWidth = 0.12f;
constexpr float kInterfaceTrailWidth = 18.0f;

// Disabled widgets do not count, so an object with nothing but those is not handed to the painter.
bool HasWidget(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->enabled() && c->AsWidget()) return true;
  return false;
}

// The largest stretch along any axis, whatever its sign: a scale of (-2, 1, 0.5) gives 2. World
// particles and trails take this one number as their size.
float MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Deletes GL objects, so the context must still be current here.
SceneRenderer::~SceneRenderer() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  for (GpuMesh& m : batchMeshes_) ReleaseMesh(m);
}

void SceneRenderer::Init(bool es) {
  // The first frame's programs are started here and checked when they first
  // draw, so the compiler works on them while the game sets itself up.
  for (int textured = 0; textured < 2; ++textured) {
    // The loop index is both the define's value and the array slot, so meshPrograms_[1] is the
    // variant built with MESH_TEXTURED 1. DrawMeshes picks by the same index.
    const std::string define = "#define MESH_TEXTURED " + std::to_string(textured) + "\n";
    meshPrograms_[textured].program.Start((define + shaders::kMeshVertex).c_str(),
                                          (define + shaders::kMeshFragment).c_str(), es);
  }
  quads_.Init(es);
  sceneTarget_.Init(es);
  // The atlas gets its name and sampling here but no storage; UploadAtlas allocates that before
  // the first view is drawn.
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Returns false on every call for a program that failed, so callers skip what needs it and the
// rest of the picture is still drawn.
bool SceneRenderer::UseMeshProgram(int textured) {
  MeshProgram& m = meshPrograms_[textured];
  if (m.program.ready()) return true;
  std::string error;
  if (!m.program.Ready(error)) {
    // This can fail again for each mesh of each frame; the first message is the one kept.
    if (programError_.empty()) programError_ = std::string("mesh program: ") + error;
    return false;
  }
  const ShaderProgram& p = m.program;
  m.model = p.Uniform("uModel");
  m.viewProjection = p.Uniform("uViewProjection");
  m.normalMatrix = p.Uniform("uNormalMatrix");
  m.blend = p.Uniform("uBlend");
  m.uvScale = p.Uniform("uUvScale");
  m.uvOffset = p.Uniform("uUvOffset");
  m.color = p.Uniform("uColor");
  m.lightDirection = p.Uniform("uLightDirection");
  m.cameraPosition = p.Uniform("uCameraPosition");
  m.emission = p.Uniform("uEmission");
  m.texture = p.Uniform("uTexture");
  return true;
}

bool SceneRenderer::WaitForPrograms(std::string& error) {
  // The results are ignored on purpose: a failure must not keep the remaining programs from being
  // waited for. It stays in programError_, which is read at the end.
  for (int textured = 0; textured < 2; ++textured) UseMeshProgram(textured);
  std::string failure;
  if (!quads_.Ready(failure) && programError_.empty()) programError_ = failure;
  if (!sceneTarget_.Ready(failure) && programError_.empty()) programError_ = "stretch program: " + failure;
  error = programError();
  return error.empty();
}

std::string SceneRenderer::programError() const {
  // Failures noted here come first; the quad pipeline keeps its own error, which may appear only
  // once it draws.
  return !programError_.empty() ? programError_ : quads_.error();
}

void SceneRenderer::SetSceneScale(float scale) {
  sceneScale_ = std::clamp(scale, 0.5f, 1.0f);
}

void SceneRenderer::SetEdgeSmoothing(bool on) {
  // The program is started before the flag is set because Begin refuses a smoothing stretch that
  // was not started. Starting twice does nothing, so smoothing may be switched on and off freely.
  if (on) sceneTarget_.StartSmoothing();
  smoothEdges_ = on;
}

void SceneRenderer::UploadAtlas() {
  if (font_.version() == atlasVersion_) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are one byte a texel. With GL's default alignment of 4, a width that is not a
  // multiple of 4 would be read with padding that is not there and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The first upload and a changed height need new storage; otherwise the pixels are replaced in
  // place. The width is not compared, so it has to stay the same from one upload to the next.
  if (font_.height() != atlasHeight_ || atlasVersion_ == ~0ull) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
    atlasHeight_ = font_.height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font_.width(), font_.height(), GL_RED, GL_UNSIGNED_BYTE,
                    font_.pixels().data());
  }
  atlasVersion_ = font_.version();
}

// An inactive object or a template ends the walk for its whole subtree, but a layer outside the
// mask hides just the object itself: its children are still visited and judged by their own
// layers. Without a camera, only interface objects are gathered.
void SceneRenderer::Collect(const SceneObject& o, const CameraMatrices* camera) {
  if (!o.activeSelf() || o.isTemplate()) return;
  if (o.layer == Layers::kInterface) {
    if (screen_) CollectInterface(o);
  } else if (camera && (mask_ & Layers::Bit(o.layer))) {
    // Distance along the view of the object's origin, shared by all its components; PrepareView
    // sorts by it.
    const float depth = camera->view.TransformPoint(o.position()).z;
    bool widgetQueued = false;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<const Renderer*>(c.get())) {
        list_.Add(o, *r);
      } else if (c->AsWidget()) {
        // PaintObject takes the whole object, so an object with several widgets is queued once; a
        // second entry would paint it again.
        if (!widgetQueued) world_.push_back({depth, c.get()});
        widgetQueued = true;
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->playing) {
        world_.push_back({depth, c.get()});
      } else if (dynamic_cast<const TrailRenderer*>(c.get())) {
        world_.push_back({depth, c.get()});
      }
    }
  }
  for (const SceneObject* child : o.children()) Collect(*child, camera);
}

// Paints at once instead of queueing, so the order of the walk becomes the order on screen. An
// object's widgets go first, then its particles and trails in component order.
void SceneRenderer::CollectInterface(const SceneObject& o) {
  const Placement at = WidgetPainter::InterfacePlacement(o);
  // Open dropdowns are collected in openLists_, since their option lists may only be painted after
  // the whole walk if they are to cover later objects.
  if (HasWidget(o)) painter_.PaintObject(o, at, interfaceBatch_, &openLists_);
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->playing) {
      const Vec3 s = o.lossyScale();
      PaintParticles(*ps, {std::fabs(s.x), 0, 0}, {0, std::fabs(s.y), 0}, interfaceBatch_);
    } else if (auto* t = dynamic_cast<const TrailRenderer*>(c.get())) {
      PaintTrail(*t, {0, 0, 1}, kInterfaceTrailWidth * std::fabs(o.lossyScale().x), true, interfaceBatch_);
    }
  }
}

// The component must be a ParticleSystem, as the cast is unchecked. The lengths of right and up
// carry the scale, and spin turns both within their plane: at 90 degrees right becomes up, and up
// becomes minus right.
void SceneRenderer::PaintParticles(const SceneComponent& component, Vec3 right, Vec3 up, QuadBatch& out) {
  const auto& system = static_cast<const ParticleSystem&>(component);
  SampleParticles(system, samples_);
  const SceneObject& o = system.object();
  const bool flat = o.layer == Layers::kInterface;
  const float kind = QuadKind::kShapeBase + static_cast<float>(SpriteShape::Confetti);
  for (const ParticleSample& s : samples_) {
    Vec3 center = o.TransformPoint(s.offset);
    if (flat) center.z = 0;
    const float a = s.spin * kDegToRad, ca = std::cos(a), sa = std::sin(a);
    const Placement p{center, right * ca + up * sa, up * ca - right * sa};
    // Brightness may lift a channel past 1, so colour is capped: 0.8 at brightness 1.5 gives 1,
    // not 1.2. Alpha is passed on uncapped.
    const Rgba c{std::min(1.0f, system.color.r * s.brightness), std::min(1.0f, system.color.g * s.brightness),
                 std::min(1.0f, system.color.b * s.brightness), system.color.a * s.alpha};
    out.AddShape(p, 0, 0, s.size, s.size * 0.6f, c, kind, 0, 1e9f);
  }
}

void SceneRenderer::PaintTrail(const SceneComponent& component, Vec3 viewDirection, float width, bool flat,
                               QuadBatch& out) {
  const auto& trail = static_cast<const TrailRenderer&>(component);
  const std::vector<RibbonSection> ribbon = BuildRibbon(trail.points, now_, trail.time, width, viewDirection);
  // Each pair of neighbouring sections makes one quad, so four sections give three. Writing i + 1
  // < size rather than subtracting keeps an empty ribbon from wrapping the unsigned count.
  for (size_t i = 0; i + 1 < ribbon.size(); ++i) {
    const RibbonSection& a = ribbon[i];
    const RibbonSection& b = ribbon[i + 1];
    // The corners run round the quad, and the colours below follow the same order. Neighbouring
    // quads share a section and so its alpha, which keeps the fade unbroken: a section alpha of
    // 0.5 is drawn at 0.35 on both sides.
    Vec3 corners[4] = {a.left, a.right, b.right, b.left};
    if (flat)
      for (Vec3& v : corners) v.z = 0;
    const Rgba ca{1, 1, 1, 0.7f * a.alpha}, cb{1, 1, 1, 0.7f * b.alpha};
    out.AddCorners(corners, {ca, ca, cb, cb});
  }
}

// Finds the kind of component again, because the queue holds only base pointers. Items must come
// farthest first, since quads are appended in call order.
void SceneRenderer::PaintWorldItem(const WorldItem& item, const CameraMatrices& camera, QuadBatch& out) {
  const SceneComponent& c = *item.component;
  const SceneObject& o = c.object();
  if (c.AsWidget()) {
    painter_.PaintObject(o, WidgetPainter::WorldPlacement(o), out);
  } else if (dynamic_cast<const ParticleSystem*>(&c)) {
    const float s = MaxAbs(o.lossyScale());
    // Rows of the view matrix are the camera's axes in world space.
    const Vec3 camRight{camera.view.at(0, 0), camera.view.at(0, 1), camera.view.at(0, 2)};
    const Vec3 camUp{camera.view.at(1, 0), camera.view.at(1, 1), camera.view.at(1, 2)};
    PaintParticles(c, camRight * s, camUp * s, out);
  } else if (dynamic_cast<const TrailRenderer*>(&c)) {
    PaintTrail(c, camera.forward, kWorldTrailWidth * MaxAbs(o.lossyScale()), false, out);
  }
}

// Runs twice a view, for opaque and then transparent draws, each pass skipping the other's items.
// SyncBatch must have run since the view was prepared, or group indices would not match
// batchMeshes_.
void SceneRenderer::DrawMeshes(const CameraMatrices& camera, bool transparent) {
  glActiveTexture(GL_TEXTURE0);
  bool prepared[2] = {};
  int current = -1;
  bool mirrored = false;
  // Clockwise triangles face the viewer. A mirrored model reverses their winding, so the rule is
  // flipped for it; otherwise culling would remove its front and show its inside.
  glFrontFace(GL_CW);
  const auto& groups = list_.batch().groups();
  for (const MeshDraw& item : list_.draws()) {
    if (item.transparent != transparent) continue;
    const Renderer* r = item.renderer;
    // A draw with a renderer uses that renderer's own mesh and current material; one without
    // belongs to a merged group, whose look and uploaded mesh share the index item.group.
    const MaterialLook look = r ? MaterialLook::Of(r->material.get()) : groups[item.group].look;
    if (transparent && look.color.a <= 0) continue;
    const GpuMesh& mesh = r ? meshes_.Get(*item.shape) : batchMeshes_[item.group];
    // A render texture wins over a named one. Where neither yields a texture the result is 0, and
    // the mesh is drawn by the untextured program.
    const GLuint texture = look.renderTexture     ? targets_.Texture(look.renderTexture)
                           : look.texture.empty() ? 0
                                                  : textures_.Get(look.texture, *log_);
    const int textured = texture ? 1 : 0;
    // Skipping before current is updated keeps it naming the program that is really in use.
    if (!UseMeshProgram(textured)) continue;
    const MeshProgram& p = meshPrograms_[textured];
    if (textured != current) {
      current = textured;
      glUseProgram(p.program.id());
      // GL keeps uniform values in the program object, so these per-view values are set once per
      // program and pass, however often the draws switch between the two.
      if (!prepared[textured]) {
        prepared[textured] = true;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, camera.viewProjection.m);
        glUniform3f(p.lightDirection, kLightDirection.x, kLightDirection.y, kLightDirection.z);
        glUniform3f(p.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
        glUniform1i(p.texture, 0);
      }
    }
    if (item.mirrored != mirrored) {
      mirrored = item.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    const float* n = item.normal.m;
    // The upper left 3x3 of a column-major 4x4: entries 3, 7 and 11 and the last column are
    // dropped.
    const float normal3[9] = {n[0], n[1], n[2], n[4], n[5], n[6], n[8], n[9], n[10]};
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal3);
    glUniform4f(p.color, look.color.r, look.color.g, look.color.b, look.color.a);
    // Weights run from 0 to 100, so 50 becomes 0.5. The uniform is written for meshes without a
    // blend shape too, or they would inherit the previous draw's value.
    glUniform1f(p.blend, r && mesh.hasBlendShape ? Clamp01(r->GetBlendShapeWeight(0) / 100.0f) : 0.0f);
    glUniform1f(p.emission, look.emission);
    if (texture) {
      glUniform2f(p.uvScale, look.uvScale[0], look.uvScale[1]);
      glUniform2f(p.uvOffset, look.uvOffset[0], look.uvOffset[1]);
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    glBindVertexArray(mesh.vao);
    // Indices are 16 bits wide, so one mesh, merged groups included, can address at most 65536
    // vertices.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.meshDraws;
  }
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

// Replaces all merged meshes whenever the batch's version differs. They are uploaded in the order
// of groups(), which is what lets item.group index both.
void SceneRenderer::SyncBatch() {
  const StaticBatch& batch = list_.batch();
  if (batch.version() == batchVersion_) return;
  for (GpuMesh& m : batchMeshes_) ReleaseMesh(m);
  batchMeshes_.clear();
  for (const StaticBatch::Group& g : batch.groups()) batchMeshes_.push_back(UploadMesh(g.mesh));
  batchVersion_ = batch.version();
}

void SceneRenderer::Render(Scene& scene, int width, int height) {
  // Cleared once a frame, so the counts add up over every view drawn in it.
  stats_ = {};
  now_ = scene.engine().clock().time;
  log_ = &scene.engine().log();

  // Issued with the second frame, after the first one went to the screen.
  if (framesRendered_ == 1) sceneTarget_.StartProgram();
  // Stops at 2, so the stretch program is started from here in the second frame alone.
  if (framesRendered_ < 2) ++framesRendered_;
  // The front end may draw into a framebuffer other than 0. Drawing into targets changes the
  // binding, so the one in use is remembered and bound again for the screen.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer_);
  targets_.Sweep();
  // Copies asked for during the step take what the cameras drew last, the
  // picture at the moment they were asked for.
  targets_.MakeCopies();
  const Camera* main = scene.mainCamera();
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    const auto* camera = dynamic_cast<const Camera*>(scene.componentAt(i));
    // The main camera is left out even if it has a target texture, as its view goes to the screen.
    if (!camera || camera == main || !camera->targetTexture || !camera->isActiveAndEnabled()) continue;
    const RenderTextureRef& target = camera->targetTexture;
    const CameraMatrices matrices = PrepareView(scene, camera, target->width, target->height, false);
    // A picture that would come out as it stands is not drawn again.
    const uint64_t signature = ViewSignature(matrices, camera->background);
    // The signature needs a gathered view, so an unchanged target still costs the walk but none of
    // the drawing. A target the device refuses is passed over.
    if (targets_.Shows(target, signature) || !targets_.BeginDrawing(target)) continue;
    DrawPrepared(camera, matrices);
    targets_.EndDrawing(target, signature);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
  glViewport(0, 0, width, height);
  // The view is fully gathered before DrawPrepared starts. With no main camera, the interface
  // alone is drawn over the fallback background.
  DrawPrepared(main, PrepareView(scene, main, width, height, true));
}

// Sets the size, mask and screen flag that the collecting and drawing methods read, and empties
// the lists of the view before. It may bake new glyphs, so DrawPrepared uploads the atlas
// afterwards.
CameraMatrices SceneRenderer::PrepareView(Scene& scene, const Camera* camera, int width, int height,
                                          bool screen) {
  // At least 1 each way, so the aspect ratio below never divides by zero.
  width_ = static_cast<float>(std::max(1, width));
  height_ = static_cast<float>(std::max(1, height));
  mask_ = camera ? camera->cullingMask : ~0u;
  screen_ = screen;
  world_.clear();
  openLists_.clear();
  worldBatch_.Clear();
  interfaceBatch_.Clear();

  CameraMatrices matrices;
  if (camera) matrices = CameraMatrices::For(*camera, width_, height_);
  const CameraMatrices* cam = camera ? &matrices : nullptr;
  list_.Begin(matrices, width_ / height_, screen && cam, scene.engine().reloadCount(), *log_);
  for (const SceneObject* root : scene.roots()) Collect(*root, cam);
  list_.Finish();
  stats_.culled += list_.culled();
  stats_.merged += list_.merged();
  // Painted after the whole tree, which puts open lists on top of every other interface object.
  for (const Dropdown* d : openLists_) painter_.PaintOptionList(*d, interfaceBatch_);
  if (cam) {
    // Farthest first, because these quads blend without writing depth. The sort is stable: depths
    // 5, 12, 5 become 12, 5, 5 with the two fives in tree order, so items at equal depth do not
    // swap between frames.
    StableSort(world_.begin(), world_.end(),
               [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : world_) PaintWorldItem(item, matrices, worldBatch_);
  }
  return matrices;
}

// A 64-bit FNV-1a hash over the raw bytes of what the view draws. Anything new that can change a
// target's picture must be mixed in here, or Render would keep the old one.
uint64_t SceneRenderer::ViewSignature(const CameraMatrices& matrices, Rgba background) const {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  mix(matrices.viewProjection.m, sizeof matrices.viewProjection.m);
  mix(&background, sizeof background);
  // Quads do not hold the glyph pixels themselves, so a new atlas version counts as a change of
  // picture.
  const uint64_t glyphs = font_.version();
  mix(&glyphs, sizeof glyphs);
  const auto& groups = list_.batch().groups();
  for (const MeshDraw& item : list_.draws()) {
    const Renderer* r = item.renderer;
    const MaterialLook look = r ? MaterialLook::Of(r->material.get()) : groups[item.group].look;
    const float blend = r ? r->GetBlendShapeWeight(0) : 0.0f;
    // A group is told apart by the rebuild it comes from.
    const uint64_t version = r ? 0 : list_.batch().version();
    mix(&item.shape, sizeof item.shape);
    mix(&item.group, sizeof item.group);
    mix(&version, sizeof version);
    mix(item.model.m, sizeof item.model.m);
    mix(&look.color, sizeof look.color);
    mix(&look.emission, sizeof look.emission);
    mix(look.uvScale, sizeof look.uvScale);
    mix(look.uvOffset, sizeof look.uvOffset);
    mix(look.texture.data(), look.texture.size());
    const RenderTexture* shown = look.renderTexture.get();
    mix(&shown, sizeof shown);
    mix(&blend, sizeof blend);
  }
  const std::vector<QuadVertex>& quads = worldBatch_.vertices();
  // Covers widgets, particles and trails, so one moving particle is enough for a redraw. The
  // interface batch is left out because target views gather none.
  mix(quads.data(), quads.size() * sizeof(QuadVertex));
  return h;
}

// Draws the view PrepareView gathered last, into the framebuffer and viewport already set. The
// order is clear, opaque meshes, transparent meshes, world quads, stretch, interface; each pass
// depends on the depth and blend state set before it.
void SceneRenderer::DrawPrepared(const Camera* camera, const CameraMatrices& matrices) {
  // Only the screen's frame is observed; its clear pass includes uploads.
  PassObserver* const observer = screen_ ? passObserver_ : nullptr;
  if (observer) observer->FrameBegins();
  // Glyphs the view's texts needed for the first time were baked while it
  // was gathered.
  UploadAtlas();
  // On the screen the 3D scene may be drawn smaller and stretched; under a
  // dim its detail cannot be seen: half the pixels each way. Without
  // multisampling it is stretched at every scale, its edges smoothed.
  const InterfaceCover cover =
      screen_ ? InterfaceCover::Of(interfaceBatch_, width_, height_) : InterfaceCover{};
  // A target texture is always drawn at full size, and a dim overrides the chosen scale. At 0.5 a
  // 1279 pixel width rounds to 640.
  const float scale = !screen_ ? 1.0f : cover.dimsScreen ? 0.5f : sceneScale_;
  const int targetWidth = std::max(1, static_cast<int>(std::lround(width_ * scale)));
  const int targetHeight = std::max(1, static_cast<int>(std::lround(height_ * scale)));
  const bool smooth = screen_ && smoothEdges_;
  // Begin binds the smaller target and its viewport, so it must run only when scaling or smoothing
  // is wanted. Its result also decides the crop's scale and whether Present runs.
  const bool scaled =
      camera && (scale < 1 || smooth) && sceneTarget_.Begin(targetWidth, targetHeight, smooth);
  // The rows under the interface's opaque bars are not drawn: the bars hide
  // them whole. A scaled target keeps a texel more on each side for the
  // stretch's filtering. The clear takes every row: under llvmpipe a
  // scissored clear took twice as long as a whole one.
  const bool cropped = screen_ && camera && cover.hidesRows(height_);
  // Rounds outwards so partly visible rows are kept. Visible rows 101 to 899 at half scale with a
  // margin of 1 give 49 to 451. The final maximum avoids a negative height, which GL rejects.
  const auto scissorRows = [&](float rowScale, int rows, int columns, int margin) {
    const int bottom = std::max(0, static_cast<int>(std::floor(cover.visibleBottom * rowScale)) - margin);
    const int top = std::min(rows, static_cast<int>(std::ceil(cover.visibleTop * rowScale)) + margin);
    glScissor(0, bottom, columns, std::max(0, top - bottom));
  };
  const Rgba bg = camera ? camera->background : kNoCameraBackground;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear obeys the depth mask, so depth writes must be on or the old depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cropped) {
    glEnable(GL_SCISSOR_TEST);
    // The ratio comes from the rounded target height, not from scale: 1081 rows at 0.5 make 541,
    // and the crop has to match those.
    if (scaled)
      scissorRows(static_cast<float>(targetHeight) / height_, targetHeight, targetWidth, 1);
    else
      scissorRows(1, static_cast<int>(height_), static_cast<int>(width_), 0);
  }
  if (observer) observer->PassIssued(PassObserver::kClear);

  if (camera) {
    SyncBatch();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(matrices, false);
    if (observer) observer->PassIssued(PassObserver::kOpaque);

    glEnable(GL_BLEND);
    // With these alpha factors a cleared alpha of 1 stays 1: 0.5 drawn over it gives 0.5 + 1 *
    // 0.5. Depth is tested but not written, so transparent surfaces do not cut each other out.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(matrices, true);
    if (observer) observer->PassIssued(PassObserver::kTransparent);

    glDisable(GL_CULL_FACE);
    // The world's widgets draw their own smooth edges: where they cover the
    // scene, its alpha tells the stretch not to smooth again.
    if (scaled && smooth)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    // Pulls world quads slightly towards the viewer, so those lying on a surface are not lost to
    // it in the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    stats_.quadDraws += quads_.Draw(worldBatch_, matrices.viewProjection, atlas_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (observer) observer->PassIssued(PassObserver::kWorldQuads);
  }
  if (scaled) {
    // The stretch draws at screen size, so the crop is set again in screen rows, without the
    // margin.
    if (cropped) scissorRows(1, static_cast<int>(height_), static_cast<int>(width_), 0);
    sceneTarget_.Present(static_cast<GLuint>(screenFramebuffer_), static_cast<int>(width_),
                         static_cast<int>(height_));
    if (observer) observer->PassIssued(PassObserver::kStretch);
  }
  // The interface includes the bars that hid the cropped rows, so it must be free to draw on every
  // row.
  if (cropped) glDisable(GL_SCISSOR_TEST);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  stats_.quadDraws += quads_.Draw(interfaceBatch_, Mat4::OrthoPixels(width_, height_), atlas_);
  stats_.quads += static_cast<int>(worldBatch_.quadCount() + interfaceBatch_.quadCount());
  if (observer) observer->PassIssued(PassObserver::kInterface);
  // Depth writes were switched off for the transparent pass and are restored for whatever draws
  // next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sw
