/*
 * Scales the element by a sine of a phase that runs from 0 to 1 once per period.
 */
#include "game/frontend/UiPopAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UiPopAnimation::OnEnable() {
  baseScale_ = transform().localScale();
  phase_ = 0.f;
}

void UiPopAnimation::Update() {
  if (period <= 0.f) return;
  // With a period of 0.8, 0.2 s adds 0.25, the sine's peak: 1.06 times the base scale.
  phase_ = std::fmod(phase_ + engine::Time::deltaTime() / period, 1.f);
  const float k = 1.f + amplitude * std::sin(phase_ * 2.f * 3.14159265f);
  transform().SetLocalScale(baseScale_ * k);
}
