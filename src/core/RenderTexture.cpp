#include "core/RenderTexture.h"

namespace sw {

bool CopyTexture(const RenderTexture& source, RenderTexture& destination) {
  if (&source == &destination) return true;
  if (source.width != destination.width || source.height != destination.height ||
      source.format != destination.format)
    return false;
  destination.pixels = source.pixels;
  ++destination.version;
  return true;
}

}  // namespace sw
