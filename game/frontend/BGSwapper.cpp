/*
 * Rebuilds the sprite list on each enable and starts a loop that steps through it.
 */
#include "game/frontend/BGSwapper.h"

#include "engine/ui/Image.h"

void BGSwapper::OnEnable() {
  bgList = {bg1, bg2, bg3};
  StartRoutine(SwapLoop());
}

engine::Routine BGSwapper::SwapLoop() {
  while (true) {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(bgList.size())) currentIndex = 0;
    if (engine::Image* image = bgImage.Get()) image->sprite = bgList[static_cast<size_t>(currentIndex)];
    // Advances before the wait, so a loop stopped during it resumes with the next sprite: 0, 1, 2,
    // 0.
    currentIndex = currentIndex + 1 >= 3 ? 0 : currentIndex + 1;
    co_await engine::WaitForSeconds{2.f};
  }
}
