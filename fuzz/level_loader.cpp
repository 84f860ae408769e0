// The level loader on any bytes: it must report, never crash, and stay
// within time and memory proportional to the input, read at once or level by
// level. A file it accepts must also build a scene that plays for a few
// seconds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assembly/SceneAssembly.h"
#include "content/ContentLoader.h"
#include "core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto content = std::make_shared<sw::GameContent>();
  std::vector<sw::ContentError> errors;
  const bool ok = sw::ParseGameContent(text, "fuzz.json", *content, errors);
  if (ok != errors.empty()) __builtin_trap();
  if (errors.size() > 101) __builtin_trap();  // a hundred listed, the rest counted
  for (const auto& e : errors)
    if (sw::FormatContentError(e).size() > 2000) __builtin_trap();
  // Read level by level, as the game reads it, the file says the same: a
  // file with no problem opens and every level reads; a file with problems
  // either does not open or has a level that does not read.
  sw::GameContent lazy;
  std::vector<sw::ContentError> lazyErrors;
  const bool opens =
      sw::ParseGameContent(text, "fuzz.json", lazy, lazyErrors, sw::LevelReading::WhenFirstAsked);
  if (opens != lazyErrors.empty()) __builtin_trap();
  if (ok && !opens) __builtin_trap();
  if (opens) {
    bool allRead = true;
    for (size_t i = 0; i < lazy.LevelCount(); ++i) {
      const bool read = lazy.Level(i) != nullptr;
      if (read == !lazy.LevelProblems(i).empty()) __builtin_trap();
      allRead = allRead && read;
    }
    if (allRead != ok) __builtin_trap();
  }
  if (!ok) return 0;
  sw::Engine engine({}, [content](sw::Scene& scene) { sw::BuildGameScene(scene, *content); }, {});
  for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60, {});
  return 0;
}
