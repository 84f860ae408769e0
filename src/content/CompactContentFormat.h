#pragma once

#include <cmath>
#include <cstddef>

namespace sw::compact {

// The first bytes of a compact content file; the digit changes with the
// form (CompactContent.h).
inline constexpr char kMagic[] = {'S', 'W', 'L', 'V', '3', '\n'};
inline constexpr size_t kMagicSize = sizeof kMagic;

// A colour channel as the byte of a #RRGGBB colour, and back: the loader
// reads such a byte as byte / 255.
inline unsigned char ChannelByte(float v) {
  return static_cast<unsigned char>(std::lround(v * 255.0f));
}
inline float ByteChannel(unsigned char byte) {
  return static_cast<float>(byte) / 255.0f;
}

}  // namespace sw::compact
