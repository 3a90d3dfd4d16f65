/*
 * Encodes raw 8-bit pixel data as PNG or JPEG bytes in memory through stb's callback writers,
 * which hand each encoded chunk to AppendToBytes.
 */
#include "tests/ImageFixtures.h"

#include <stb/stb_image_write.h>

namespace ImageFixtures {

namespace {

void AppendToBytes(void* context, void* data, int size) {
  const BYTE* p = static_cast<const BYTE*>(data);
  static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), p, p + size);
}

}  // namespace

Bytes Png(int width, int height, int channels, const Bytes& pixels) {
  Bytes b;
  // Rows are packed with no padding: the stride is width times channels.
  stbi_write_png_to_func(AppendToBytes, &b, width, height, channels, pixels.data(), width * channels);
  return b;
}

Bytes Jpg(int width, int height, int channels, const Bytes& pixels) {
  Bytes b;
  // JPEG at quality 100 is still lossy.
  stbi_write_jpg_to_func(AppendToBytes, &b, width, height, channels, pixels.data(), 100);
  return b;
}

}  // namespace ImageFixtures
