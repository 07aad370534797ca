#include "engine/render/detail/gl/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine::gl {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

struct TextRasterizer::Impl {
  bool ttfReady = false;
  std::map<std::string, std::string> pathOf;  // font name -> file ("" when none)
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::set<std::string> warned;

  ~Impl() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }

  const std::string& PathFor(const std::string& name) {
    auto it = pathOf.find(name);
    if (it != pathOf.end()) return it->second;
    std::vector<std::string> candidates;
    const std::string root = Resources::Root();
    if (!name.empty()) candidates.push_back(root + "/fonts/" + name + ".ttf");
    candidates.push_back(root + "/fonts/default.ttf");
    for (const char* f : kSystemFonts) candidates.emplace_back(f);
    std::string found;
    std::error_code ec;
    for (const std::string& c : candidates)
      if (std::filesystem::is_regular_file(c, ec)) {
        found = c;
        break;
      }
    if (found.empty()) Log::Warning("Text: no font file for '" + name + "'; texts are not drawn");
    return pathOf.emplace(name, found).first->second;
  }

  TTF_Font* Font(const std::string& name, int size) {
    if (!ttfReady) return nullptr;
    size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(name, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& path = PathFor(name);
    if (!path.empty()) {
      font = TTF_OpenFont(path.c_str(), size);
      if (!font && warned.insert(path).second)
        Log::Warning("Text: cannot open font " + path + ": " + TTF_GetError());
    }
    fonts.emplace(key, font);
    return font;
  }
};

TextRasterizer::TextRasterizer() : impl_(std::make_unique<Impl>()) {
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) Log::Warning(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() = default;

int TextRasterizer::LineHeight(int pixelSize, const std::string& font) {
  TTF_Font* f = impl_->Font(font, pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

TextImage TextRasterizer::Render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                                 const std::string& font) {
  TextImage out;
  TTF_Font* f = impl_->Font(font, pixelSize);
  if (!f || text.empty()) return out;
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!raw) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(out.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine::gl
