/*
 * Draws one frame of the 3D view. Draw resets the per-frame state, picks camera and light, lets
 * BeginTarget choose the window or an offscreen buffer, and gathers the shapes through AddInstance
 * into opaque lists and one transparent list. The drawing order is sky, opaque shapes, lines,
 * transparent shapes, particles, labels; EndTarget then copies an offscreen view to the window.
 * Init must have succeeded before Draw. view_, stats_ and the cached world matrices belong to the
 * current frame, while target_ is kept between frames.
 */
#include "engine/render/detail/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/detail/QualityProfile.h"
#include "engine/render/detail/gl/GlUiRenderer.h"
#include "engine/render/detail/gl/MeshBuilder.h"
#include "engine/ui/WorldText.h"

namespace engine::gl {
namespace {

// aM0 to aM3 are the columns of the model matrix; like aColor they advance once per instance, not
// per vertex. The names must match those Init binds to locations 0 to 6. For a scale of (2,1,1)
// the local normal (1,1,0) is first divided to (0.25,1,0) and then scaled to (0.5,1,0), which
// stays perpendicular to the stretched surface; the fragment shader restores its length.
const char* kLitVertex = R"(#version 330 core
in vec3 aPos;
in vec3 aNormal;
in vec4 aM0;
in vec4 aM1;
in vec4 aM2;
in vec4 aM3;
in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  mat3 r = mat3(m);
  // Normals of a scaled shape: divide by the squared axis scales (the inverse transpose of TRS).
  vec3 s2 = max(vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2])), vec3(1e-8));
  vNormal = r * (aNormal / s2);
  vColor = aColor;
  vWorld = w.xyz;
  gl_Position = uViewProj * w;
}
)";

// Light adds up past 1 under a strong sun and a white ambient, so the lit colour goes through
// a tone map: below the knee it is kept as it is, above it the brightest channel rolls off
// towards 1 and the others are scaled with it, so a bright face keeps its hue instead of
// clipping to white. The ambient comes more from above than from the sides and below, which
// keeps the shape of things in the shade.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uCameraPos;
uniform vec4 uFog;
out vec4 oColor;
const float kAmbientShare = 0.8;
const float kSunShare = 0.8;
const float kKnee = 0.6;
vec3 ToneMap(vec3 c) {
  float m = max(c.r, max(c.g, c.b));
  if (m <= kKnee) return c;
  float rolled = kKnee + (1.0 - kKnee) * (1.0 - exp(-(m - kKnee) / (1.0 - kKnee)));
  return c * (rolled / m);
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float skyward = 0.75 + 0.25 * n.y;
  vec3 light = uAmbient * (kAmbientShare * skyward) + uLightColor * (kSunShare * diffuse);
  vec3 c = ToneMap(vColor.rgb * light);
  float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  oColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)";

// The corners are already in clip space. vNdc passes them on, so each pixel knows its place in the
// view from -1 to 1.
const char* kSkyVertex = R"(#version 330 core
in vec2 aPos;
out vec2 vNdc;
void main() {
  vNdc = aPos;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// Rebuilds the view ray through the pixel: at the centre it is uForward, and at vNdc.x = 1 it
// leans right by the tangent of half the horizontal angle. Only the ray's height picks the colour:
// ground below -0.02, sky above 0.02, and an even mix at 0, which softens the horizon.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uTan;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec3 d = normalize(uForward + vNdc.x * uTan.x * uRight + vNdc.y * uTan.y * uUp);
  oColor = vec4(mix(uGround, uSky, smoothstep(-0.02, 0.02, d.y)), 1.0);
}
)";

// The view when a scene has no camera (the values of a new Camera).
constexpr Vector3 kDefaultCameraPosition{0, 18, -28};
constexpr float kDefaultFieldOfView = 60.f, kDefaultNear = 0.1f, kDefaultFar = 500.f;
constexpr Color kDefaultBackground{0.45f, 0.7f, 0.95f, 1.f};
constexpr Vector3 kDefaultLightEuler{50, -30, 0};

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A skybox colour as drawn: scaled by the skybox's exposure, alpha kept.
Color Exposed(const Material& sky, Color c) {
  if (!sky.HasProperty("_Exposure")) return c;
  // A negative exposure counts as 0 and gives black.
  const float e = std::max(0.f, sky.GetFloat("_Exposure"));
  return {c.r * e, c.g * e, c.b * e, c.a};
}

