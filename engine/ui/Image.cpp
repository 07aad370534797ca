/*
 * Guards the fill fraction: NaN is caught before the clamp and leaves the previous fill in place.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Warning("Image.SetFillAmount: NaN refused on '" + gameObject().name() + "'");
    return;
  }
  fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
