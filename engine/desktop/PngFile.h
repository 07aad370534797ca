#pragma once
// A minimal PNG writer and reader for screenshots: 8-bit RGB, no filtering, zlib data in
// stored (uncompressed) deflate blocks, so neither side needs a compressor. The reader
// accepts only that form (what Write makes) and refuses anything else without crashing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::desktop {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

class PngFile {
 public:
  static std::vector<uint8_t> Encode(const RgbImage& image);
  static std::optional<RgbImage> Decode(const std::vector<uint8_t>& bytes);
  // False (and an error) when the image is empty or the file cannot be written.
  static bool Write(const std::string& path, const RgbImage& image);
  static std::optional<RgbImage> Read(const std::string& path);

  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
  static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace engine::desktop
