/*
 * Adds up frame time and flips the image's enabled state when the sum reaches the limit; without
 * an image, Update does nothing.
 */
#include "game/frontend/ImageOner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ImageOner::Start() {
  childImage = GetComponentInChildren<engine::Image>();
  if (!childImage) engine::Log::Warning("\u26a0\ufe0f No child Image found!");
}

void ImageOner::Update() {
  engine::Image* image = childImage.Get();
  if (!image) return;
  timer += engine::Time::deltaTime();
  if (timer >= toggleSpeed) {
    image->SetEnabled(!image->enabled());
    // Time beyond the limit is dropped, so a phase can last up to a frame longer than toggleSpeed.
    timer = 0.f;
  }
}
