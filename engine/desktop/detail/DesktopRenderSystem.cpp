/*
 * Draws one frame from the world: the scene first, then a single overlay list holding touch
 * controls and UI. Init must succeed before OnRender does anything. Hover and press state comes
 * from the shared DesktopInput, while the layout here is its own.
 */
#include "engine/desktop/detail/DesktopRenderSystem.h"

#include <chrono>

#include "engine/core/World.h"

namespace engine::desktop {

DesktopRenderSystem::DesktopRenderSystem(DesktopWindowRef window, std::shared_ptr<DesktopInput> input)
    : window_(std::move(window)), input_(std::move(input)) {}

bool DesktopRenderSystem::Init() {
  // The batch comes first because the scene renderer draws through it; if it fails, the scene is
  // not initialised.
  ready_ = batch_.Init() && scene_.Init();
  return ready_;
}

void DesktopRenderSystem::OnRender(World& world) {
  if (!ready_) return;
  const auto start = std::chrono::steady_clock::now();
  const int w = window_->width, h = window_->height;
  scene_.Draw(world, w, h);
  // The layout again: the frame's steps may have changed texts, panels and buttons.
  layout_.Build(world, w, h, input_->hovered(), input_->pressed());
  overlay_.clear();
  input_->touch().AppendDrawItems(overlay_);
  overlay_.insert(overlay_.end(), layout_.drawList().begin(), layout_.drawList().end());
  ui_.Draw(overlay_, w, h);
  texts_.EndFrame();
  // Waits inside the timed span; without it lastDrawMs_ covers only the CPU side of the
  // submission.
  if (finish_) gl::Gl().Finish();
  lastDrawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine::desktop
