/*
 * Compiles and links shader programs and remembers their uniform locations. Build makes the new
 * program completely before it replaces the one in id_, so a failed build keeps the old program
 * usable. Build, Use, Uniform and the destruction of a built program need the GL context to be
 * current.
 */
#include "engine/render/detail/gl/GlProgram.h"

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  const GlApi& g = Gl();
  GLuint shader = g.CreateShader(stage);
  // The null length array tells GL that the source ends at its terminating zero.
  g.ShaderSource(shader, 1, &source, nullptr);
  g.CompileShader(shader);
  GLint ok = 0;
  g.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // One byte is held back and the buffer starts zeroed, so the log is terminated even when it is
    // cut.
    g.GetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    Log::Error("OpenGL: shader of '" + name + "' does not compile: " + log);
    g.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) Gl().DeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      const std::vector<std::pair<GLuint, const char*>>& attributes) {
  const GlApi& g = Gl();
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so errors in both are logged in one go.
  if (!vs || !fs) {
    if (vs) g.DeleteShader(vs);
    if (fs) g.DeleteShader(fs);
    return false;
  }
  GLuint program = g.CreateProgram();
  g.AttachShader(program, vs);
  g.AttachShader(program, fs);
  // Attribute locations take effect only at link time, so they must be bound before LinkProgram.
  for (const auto& [location, attribute] : attributes) g.BindAttribLocation(program, location, attribute);
  g.LinkProgram(program);
  // GL keeps an attached shader until its program is deleted, so these calls only give up our own
  // handles.
  g.DeleteShader(vs);
  g.DeleteShader(fs);
  GLint ok = 0;
  g.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    g.GetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    Log::Error("OpenGL: program '" + name + "' does not link: " + log);
    g.DeleteProgram(program);
    return false;
  }
  if (id_) g.DeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program; the old ones could point at other uniforms in the new
  // one.
  uniforms_.clear();
  return true;
}

void GlProgram::Use() const { Gl().UseProgram(id_); }

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = Gl().GetUniformLocation(id_, name);
  // A -1 is stored as well, so an unused name is asked of the driver only once.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine::gl
