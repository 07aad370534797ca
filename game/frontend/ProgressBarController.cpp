/*
 * Runs a routine that shows elapsed time once a frame as text and bar fill. A zero or negative
 * duration skips the loop, so nothing is divided by it and 100% appears at once.
 */
#include "game/frontend/ProgressBarController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string ProgressBarController::PercentText(float elapsed, float total) {
  // In double so that a share of exactly 1.5 per cent stays a half and rounds to even.
  const double percent =
      total > 0.f ? static_cast<double>(elapsed) * 100.0 / static_cast<double>(total) : 100.0;
  // The default rounding mode takes halves to even: 0.125 of 5 seconds is 2.5 per cent and reads
  // "2%".
  return std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

void ProgressBarController::Start() { StartRoutine(FillProgressBar()); }

void ProgressBarController::Show(const std::string& text, float fill) const {
  if (engine::Text* t = percentageText.Get()) t->SetText(text);
  if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);
}

engine::Routine ProgressBarController::FillProgressBar() {
  float elapsed = 0.f;
  while (elapsed < duration) {
    Show(PercentText(elapsed, duration), elapsed / duration);
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Needed because every pass of the loop shows a time below duration, so none of them fills the
  // bar.
  Show("100%", 1.f);
}
