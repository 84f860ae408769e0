/*
 * Copies the framebuffer into memory and writes it as a PNG: SaveScreenshot reads the pixels
 * through the current GL context and hands them to SavePixels, which turns the rows over and needs
 * no GL.
 */
#include "render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <vector>

#include "render/GL.h"

namespace sw {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
  // Rows must be packed tightly, as SavePixels steps by width * 4 bytes; an alignment of 8 would
  // pad a 3-pixel row from 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return SavePixels(file, width, height, pixels);
}

bool SavePixels(const std::filesystem::path& file, int width, int height,
                const std::vector<unsigned char>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<size_t>(height)) return false;
  // GL rows start at the bottom; PNG rows at the top.
  std::vector<unsigned char> flipped(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 reads source row 2.
    const unsigned char* src = &rgba[static_cast<size_t>(height - 1 - y) * row];
    unsigned char* dst = &flipped[static_cast<size_t>(y) * row];
    for (size_t i = 0; i < row; i += 4) {
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i + 2];
      dst[i + 3] = 255;
    }
  }
  return stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace sw
