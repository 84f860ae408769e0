#pragma once

#include <filesystem>
#include <vector>

namespace sw {

// Writes the current framebuffer (width x height pixels, read before the
// buffers are swapped) to a PNG file, top row first and fully opaque.
bool SaveScreenshot(const std::filesystem::path& file, int width, int height);

// Writes RGBA pixels whose rows run bottom first, as GL reads them, to a PNG
// file, top row first and fully opaque.
bool SavePixels(const std::filesystem::path& file, int width, int height,
                const std::vector<unsigned char>& rgba);

}  // namespace sw