// Labels under one parent form a stack; a label at the root stands alone.
const Transform* GroupOf(const WorldText& label) {
  const Transform* parent = label.transform().parent();
  return parent ? parent : &label.transform();
}

// Slot in the upper 32 bits, generation in the lower: slot 3, generation 2 gives
// 0x0000000300000002. An object that reuses a slot under a new generation therefore gets a new
// key.
uint64_t KeyOf(const Object& o) { return (static_cast<uint64_t>(o.slot()) << 32) | o.generation(); }

}  // namespace

// The first colour found wins: the skybox's "_Tint", its "_SkyTint", the camera's background, then
// the default. A skybox with neither property falls through to the background, which is not scaled
// by exposure.
Color GlSceneRenderer::SkyColor(const Color* cameraBackground) {
  if (MaterialRef sky = RenderSettings::skybox()) {
    if (sky->HasProperty("_Tint")) return Exposed(*sky, sky->GetColor("_Tint"));
    if (sky->HasProperty("_SkyTint")) return Exposed(*sky, sky->GetColor("_SkyTint"));
  }
  if (cameraBackground) return *cameraBackground;
  return kDefaultBackground;
}

Color GlSceneRenderer::GroundColor(Color sky) {
  if (MaterialRef m = RenderSettings::skybox(); m && m->HasProperty("_GroundColor"))
    return Exposed(*m, m->GetColor("_GroundColor"));
  // Returning the sky colour itself lets Draw see that the two are equal and skip the sky pass.
  return sky;
}

// Starts from a white default light, which stays when the scene has no enabled directional light.
// The first one found replaces it and later ones are ignored, as the shader handles a single
// light. Negative intensities count as 0, for the ambient light too.
GlSceneRenderer::Lighting GlSceneRenderer::SceneLighting(World& world, const Camera* camera) {
  Lighting l;
  l.sky = SkyColor(camera ? &camera->backgroundColor : nullptr);
  l.ground = GroundColor(l.sky);
  l.lightDir = Quaternion::Euler(kDefaultLightEuler) * Vector3::Forward();
  l.light = Color::White();
  for (Light* light : world.FindObjectsOfType<Light>()) {
    if (!light->enabled() || light->type != Light::Type::Directional) continue;
    l.lightDir = light->transform().forward();
    l.light = light->color * std::max(0.f, light->intensity);
    break;
  }
  l.ambient = RenderSettings::ambientLight() * std::max(0.f, RenderSettings::ambientIntensity());
  return l;
}

GlSceneRenderer::~GlSceneRenderer() {
  const GlApi& g = Gl();
  // The pointers are still null when GL was never loaded, and then there is nothing to free.
  if (!g.DeleteBuffers) return;
  for (GpuMesh& m : meshes_) {
    if (m.vbo) g.DeleteBuffers(1, &m.vbo);
    if (m.ibo) g.DeleteBuffers(1, &m.ibo);
    if (m.vao) g.DeleteVertexArrays(1, &m.vao);
  }
  if (instanceVbo_) g.DeleteBuffers(1, &instanceVbo_);
  if (skyVbo_) g.DeleteBuffers(1, &skyVbo_);
  if (skyVao_) g.DeleteVertexArrays(1, &skyVao_);
  FreeTarget();
}

void GlSceneRenderer::FreeTarget() {
  const GlApi& g = Gl();
  if (target_.fbo) g.DeleteFramebuffers(1, &target_.fbo);
  if (target_.color) g.DeleteRenderbuffers(1, &target_.color);
  if (target_.depth) g.DeleteRenderbuffers(1, &target_.depth);
  // Resetting the whole struct also clears the size, so the next offscreen frame builds a new
  // target, and the used flag, so EndTarget does nothing.
  target_ = {};
}

