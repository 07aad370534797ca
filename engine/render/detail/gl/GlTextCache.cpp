/*
 * Serves GL textures for texts by key, calling the rasterizer only when the stored entry no longer
 * matches the request. Get stamps the entry with the current frame number; EndFrame advances that
 * number and frees entries whose stamp is too old, so it belongs at the end of each frame.
 */
#include "engine/render/detail/gl/GlTextCache.h"

namespace engine::gl {

GlTextCache::~GlTextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture.id) Gl().DeleteTextures(1, &e.texture.id);
}

const GlTextCache::Texture* GlTextCache::Get(const Request& r) {
  if (!r.text || r.text->empty()) return nullptr;
  Entry& e = entries_[r.key];
  e.lastUsed = frame_;
  // A text that rendered to nothing has no texture id, so the empty flag is what keeps it from
  // being rendered again on each call.
  const bool fresh = (e.texture.id || e.empty) && e.version == r.version && e.pixelSize == r.pixelSize &&
                     e.wrapWidth == r.wrapWidth && e.align == r.align && e.font == r.font;
  if (!fresh) {
    const GlApi& g = Gl();
    const TextImage image = rasterizer_.Render(*r.text, r.pixelSize, r.wrapWidth, r.align, r.font);
    ++renders_;
    e.version = r.version;
    e.pixelSize = r.pixelSize;
    e.wrapWidth = r.wrapWidth;
    e.align = r.align;
    e.font = r.font;
    e.empty = image.width == 0 || image.height == 0;
    if (e.empty) {
      if (e.texture.id) g.DeleteTextures(1, &e.texture.id);
      e.texture = {};
      return nullptr;
    }
    if (!e.texture.id) g.GenTextures(1, &e.texture.id);
    g.BindTexture(GL_TEXTURE_2D, e.texture.id);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.texture.width = image.width;
    e.texture.height = image.height;
  }
  // The pointer leads into the map entry: adding other keys leaves it valid, but eviction in
  // EndFrame ends it.
  return e.empty ? nullptr : &e.texture;
}

void GlTextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives until the counter reaches 311.
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      if (it->second.texture.id) Gl().DeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
