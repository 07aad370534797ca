#pragma once
// A linked GLSL 330 program with its uniform locations looked up once by name.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/detail/gl/GlApi.h"

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; the attributes get the given locations. False with the driver's log
  // as an error when a stage does not compile or the program does not link.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
             const std::vector<std::pair<GLuint, const char*>>& attributes);
  void Use() const;
  GLint Uniform(const char* name);  // -1 for a name the program does not use
  bool valid() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine::gl