// Decides where the view is drawn, binds that framebuffer and reports its size in pixels through
// viewWidth and viewHeight. EndTarget has to follow with the same window size.
void GlSceneRenderer::BeginTarget(int width, int height, int& viewWidth, int& viewHeight) {
  const GlApi& g = Gl();
  QualityProfile q = QualityProfile::Current();
  q.samples = std::min(q.samples, maxSamples_);
  if (q.samples > 0) q.renderScale = 1.f;  // a multisampled view is resolved at the window's size
  // Rounded, and at least one pixel: a 1281 x 720 window at scale 0.5 gives 641 x 360, and a width
  // of 1 stays 1.
  viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * q.renderScale)));
  viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * q.renderScale)));
  // With no multisampling and no scaling the window itself will do, so the extra copy is saved.
  target_.used = !offscreenRefused_ && (q.samples > 0 || viewWidth != width || viewHeight != height);
  if (!target_.used) {
    viewWidth = width;
    viewHeight = height;
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // The buffers are rebuilt only when the size or sample count changes, for example when the
  // window is resized.
  if (target_.width != viewWidth || target_.height != viewHeight || target_.samples != q.samples) {
    FreeTarget();
    // FreeTarget has just cleared this flag; without setting it again EndTarget would not copy the
    // view to the window.
    target_.used = true;
    target_.width = viewWidth;
    target_.height = viewHeight;
    target_.samples = q.samples;
    g.GenFramebuffers(1, &target_.fbo);
    g.GenRenderbuffers(1, &target_.color);
    g.GenRenderbuffers(1, &target_.depth);
    g.BindRenderbuffer(GL_RENDERBUFFER, target_.color);
    g.RenderbufferStorageMultisample(GL_RENDERBUFFER, q.samples, GL_RGBA8, viewWidth, viewHeight);
    g.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    g.RenderbufferStorageMultisample(GL_RENDERBUFFER, q.samples, GL_DEPTH_COMPONENT24, viewWidth, viewHeight);
    g.BindRenderbuffer(GL_RENDERBUFFER, 0);
    g.BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Without an offscreen target the view is drawn straight into the window.
      Log::Warning("Renderer: no offscreen target of " + std::to_string(viewWidth) + "x" +
                   std::to_string(viewHeight) + " with " + std::to_string(q.samples) +
                   " samples; drawing at full resolution");
      g.BindFramebuffer(GL_FRAMEBUFFER, 0);
      FreeTarget();
      // Remembered for the renderer's lifetime, so the failed attempt and its warning do not come
      // back every frame.
      offscreenRefused_ = true;
      viewWidth = width;
      viewHeight = height;
      return;
    }
  }
  // Also needed when the buffers are reused, since EndTarget leaves the window bound.
  g.BindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  stats_.samples = q.samples;
}

void GlSceneRenderer::EndTarget(int width, int height) {
  const GlApi& g = Gl();
  if (!target_.used) return;
  g.BindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
  g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool scaled = target_.width != width || target_.height != height;
  // Only colour is copied. Linear filtering smooths an enlarged view; at equal size, the only case
  // with multisampling, pixels are copied one to one.
  g.BlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The interface is drawn over it at the window's resolution; its depth starts clear.
  g.Viewport(0, 0, width, height);
  // Clear leaves the depth buffer untouched while depth writes are off.
  g.DepthMask(GL_TRUE);
  g.Clear(GL_DEPTH_BUFFER_BIT);
}

