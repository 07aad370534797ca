/*
 * Converts between RgbImage and PNG bytes through libpng's simplified png_image calls, and wraps
 * those in-memory conversions in whole-file access. Write encodes first and opens the file only if
 * bytes came out; Read loads the entire file and hands it to Decode. Failures come back as an
 * empty vector, nullopt or false.
 */
#include "engine/desktop/PngFile.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::desktop {
namespace {

constexpr int kMaxSide = 16384;  // refuse absurd sizes from a file

// The signs are checked before the casts, so a negative side cannot turn into a huge size_t. A 2 x
// 2 image must hold exactly 12 bytes.
bool Valid(const RgbImage& image) {
  return image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide &&
         image.rgb.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3;
}

png_image Header(const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  return png;
}

}  // namespace

std::vector<uint8_t> PngFile::Encode(const RgbImage& image) {
  if (!Valid(image)) return {};
  png_image png = Header(image);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return {};
  }
  std::vector<uint8_t> out(size);
  // Starts the second pass from a fresh header instead of the one libpng has already worked on.
  // size carries the measured length in and the written length out.
  png = Header(image);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return {};
  }
  out.resize(size);
  return out;
}

std::optional<RgbImage> PngFile::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  // Checked before the pixel buffer is sized, because the sides come from the file. From here on
  // png holds libpng's read state, so an early exit has to free it.
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Must precede PNG_IMAGE_SIZE, which computes the buffer size from the chosen format.
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  // A file with transparency is composed over black, as a screenshot has no alpha.
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool PngFile::Write(const std::string& path, const RgbImage& image) {
  const std::vector<uint8_t> bytes = Encode(image);
  if (bytes.empty()) {
    Log::Error("Screenshot: no image to write to " + path);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test below also catches late write errors, as well as a
  // failed open.
  out.close();
  if (!out) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

std::optional<RgbImage> PngFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes);
}

}  // namespace engine::desktop
