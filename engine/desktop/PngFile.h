#pragma once
// Screenshots as PNG files, through libpng: written 8-bit RGB and compressed; read back from
// any PNG libpng understands (palette, grey, alpha or 16-bit are converted to 8-bit RGB). A
// damaged or foreign file is refused without crashing.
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
  // Empty when the image is empty or its pixels do not match its size.
  static std::vector<uint8_t> Encode(const RgbImage& image);
  static std::optional<RgbImage> Decode(const std::vector<uint8_t>& bytes);
  // False (and an error) when the image is empty or the file cannot be written.
  static bool Write(const std::string& path, const RgbImage& image);
  static std::optional<RgbImage> Read(const std::string& path);
};

}  // namespace engine::desktop