bool GlSceneRenderer::Init() {
  if (!lit_.Build(
          "lit", kLitVertex, kLitFragment,
          {{0, "aPos"}, {1, "aNormal"}, {2, "aM0"}, {3, "aM1"}, {4, "aM2"}, {5, "aM3"}, {6, "aColor"}}))
    return false;
  if (!sky_.Build("sky", kSkyVertex, kSkyFragment, {{0, "aPos"}})) return false;
  const GlApi& g = Gl();
  // BeginTarget limits the profile's sample count to this.
  g.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  g.GenBuffers(1, &instanceVbo_);
  // The order must match the Mesh values, which index meshes_.
  const MeshData data[kMeshCount] = {MeshBuilder::Box(), MeshBuilder::Sphere(), MeshBuilder::Cylinder(),
                                     MeshBuilder::Plane()};
  for (int i = 0; i < kMeshCount; ++i) {
    GpuMesh& m = meshes_[i];
    g.GenVertexArrays(1, &m.vao);
    g.GenBuffers(1, &m.vbo);
    g.GenBuffers(1, &m.ibo);
    g.BindVertexArray(m.vao);
    g.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].vertices.size() * sizeof(MeshData::Vertex)),
                 data[i].vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
    g.EnableVertexAttribArray(1);
    g.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    // The index buffer binding is stored in the vertex array, so it has to be made while m.vao is
    // bound.
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].indices.size() * sizeof(uint32_t)),
                 data[i].indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data[i].indices.size());
    // VertexAttribPointer records the buffer bound at the time of the call. From here on the
    // attributes read from the shared instance buffer instead of the mesh's own vertices.
    g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto istride = static_cast<GLsizei>(sizeof(Instance));
    // A mat4 takes four attribute slots, one per column: c = 2 fills location 4 from 32 bytes into
    // the matrix. The divisor 1 moves on once per instance.
    for (GLuint c = 0; c < 4; ++c) {
      g.EnableVertexAttribArray(2 + c);
      g.VertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, istride,
                            reinterpret_cast<void*>(offsetof(Instance, matrix) + c * 4 * sizeof(float)));
      g.VertexAttribDivisor(2 + c, 1);
    }
    g.EnableVertexAttribArray(6);
    g.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    g.VertexAttribDivisor(6, 1);
    g.BindVertexArray(0);
  }
  // One triangle reaching past the view: its corners (-1,-1), (3,-1) and (-1,3) cover the whole
  // square from -1 to 1.
  const float tri[6] = {-1, -1, 3, -1, -1, 3};
  g.GenVertexArrays(1, &skyVao_);
  g.GenBuffers(1, &skyVbo_);
  g.BindVertexArray(skyVao_);
  g.BindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  g.BufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
  g.EnableVertexAttribArray(0);
  g.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  g.BindVertexArray(0);
  return true;
}

// Builds the matrix from the parent chain and keeps it, so siblings share the work for their
// ancestors. The cache is keyed by address and does not notice a moved transform, which is why
// Draw empties it first.
const Mat4& GlSceneRenderer::WorldMatrix(const Transform& t) {
  auto it = worldMatrices_.find(&t);
  if (it != worldMatrices_.end()) return it->second;
  Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  if (const Transform* parent = t.parent()) local = WorldMatrix(*parent) * local;
  return worldMatrices_.emplace(&t, local).first->second;
}

// Culls the shape or queues it for drawing; nothing reaches the GPU here. view_ must already be
// set for this frame.
void GlSceneRenderer::AddInstance(Mesh mesh, const Mat4& model, Color color) {
  const Vector3 center = model.Column(3);
  // The columns' lengths are the scales along the axes, so this is half the diagonal of the scaled
  // unit cube: scales 2, 2, 1 give 0.5 * sqrt(9) = 1.5. It encloses a mesh that fits a unit cube
  // around its origin.
  const float radius = 0.5f * std::sqrt(model.Column(0).SqrMagnitude() + model.Column(1).SqrMagnitude() +
                                        model.Column(2).SqrMagnitude());
  if (!view_.SphereVisible(center, radius)) {
    ++stats_.culled;
    return;
  }
  Instance inst;
  std::copy(model.m.begin(), model.m.end(), inst.matrix);
  inst.color[0] = color.r;
  inst.color[1] = color.g;
  inst.color[2] = color.b;
  inst.color[3] = color.a;
  // Nearly full alpha counts as opaque, which spares the shape the sorting. Transparent shapes are
  // sorted by the distance of their centre from the camera.
  if (color.a < 0.999f)
    transparent_.push_back({mesh, Vector3::Distance(center, view_.position()), inst});
  else
    opaque_[mesh].push_back(inst);
  ++stats_.shapes;
}

