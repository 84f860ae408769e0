#pragma once

#include <filesystem>

namespace sw {

// Writes the current framebuffer (width x height pixels, read before the
// buffers are swapped) to a PNG file, top row first and fully opaque.
bool SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace sw
