#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Scene.h"
#include "core/Signal.h"

namespace sw::test {
namespace {

TEST(SignalTest, ListenersHearEachEventUntilTheirOwnerIsDestroyed) {
  auto engine = MakeEngine();
  Scene& scene = engine->scene();
  std::vector<std::string> calls;
  Recorder& first = AddRecorder(scene.CreateObject("first"), calls, "first");
  Recorder& second = AddRecorder(scene.CreateObject("second"), calls, "second");
  calls.clear();

  Signal<int> signal;
  std::vector<std::string> heard;
  signal.Connect(first, [&](const int& v) { heard.push_back("first " + std::to_string(v)); });
  signal.Connect(second, [&](const int& v) { heard.push_back("second " + std::to_string(v)); });
  // Connecting again replaces the owner's listener rather than adding one.
  signal.Connect(first, [&](const int& v) { heard.push_back("first again " + std::to_string(v)); });
  // The replacement keeps the first owner's place, so it is heard before "second".
  signal.Emit(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first again 1", "second 1"}));

  heard.clear();
  scene.Destroy(&second.object());
  // A frame runs between Destroy and the next Emit, so nothing here covers an emit within the same
  // frame.
  engine->Step(0.02f, kNoInput);
  signal.Emit(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first again 2"}));
  EXPECT_EQ(signal.listenerCount(), 1u);

  const Signal<int> copy = signal;  // a template copy announces to nobody yet
  EXPECT_EQ(copy.listenerCount(), 0u);
}

// A signal that outlives its listeners' objects and never announces (the
// preferences' across a long session) holds only the live connections.
TEST(SignalTest, ConnectionsOfDestroyedOwnersEndWithoutAnAnnouncement) {
  auto engine = MakeEngine();
  Scene& scene = engine->scene();
  std::vector<std::string> calls;
  Signal<int> signal;
  for (int round = 0; round < 50; ++round) {
    Recorder& owner = AddRecorder(scene.CreateObject("owner"), calls, "owner");
    signal.Connect(owner, [](const int&) {});
    scene.Destroy(&owner.object());
    engine->Step(0.02f, kNoInput);
  }
  Recorder& last = AddRecorder(scene.CreateObject("last"), calls, "last");
  signal.Connect(last, [](const int&) {});
  EXPECT_EQ(signal.listenerCount(), 1u);
}

}  // namespace
}  // namespace sw::test