// Draws all the given instances of one mesh in a single call, with the program and state the
// caller has set. The instance buffer is refilled each time; the vertex arrays refer to it by name
// and so read the new data. The mesh's vertex array stays bound afterwards.
void GlSceneRenderer::DrawInstances(Mesh mesh, const Instance* data, size_t count) {
  if (count == 0) return;
  const GlApi& g = Gl();
  g.BindVertexArray(meshes_[mesh].vao);
  g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), data, GL_STREAM_DRAW);
  g.DrawElementsInstanced(GL_TRIANGLES, meshes_[mesh].indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats_.drawCalls;
}

void GlSceneRenderer::DrawSky(Color sky, Color ground) {
  const GlApi& g = Gl();
  sky_.Use();
  const Vector3 r = view_.right(), u = view_.up(), f = view_.forward();
  g.Uniform3f(sky_.Uniform("uRight"), r.x, r.y, r.z);
  g.Uniform3f(sky_.Uniform("uUp"), u.x, u.y, u.z);
  g.Uniform3f(sky_.Uniform("uForward"), f.x, f.y, f.z);
  g.Uniform3f(sky_.Uniform("uTan"), view_.tanHalfFovX(), view_.tanHalfFovY(), 0);
  g.Uniform3f(sky_.Uniform("uSky"), sky.r, sky.g, sky.b);
  g.Uniform3f(sky_.Uniform("uGround"), ground.r, ground.g, ground.b);
  g.BindVertexArray(skyVao_);
  g.DrawArrays(GL_TRIANGLES, 0, 3);
  g.BindVertexArray(0);
  ++stats_.drawCalls;
}

