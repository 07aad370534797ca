/*
 * Checks PNG encoding and decoding in memory and on disk, mostly by comparing decoded pixels with
 * the ones encoded. Images are tightly packed RGB bytes, three to a pixel, rows from y = 0.
 * Refusals are part of the contract: Encode gives an empty buffer, Decode and Read give no image,
 * and Write returns false.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/desktop/PngFile.h"

namespace engine::desktop {
namespace {

// The three channels differ (x, y, x ^ y), so swapped channels or mixed-up rows show in a
// comparison. Values wrap at 256: in the 300-wide image, x = 256 stores 0 again.
RgbImage Gradient(int w, int h) {
  RgbImage img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgb.insert(img.rgb.end(),
                     {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});
  return img;
}

TEST(PngFile, RoundTripsSmallAndLargeImages) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 200}}) {
    const RgbImage img = Gradient(w, h);
    const auto back = PngFile::Decode(PngFile::Encode(img));
    ASSERT_TRUE(back) << w << "x" << h;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgb, img.rgb);
  }
}

// A screenshot is mostly flat colour: a compressed file is a small part of its pixels.
TEST(PngFile, WritesCompressedFiles) {
  RgbImage img{1280, 720, std::vector<uint8_t>(1280u * 720u * 3u, 0)};
  // A row is 1280 x 3 = 3840 bytes, so i / 3840 is the row number; blue runs from 200 to 239 and
  // repeats every 40 rows.
  for (size_t i = 0; i < img.rgb.size(); i += 3) img.rgb[i + 2] = static_cast<uint8_t>(200 + (i / 3840) % 40);
  const auto bytes = PngFile::Encode(img);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LT(bytes.size(), img.rgb.size() / 50);
  EXPECT_EQ(PngFile::Decode(bytes)->rgb, img.rgb);
  // A 4x4 image needs 48 bytes, so one holding 5 is refused instead of being read past its end.
  EXPECT_TRUE(PngFile::Encode(RgbImage{4, 4, std::vector<uint8_t>(5, 0)}).empty());
}

// Files made elsewhere: grey with alpha, written by libpng itself, read back as RGB.
TEST(PngFile, ReadsOtherPngKinds) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = 3;
  png.height = 2;
  png.format = PNG_FORMAT_GA;
  const uint8_t ga[] = {0, 255, 128, 255, 255, 255, 10, 0, 200, 255, 60, 255};
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes into a buffer
  // of that size.
  ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, ga, 0, nullptr));
  std::vector<uint8_t> bytes(size);
  ASSERT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, ga, 0, nullptr));
  const auto img = PngFile::Decode(bytes);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  ASSERT_EQ(img->rgb.size(), 18u);
  EXPECT_EQ(img->rgb[3], 128);  // second pixel grey 128, opaque
  EXPECT_EQ(img->rgb[5], 128);
  // Index 9 is pixel 3, the first of the second row: grey 10 with alpha 0.
  EXPECT_EQ(img->rgb[9], 0);  // fully transparent: over black
  EXPECT_EQ(img->rgb[12], 200);
}

TEST(PngFile, DamagedFilesAreRefusedWithoutCrashing) {
  const std::vector<uint8_t> good = PngFile::Encode(Gradient(40, 30));
  for (size_t n = 0; n < good.size(); n += 97) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_FALSE(PngFile::Decode(cut)) << "cut at " << n;
  }
  // Byte 3 lies in the 8-byte signature and byte 20 in the header's height field; the XOR is
  // non-zero, so the chosen byte really changes.
  for (size_t at : {size_t{3}, size_t{20}, size_t{40}, good.size() / 2, good.size() - 20}) {
    std::vector<uint8_t> bad = good;
    bad[at] ^= 0x5a;
    EXPECT_FALSE(PngFile::Decode(bad)) << "byte " << at;
  }
  EXPECT_FALSE(PngFile::Decode(std::vector<uint8_t>(1000, 0x89)));
}

TEST(PngFile, WriteAndReadAFile) {
  const auto path =
      std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()) + ".png");
  const RgbImage img = Gradient(16, 9);
  ASSERT_TRUE(PngFile::Write(path.string(), img));
  const auto back = PngFile::Read(path.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgb, img.rgb);
  std::filesystem::remove(path);

  ScopedLogCapture cap;
  EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", img));
  EXPECT_TRUE(cap->Contains("Screenshot: cannot write /nonexistent-dir/x.png"));
  // This path was writable above, so the refusal comes from the empty image.
  EXPECT_FALSE(PngFile::Write(path.string(), RgbImage{}));
  EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace engine::desktop
