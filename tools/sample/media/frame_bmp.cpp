/*
 * Unpacks each 0x00RRGGBB pixel into an RGB image, encodes it with EncodeBmp24 and writes the
 * bytes to path as one binary stream.
 */
#include "tools/sample/media/frame_bmp.h"

#include <fstream>

#include "tools/sample/media/bmp_writer.h"

bool WriteFrameBmp(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
  // Both sizes are cast to size_t before multiplying, so a large width times height cannot
  // overflow int32_t in this check.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  cRgbImage image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // Shifts and uint8_t truncation pick the channels: 0x00336699 gives red 0x33, green 0x66,
      // blue 0x99.
      image.Set(x, y, {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
  }
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
