/*
 * Fills the process-wide table of OpenGL functions that Gl() hands out.
 */
#include "engine/render/detail/gl/GlApi.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
GlApi& Table() {
  static GlApi api;
  return api;
}
}  // namespace

bool LoadGl(GlLoader loader) {
  // Loaded into a local copy first, so a missing entry point leaves the shared table as it was
  // instead of half replaced.
  GlApi api;
#define BRAINROT_GL_LOAD(type, member, symbol)                       \
  api.member = reinterpret_cast<type>(loader(#symbol));              \
  if (!api.member) {                                                 \
    Log::Error(std::string("OpenGL: the driver has no ") + #symbol); \
    return false;                                                    \
  }
  BRAINROT_GL_FUNCTIONS(BRAINROT_GL_LOAD)
#undef BRAINROT_GL_LOAD
  Table() = api;
  return true;
}

const GlApi& Gl() { return Table(); }

}  // namespace engine::gl
