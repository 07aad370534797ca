#pragma once
// GL textures of rendered texts, one per text owner (a UI text, a world label, a control
// label). An entry is rendered again only when the owner's version, the pixel size, the
// wrap width, the alignment or the font changes; entries unused for a few seconds of frames
// are freed.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/detail/gl/GlApi.h"
#include "engine/render/detail/gl/TextRasterizer.h"

namespace engine::gl {

class GlTextCache {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
  };
  struct Request {
    uint64_t key = 0;      // stable per owner
    uint64_t version = 0;  // bumps when the owner's text changes
    const std::string* text = nullptr;
    int pixelSize = 16;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Center;
    std::string font;
  };

  explicit GlTextCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  // Null for empty text or when nothing could be rendered.
  const Texture* Get(const Request& request);
  void EndFrame();
  size_t size() const { return entries_.size(); }
  uint64_t renders() const { return renders_; }

  static constexpr uint64_t kEvictAfterFrames = 300;

 private:
  struct Entry {
    Texture texture;
    uint64_t version = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Center;
    std::string font;
    uint64_t lastUsed = 0;
    bool empty = false;
  };
  TextRasterizer& rasterizer_;
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
};

}  // namespace engine::gl
