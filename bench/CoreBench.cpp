#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"

// Every heap allocation of the process is counted, so a benchmark can show
// that a steady frame allocates nothing.
namespace {
std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace sw {
namespace {

// Moves its object a little every frame.
class Drifter : public SceneComponent {
  SW_COMPONENT(Drifter)
 public:
  Vec3 velocity{0.1f, 0.05f, 0};

 protected:
  void OnUpdate() override {
    SceneObject& o = object();
    o.SetLocalPosition(o.localPosition() + velocity * engine().clock().deltaTime);
  }
};

void BM_StepSceneOf2000MovingObjects(benchmark::State& state) {
  constexpr int kObjects = 2000;
  Engine engine(Services{}, [](Scene& s) {
    for (int i = 0; i < kObjects; ++i) {
      SceneObject& o = s.CreateObject("drifter");
      o.SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
      o.AddComponent<Drifter>();
    }
  });
  const InputState input;
  // The first frames run the starts and size the engine's buffers.
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60, input);

  const uint64_t before = g_allocations.load();
  for (auto _ : state) engine.Step(1.0f / 60, input);
  const uint64_t allocations = g_allocations.load() - before;

  state.counters["objects"] = kObjects;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepSceneOf2000MovingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
