#include "core/RenderTexture.h"

#include <algorithm>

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

bool CopyTexture(const RenderTextureRef& source, const RenderTextureRef& destination) {
  if (!source || !destination) return false;
  if (!CopyTexture(*source, *destination)) return false;
  if (source == destination) return true;
  // A whole copy replaces everything earlier copies wrote, so a destination
  // waits for one copy at most, in the place of its latest request.
  auto& pending = source->deviceCopies;
  std::erase_if(pending, [&](const std::weak_ptr<RenderTexture>& d) {
    const RenderTextureRef t = d.lock();
    return !t || t == destination;
  });
  pending.push_back(destination);
  return true;
}

}  // namespace sw