void GlSceneRenderer::Draw(World& world, int width, int height) {
  // Reset before the size test, so a window without area reports zero counts rather than those of
  // the last frame.
  stats_ = {};
  worldMatrices_.clear();
  for (auto& list : opaque_) list.clear();
  transparent_.clear();
  if (width <= 0 || height <= 0) return;
  const GlApi& g = Gl();

  // --- view ---
  Camera* camera = Camera::main();
  // Taken from the window, not from the possibly smaller target, because the view is stretched
  // back to the window's shape.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  if (camera) {
    const Transform& t = camera->transform();
    view_ = RenderView::Perspective(t.position(), t.rotation(), camera->fieldOfView, aspect, camera->nearClip,
                                    camera->farClip);
  } else {
    // Negating the position gives the direction to the world origin, so the default view looks at
    // it.
    view_ = RenderView::Perspective(kDefaultCameraPosition, Quaternion::LookRotation(-kDefaultCameraPosition),
                                    kDefaultFieldOfView, aspect, kDefaultNear, kDefaultFar);
  }
  const float farClip = camera ? camera->farClip : kDefaultFar;

  const Lighting lighting = SceneLighting(world, camera);
  const Color sky = lighting.sky, ground = lighting.ground;
  BeginTarget(width, height, stats_.viewWidth, stats_.viewHeight);
  g.Viewport(0, 0, stats_.viewWidth, stats_.viewHeight);
  // Depth writes must be on for the clear below to reach the depth buffer.
  g.DepthMask(GL_TRUE);
  g.ClearColor(sky.r, sky.g, sky.b, 1.f);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  g.Disable(GL_BLEND);
  // With the depth test off the sky writes no depth either, so everything drawn later covers it.
  g.Disable(GL_DEPTH_TEST);
  // When both colours are equal the clear has already painted the sky.
  if (!(ground == sky)) DrawSky(sky, ground);

  const Vector3 lightDir = lighting.lightDir;
  const Color lightColor = lighting.light, ambient = lighting.ambient;

  // --- shapes ---
  for (ShapeRenderer* s : world.FindObjectsOfType<ShapeRenderer>()) {
    if (!s->enabled()) continue;
    const Color color = s->EffectiveColor();
    if (color.a <= 0.f) continue;
    const Mat4& object = WorldMatrix(s->transform());
    const Quaternion none = Quaternion::Identity();
    switch (s->shape) {
      case PrimitiveShape::Box:
        AddInstance(kBox, object * Mat4::TRS(s->center, none, s->size), color);
        break;
      case PrimitiveShape::Sphere:
        AddInstance(kSphere, object * Mat4::TRS(s->center, none, s->size), color);
        break;
      case PrimitiveShape::Cylinder:
        AddInstance(kCylinder, object * Mat4::TRS(s->center, none, s->size), color);
        break;
      case PrimitiveShape::Plane:
        // A plane's size.y is ignored; with a 0 there the matrix would flatten the normal as well.
        AddInstance(kPlane, object * Mat4::TRS(s->center, none, {s->size.x, 1, s->size.z}), color);
        break;
      case PrimitiveShape::Capsule: {
        // A cylinder between two spheres: diameter from x/z, total height from y.
        const float diameter = std::max(std::abs(s->size.x), std::abs(s->size.z));
        // The height cannot be less than the diameter. Size (1,3,1) gives a body of 2 with spheres
        // 1 above and below the centre; size (1,0.5,1) gives no body and two spheres in the same
        // place.
        const float height = std::max(std::abs(s->size.y), diameter);
        const float body = height - diameter;
        if (body > 1e-4f)
          AddInstance(kCylinder, object * Mat4::TRS(s->center, none, {diameter, body, diameter}), color);
        for (float sign : {1.f, -1.f})
          AddInstance(kSphere,
                      object * Mat4::TRS(s->center + Vector3(0, sign * body * 0.5f, 0), none,
                                         {diameter, diameter, diameter}),
                      color);
        break;
      }
    }
  }

  // A scene with shapes but no camera is a content fault worth one line per scene load.
  if (!camera && stats_.shapes + stats_.culled > 0 &&
      (noCameraScene_ != world.activeSceneName() || noCameraLoads_ != world.sceneLoadCount())) {
    // The load count is kept beside the name, so loading the same scene again warns again.
    noCameraScene_ = world.activeSceneName();
    noCameraLoads_ = world.sceneLoadCount();
    Log::Warning("Renderer: scene '" + noCameraScene_ + "' has no camera; drawing from a default view");
  }

  lit_.Use();
  g.UniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, view_.viewProjection().m.data());
  g.Uniform3f(lit_.Uniform("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
  g.Uniform3f(lit_.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
  g.Uniform3f(lit_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
  g.Uniform3f(lit_.Uniform("uFogColor"), sky.r, sky.g, sky.b);
  const Vector3 eye = view_.position();
  g.Uniform3f(lit_.Uniform("uCameraPos"), eye.x, eye.y, eye.z);
  const SceneRenderSettings& settings = RenderSettings::current();
  // The fractions become distances: with a far clip of 500, 0.6 and 1 put the fog between 300 and
  // 500, and a point at 400 is half fog.
  if (settings.fog)
    g.Uniform4f(lit_.Uniform("uFog"), farClip * settings.fogStart, farClip * settings.fogEnd, 0, 0);
  else
    g.Uniform4f(lit_.Uniform("uFog"), 1e30f, 1e30f, 0, 0);  // never reached
  g.Enable(GL_DEPTH_TEST);
  g.DepthFunc(GL_LEQUAL);
  g.Enable(GL_CULL_FACE);
  g.CullFace(GL_BACK);
  g.FrontFace(GL_CW);  // see RenderView: outward faces arrive clockwise
  for (int m = 0; m < kMeshCount; ++m)
    DrawInstances(static_cast<Mesh>(m), opaque_[m].data(), opaque_[m].size());

  // --- blended: lines, transparent shapes, particles, labels ---
  g.Enable(GL_BLEND);
  g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they do not
  // cut holes into what is blended after them.
  g.DepthMask(GL_FALSE);
  // Ribbons and camera-facing quads are drawn whichever way their corners wind.
  g.Disable(GL_CULL_FACE);
  batch_.ResetStats();
  DrawLines(world);

  if (!transparent_.empty()) {
    // Blending needs the farthest first. The stable sort keeps shapes at equal distance in the
    // order they were gathered.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    // DrawLines may have switched to the batch's program; the lit program has kept its uniforms
    // from above.
    lit_.Use();
    // Without culling, the far side of each see-through shape would be blended in too.
    g.Enable(GL_CULL_FACE);
    std::vector<Instance> run;
    // Neighbours with the same mesh share a draw, but the order is never changed for it: box, box,
    // sphere, box takes three draws.
    for (size_t i = 0; i < transparent_.size(); ++i) {
      run.push_back(transparent_[i].instance);
      if (i + 1 == transparent_.size() || transparent_[i + 1].mesh != transparent_[i].mesh) {
        DrawInstances(transparent_[i].mesh, run.data(), run.size());
        run.clear();
      }
    }
    g.Disable(GL_CULL_FACE);
  }

  DrawParticles(world);
  DrawWorldTexts(world);
  // The batch draws above relied on depth writes being off; they are restored for whatever is
  // drawn next.
  g.DepthMask(GL_TRUE);
  g.BindVertexArray(0);
  g.Disable(GL_DEPTH_TEST);
  EndTarget(width, height);
  stats_.drawCalls += batch_.drawCalls();
}

// Turns each line into a ribbon that faces the camera, with one quad per segment. Lines with fewer
// than two points, no width or no alpha are skipped.
void GlSceneRenderer::DrawLines(World& world) {
  batch_.Begin(view_.viewProjection());
  batch_.SetTexture(0);
  for (LineRenderer* line : world.FindObjectsOfType<LineRenderer>()) {
    if (!line->enabled()) continue;
    const std::vector<Vector3>& p = line->positions();
    if (p.size() < 2) continue;
    const Color color = line->material ? Mul(line->color, line->material->color) : line->color;
    const float half = std::abs(line->widthMultiplier) * 0.5f;
    if (half <= 0.f || color.a <= 0.f) continue;
    std::vector<Vector3> side(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
      // The direction at a point runs from its previous to its next neighbour; the clamped indices
      // make the end points use their only segment.
      const Vector3 tangent = (p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1]).Normalized();
      // Perpendicular to both the line and the direction to the eye, so the ribbon shows its full
      // width.
      Vector3 s = Vector3::Cross(tangent, (view_.position() - p[i]).Normalized()).Normalized();
      // The cross product vanishes when the line points straight at the eye or its points
      // coincide.
      if (s == Vector3::Zero()) s = view_.right();
      side[i] = s * half;
    }
    // Neighbouring quads use the same side vector at their common point, so the ribbon has no gaps
    // at bends.
    for (size_t i = 0; i + 1 < p.size(); ++i)
      batch_.Quad(p[i] - side[i], p[i + 1] - side[i + 1], p[i + 1] + side[i + 1], p[i] + side[i], color);
  }
  batch_.Flush();
}

void GlSceneRenderer::DrawParticles(World& world) {
  batch_.Begin(view_.viewProjection());
  batch_.SetTexture(0);
  const Vector3 r = view_.right(), u = view_.up();
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
    if (!ps->enabled()) continue;
    // Read at draw time, so a change of startSize also resizes particles already alive.
    const float h = std::max(0.f, ps->startSize) * 0.5f;
    for (const ParticleSystem::Particle& p : ps->particles()) {
      // The corners lie about 1.41 h from the centre, so 1.5 h encloses the square.
      if (!view_.SphereVisible(p.position, h * 1.5f)) continue;
      const Vector3 a = p.position - r * h - u * h, b = p.position + r * h - u * h,
                    c = p.position + r * h + u * h, d = p.position - r * h + u * h;
      batch_.Quad(a, b, c, d, ps->ColorOf(p));
    }
  }
  batch_.Flush();
}

// Draws labels as textured quads facing the camera. A first pass finds the lowest label of each
// group, and a second scales the whole group about that label.
void GlSceneRenderer::DrawWorldTexts(World& world) {
  batch_.Begin(view_.viewProjection());
  const Vector3 r = view_.right(), u = view_.up();
  const int lineHeight = rasterizer_.LineHeight(kWorldTextPixels);
  if (lineHeight <= 0) return;
  // The labels of one object (a name over a price over an earning) grow together from the
  // lowest of them, so their lines keep apart at any size.
  std::vector<WorldText*> labels;
  std::unordered_map<const Transform*, WorldText*> lowest;
  for (WorldText* label : world.FindObjectsOfType<WorldText>()) {
    // Filtered here, a disabled or empty label cannot become the pivot of its group.
    if (!label->enabled() || label->text().empty()) continue;
    labels.push_back(label);
    WorldText*& low = lowest[GroupOf(*label)];
    if (!low || label->transform().position().y < low->transform().position().y) low = label;
  }
  for (WorldText* label : labels) {
    // Always found, since the first pass made an entry for the group of every label it kept.
    const WorldText& stack = *lowest[GroupOf(*label)];
    const Vector3 pivot = stack.transform().position();
    const float stackLine = std::max(0.f, stack.characterSize) * std::abs(stack.transform().lossyScale().y);
    // The factor comes from the lowest label's line height and its depth along the view direction,
    // so all labels of a group get the same one.
    const float grow = stack.ScreenScale(stackLine, Vector3::Dot(pivot - view_.position(), view_.forward()),
                                         view_.tanHalfFovY());
    // Gaps grow with the text: with a pivot at height 2 and a factor of 2, a label at 2.5 moves to
    // 3.
    const Vector3 pos = pivot + (label->transform().position() - pivot) * grow;
    const float scale = std::abs(label->transform().lossyScale().y) * grow;
    // World size of one texture pixel: character size 0.5, scale 2 and a line height of 50 pixels
    // give 0.02, so a texture 200 pixels wide spans 4 units.
    const float perPixel = std::max(0.f, label->characterSize) * scale / static_cast<float>(lineHeight);
    if (perPixel <= 0.f) continue;
    GlTextCache::Request req;
    req.key = KeyOf(*label);
    req.version = label->version();
    req.text = &label->text();
    req.pixelSize = kWorldTextPixels;
    req.align = GlUiRenderer::HorizontalOf(label->anchor);
    // Cull before rasterising: a label is a few lines tall at most.
    if (!view_.SphereVisible(pos, perPixel * kWorldTextPixels * 8)) continue;
    const GlTextCache::Texture* t = texts_.Get(req);
    if (!t) continue;
    const float w = static_cast<float>(t->width) * perPixel, h = static_cast<float>(t->height) * perPixel;
    // The block's lower-left corner relative to the object, by the anchor.
    float x0 = -w * 0.5f, y0 = -h * 0.5f;
    switch (req.align) {
      case TextAlign::Left:
        x0 = 0;
        break;
      case TextAlign::Right:
        x0 = -w;
        break;
      case TextAlign::Center:
        break;
    }
    switch (label->anchor) {
      case TextAnchor::UpperLeft:
      case TextAnchor::UpperCenter:
      case TextAnchor::UpperRight:
        y0 = -h;
        break;
      case TextAnchor::LowerLeft:
      case TextAnchor::LowerCenter:
      case TextAnchor::LowerRight:
        y0 = 0;
        break;
      default:
        break;
    }
    const Vector3 base = pos + r * x0 + u * y0;
    // Each change of texture flushes the batch, so labels with different textures take separate
    // draws.
    batch_.SetTexture(t->id);
    // The v coordinates are swapped: the quad starts at its lower-left corner, while the texture's
    // first row belongs at the top of the text.
    batch_.Quad(base, base + r * w, base + r * w + u * h, base + u * h, label->color, {0, 1}, {1, 0});
  }
  batch_.Flush();
}

}  // namespace engine::gl
