#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/desktop/PngFile.h"

namespace engine::desktop {
namespace {

RgbImage Gradient(int w, int h) {
  RgbImage img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgb.insert(img.rgb.end(),
                     {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)});
  return img;
}

TEST(PngFile, ChecksumsMatchTheKnownValues) {
  const std::string s = "123456789";
  EXPECT_EQ(PngFile::Crc32(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0xCBF43926u);
  const std::string w = "Wikipedia";
  EXPECT_EQ(PngFile::Adler32(reinterpret_cast<const uint8_t*>(w.data()), w.size()), 0x11E60398u);
}

TEST(PngFile, RoundTripsSmallAndMultiBlockImages) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{300, 200}}) {
    const RgbImage img = Gradient(w, h);
    const auto back = PngFile::Decode(PngFile::Encode(img));
    ASSERT_TRUE(back) << w << "x" << h;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgb, img.rgb);
  }
}

TEST(PngFile, DamagedFilesAreRefusedWithoutCrashing) {
  const std::vector<uint8_t> good = PngFile::Encode(Gradient(40, 30));
  for (size_t n = 0; n < good.size(); n += 97) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_FALSE(PngFile::Decode(cut)) << "cut at " << n;
  }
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
  EXPECT_FALSE(PngFile::Write(path.string(), RgbImage{}));
  EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace engine::desktop
