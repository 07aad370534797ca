/*
 * Collects coloured triangles in a CPU list and sends them to the GPU in one draw per run of equal
 * texture. Init comes first; then Begin sets the matrix, SetTexture and Quad or Triangle fill the
 * list, and a closing Flush draws what is left. Flush sets its own program, texture and vertex
 * array, but takes blending, depth and culling as the caller left them.
 */
#include "engine/render/detail/gl/GlQuadBatch.h"

#include <cstddef>

namespace engine::gl {
namespace {

const char* kVertex = R"(#version 330 core
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

GlQuadBatch::~GlQuadBatch() {
  const GlApi& g = Gl();
  if (vbo_) g.DeleteBuffers(1, &vbo_);
  if (vao_) g.DeleteVertexArrays(1, &vao_);
  if (white_) g.DeleteTextures(1, &white_);
}

bool GlQuadBatch::Init() {
  if (!program_.Build("unlit", kVertex, kFragment, {{0, "aPos"}, {1, "aUv"}, {2, "aColor"}})) return false;
  const GlApi& g = Gl();
  g.GenVertexArrays(1, &vao_);
  g.GenBuffers(1, &vbo_);
  g.BindVertexArray(vao_);
  g.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The locations 0, 1 and 2 below match the names given to Build, and the offsets follow Vertex.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  g.EnableVertexAttribArray(0);
  g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  g.EnableVertexAttribArray(1);
  g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  g.EnableVertexAttribArray(2);
  g.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  g.BindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  g.GenTextures(1, &white_);
  g.BindTexture(GL_TEXTURE_2D, white_);
  g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and this texture has a single level.
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void GlQuadBatch::Begin(const Mat4& matrix) {
  // Queued vertices belong to the previous matrix, so they must go out before uMatrix changes.
  Flush();
  program_.Use();
  Gl().UniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, matrix.m.data());
  // Unit 0 is the one Flush binds the texture to.
  Gl().Uniform1i(program_.Uniform("uTexture"), 0);
  texture_ = 0;
}

void GlQuadBatch::SetTexture(GLuint texture) {
  if (texture == texture_) return;
  // The queued triangles were meant for the old texture.
  Flush();
  texture_ = texture;
}

void GlQuadBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void GlQuadBatch::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color k, Vector2 uvMin, Vector2 uvMax) {
  const Vertex va{a.x, a.y, a.z, uvMin.x, uvMin.y, k.r, k.g, k.b, k.a};
  const Vertex vb{b.x, b.y, b.z, uvMax.x, uvMin.y, k.r, k.g, k.b, k.a};
  const Vertex vc{c.x, c.y, c.z, uvMax.x, uvMax.y, k.r, k.g, k.b, k.a};
  const Vertex vd{d.x, d.y, d.z, uvMin.x, uvMax.y, k.r, k.g, k.b, k.a};
  // The quad is split along the diagonal from a to c, giving six vertices.
  Triangle(va, vb, vc);
  Triangle(va, vc, vd);
}

void GlQuadBatch::Flush() {
  if (vertices_.empty()) return;
  const GlApi& g = Gl();
  program_.Use();
  g.ActiveTexture(GL_TEXTURE0);
  // White multiplies to 1 in the shader, so untextured quads show their plain vertex colour.
  g.BindTexture(GL_TEXTURE_2D, texture_ ? texture_ : white_);
  g.BindVertexArray(vao_);
  g.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  g.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  g.BindVertexArray(0);
  vertices_.clear();
  ++drawCalls_;
}

}  // namespace engine::gl
