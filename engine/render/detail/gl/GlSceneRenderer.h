#pragma once
// The 3D pass: the sky, every enabled ShapeRenderer on an active object (instanced per
// mesh, frustum-culled), line renderers as camera-facing ribbons, particles, and world
// labels facing the camera. The view is Camera::main(), or a default view (logged once per
// scene) when the scene has no camera.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/detail/gl/GlApi.h"
#include "engine/render/detail/gl/GlProgram.h"
#include "engine/render/detail/gl/GlQuadBatch.h"
#include "engine/render/detail/gl/GlTextCache.h"
#include "engine/render/detail/gl/Mat4.h"
#include "engine/render/detail/gl/RenderView.h"
#include "engine/render/detail/gl/TextRasterizer.h"

namespace engine {
class Camera;
class Transform;
class World;
}  // namespace engine

namespace engine::gl {

class GlSceneRenderer {
 public:
  struct Stats {
    int shapes = 0;  // instances drawn (a capsule counts three)
    int culled = 0;  // instances outside the view
    int drawCalls = 0;
    // The 3D view as drawn this frame: its pixel size and multisampling (the quality level).
    int viewWidth = 0, viewHeight = 0, samples = 0;
  };

  GlSceneRenderer(GlQuadBatch& batch, GlTextCache& texts, TextRasterizer& rasterizer)
      : batch_(batch), texts_(texts), rasterizer_(rasterizer) {}
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool Init();
  void Draw(World& world, int width, int height);
  const Stats& stats() const { return stats_; }
  const RenderView& view() const { return view_; }

  // What a frame is lit and backed with, read from the scene's settings as they stand.
  struct Lighting {
    Color sky, ground;  // the background above and below the horizon
    Vector3 lightDir;   // the direction the sun shines in
    Color light;        // sun colour x intensity
    Color ambient;      // ambient colour x intensity
  };
  static Lighting SceneLighting(World& world, const Camera* camera);

  // The sky colour (skybox "_Tint", else "_SkyTint", else the camera's background) and
  // the colour below the horizon ("_GroundColor", else the sky colour); a skybox colour is
  // scaled by the skybox's "_Exposure" when it has one.
  static Color SkyColor(const Color* cameraBackground);
  static Color GroundColor(Color sky);

  static constexpr int kWorldTextPixels = 64;  // raster size of world labels

 private:
  enum Mesh { kBox, kSphere, kCylinder, kPlane, kMeshCount };
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float matrix[16];
    float color[4];
  };
  struct Transparent {
    Mesh mesh;
    float distance;
    Instance instance;
  };

  const Mat4& WorldMatrix(const Transform& t);
  void AddInstance(Mesh mesh, const Mat4& model, Color color);
  void DrawSky(Color sky, Color ground);
  void DrawInstances(Mesh mesh, const Instance* data, size_t count);
  void DrawLines(World& world);
  void DrawParticles(World& world);
  void DrawWorldTexts(World& world);
  // Binds where the 3D view is drawn for the quality level: the window itself at full
  // scale without multisampling, else an offscreen target; returns its size.
  void BeginTarget(int width, int height, int& viewWidth, int& viewHeight);
  // Copies an offscreen target to the window (scaling or resolving the samples).
  void EndTarget(int width, int height);
  void FreeTarget();

  GlQuadBatch& batch_;
  GlTextCache& texts_;
  TextRasterizer& rasterizer_;
  GlProgram lit_, sky_;
  GpuMesh meshes_[kMeshCount];
  GLuint instanceVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    bool used = false;  // drawn into this frame
  };
  Target target_;
  int maxSamples_ = 0;
  bool offscreenRefused_ = false;  // the driver refused a target once: the window from then on
  std::vector<Instance> opaque_[kMeshCount];
  std::vector<Transparent> transparent_;
  std::unordered_map<const Transform*, Mat4> worldMatrices_;
  RenderView view_;
  Stats stats_;
  std::string noCameraScene_;  // the scene the missing camera was logged for
  uint64_t noCameraLoads_ = 0;
};

}  // namespace engine::gl
