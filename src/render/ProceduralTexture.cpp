/*
 * Computes small square RGBA pictures from arithmetic alone, picked by name. The opaque patterns
 * share one fill loop, which turns a brightness for each pixel, times a tint, into bytes; the
 * contact shadow writes its own pixels because its shape lies in the alpha. The grain comes from a
 * hash of the pixel's position, so a name gives the same picture on each call.
 */
#include "render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sw {

namespace {

using Shade = std::function<float(int x, int y)>;  // 0..1 brightness

// The shade is clamped to 0..1 but the tint is not, so r, g and b must stay within 0..1 for the
// results to fit a byte. A shade of 0.5 with a tint of 0.8 gives 102.
void Fill(TextureImage& out, int size, const Shade& shade, float r = 1, float g = 1, float b = 1) {
  out.width = out.height = size;
  out.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float s = std::clamp(shade(x, y), 0.0f, 1.0f);
      uint8_t* p =
          &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(std::lround(255 * s * r));
      p[1] = static_cast<uint8_t>(std::lround(255 * s * g));
      p[2] = static_cast<uint8_t>(std::lround(255 * s * b));
      p[3] = 255;
    }
}

// Repeatable noise in 0..1, both ends included. The arithmetic is unsigned so that overflow wraps,
// and the shift brings high bits down into the low 16 that are kept.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

}  // namespace

bool MakeProceduralTexture(std::string_view name, TextureImage& out) {
  if (name == "belt") {
    Fill(out, 64, [](int x, int y) {
      const int rib = y % 16;
      const float ridge = rib < 3 ? 0.75f : (rib < 5 ? 0.5f : 0.35f);
      return ridge + 0.05f * Hash(x, y);
    });
  } else if (name == "paper") {
    Fill(
        out, 128, [](int x, int y) { return 0.97f - 0.02f * Hash(x, y) - ((y % 16) == 0 ? 0.12f : 0.0f); },
        0.99f, 0.98f, 0.95f);
  } else if (name == "wood") {
    Fill(
        out, 128,
        [](int x, int y) {
          // Soft seams and a faint grain: the texture covers whole counters
          // and shelf boards, so it must stay calm when stretched.
          const float plank = (x % 32) < 2 ? 0.8f : 1.0f;
          // Stays between 0.895 and 0.965, so the hash's 0.02 never reaches the clamp. The x / 32
          // term shifts the wave for each plank, so neighbours do not line up.
          const float grain =
              0.93f + 0.035f * std::sin(static_cast<float>(y) * 0.09f + static_cast<float>(x / 32) * 7.0f +
                                        0.6f * std::sin(static_cast<float>(x) * 0.2f));
          return plank * (grain + 0.02f * Hash(x, y));
        },
        1.0f, 0.82f, 0.62f);
  } else if (name == "checker") {
    Fill(out, 64, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 1.0f : 0.7f; });
  } else if (name == "stripes") {
    Fill(out, 64, [](int x, int) { return (x / 8) % 2 ? 1.0f : 0.78f; });
  } else if (name == "label") {
    Fill(out, 64, [](int, int y) { return (y > 20 && y < 44) ? 1.0f : 0.72f; });
  } else if (name == "blob") {
    // A soft round contact shadow: black, dark over its inner half (where
    // the object it lies under meets the surface) and fading out smoothly.
    const int size = 64;
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984, so the
        // spot is symmetric.
        const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        const float t = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
        // A smoothstep turned round: opaque up to d = 0.45, half at d = 0.725, and clear from d =
        // 1, which covers the corners.
        const float a = 1 - t * t * (3 - 2 * t);
        out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
            static_cast<uint8_t>(std::lround(255 * a));
      }
  } else if (name == "grid") {
    Fill(out, 64, [](int x, int y) { return (x % 32 == 0 || y % 32 == 0) ? 0.75f : 1.0f; });
  } else {
    // `out` has not been touched here.
    return false;
  }
  return true;
}

}  // namespace sw
