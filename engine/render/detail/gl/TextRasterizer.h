#pragma once
// Turns text into white RGBA pixels with SDL2_ttf (the colour is applied when drawing).
// Fonts: assets/fonts/<name>.ttf for a named font, else assets/fonts/default.ttf, else the
// system's DejaVu Sans Bold. Without any font file texts are not drawn (one warning).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::gl {

enum class TextAlign { Left, Center, Right };

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
};

class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Wraps at wrapWidth pixels (0: only at line breaks); lines aligned within the block.
  // Empty text or no font gives an empty image.
  TextImage Render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                   const std::string& font = "");
  // Distance between two lines at that size (0 without a font).
  int LineHeight(int pixelSize, const std::string& font = "");

  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 300;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
