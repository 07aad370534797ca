#pragma once
// Unlit, textured, coloured triangles gathered on the CPU and drawn in as few calls as the
// texture changes allow: UI rectangles and texts, touch controls, line ribbons, particles
// and world labels. Texture 0 stands for plain white.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/detail/gl/GlApi.h"
#include "engine/render/detail/gl/GlProgram.h"
#include "engine/render/detail/gl/Mat4.h"

namespace engine::gl {

class GlQuadBatch {
 public:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };

  GlQuadBatch() = default;
  ~GlQuadBatch();
  GlQuadBatch(const GlQuadBatch&) = delete;
  GlQuadBatch& operator=(const GlQuadBatch&) = delete;

  bool Init();
  // Starts a run with this matrix (world to clip, or window pixels to clip).
  void Begin(const Mat4& matrix);
  void SetTexture(GLuint texture);  // flushes when it changes
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order around the quad; uv (0,0) at a, (1,1) at c.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uvMin = {0, 0},
            Vector2 uvMax = {1, 1});
  void Flush();
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace engine::gl
