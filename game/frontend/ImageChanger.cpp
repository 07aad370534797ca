/*
 * Runs one endless routine that shows a sprite, advances the index and waits.
 */
#include "game/frontend/ImageChanger.h"

#include "engine/ui/Image.h"

void ImageChanger::Start() {
  if (!images.empty()) StartRoutine(ChangeImages());
}

engine::Routine ImageChanger::ChangeImages() {
  while (true) {
    const int count = static_cast<int>(images.size());
    if (count == 0) co_return;
    // The index is public and the list may change during a wait, so both are checked on each pass.
    // With 3 sprites, index 2 is followed by 0.
    if (index < 0 || index >= count) index = 0;
    if (engine::Image* image = targetImage.Get()) image->sprite = images[static_cast<size_t>(index)];
    index = (index + 1) % count;
    co_await engine::WaitForSeconds{delay};
  }
}
