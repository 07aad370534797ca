#pragma once
// The render phase of the desktop build, last in each frame: the 3D view, then the touch
// controls, then the canvases over them. The loop swaps the window afterwards.
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/desktop/detail/DesktopInput.h"
#include "engine/desktop/detail/DesktopWindow.h"
#include "engine/desktop/detail/UiLayout.h"
#include "engine/render/detail/gl/GlQuadBatch.h"
#include "engine/render/detail/gl/GlSceneRenderer.h"
#include "engine/render/detail/gl/GlTextCache.h"
#include "engine/render/detail/gl/GlUiRenderer.h"
#include "engine/render/detail/gl/TextRasterizer.h"

namespace engine::desktop {

class DesktopRenderSystem final : public WorldSystem {
 public:
  DesktopRenderSystem(DesktopWindowRef window, std::shared_ptr<DesktopInput> input);
  bool Init();  // shaders and meshes; false (logged) when the driver refuses them
  void OnRender(World& world) override;

  // When on, each frame waits for the GPU so the draw time includes the rasterising.
  void SetFinishEachFrame(bool on) { finish_ = on; }
  double lastDrawMs() const { return lastDrawMs_; }
  const gl::GlSceneRenderer& scene() const { return scene_; }

 private:
  DesktopWindowRef window_;
  std::shared_ptr<DesktopInput> input_;
  gl::TextRasterizer rasterizer_;
  gl::GlTextCache texts_{rasterizer_};
  gl::GlQuadBatch batch_;
  gl::GlSceneRenderer scene_{batch_, texts_, rasterizer_};
  gl::GlUiRenderer ui_{batch_, texts_};
  UiLayout layout_;
  gl::UiDrawList overlay_;
  bool ready_ = false;
  bool finish_ = false;
  double lastDrawMs_ = 0;
};

}  // namespace engine::desktop
