/*
 * Cycles through the object's children with a routine started on enable, and opens a given address
 * on request.
 */
#include "game/frontend/CrossPromotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"

void CrossPromotion::OnEnable() { StartRoutine(CrossPromotionThumb()); }

engine::Routine CrossPromotion::CrossPromotionThumb() {
  size_t i = 0;
  if (transform().childCount() == 0) co_return;
  while (true) {
    if (i >= transform().childCount()) i = 0;  // children removed meanwhile
    if (transform().childCount() == 0) co_return;
    transform().children()[i]->gameObject().SetActive(true);
    co_await engine::WaitForSecondsRealtime{changeTime};
    // Children may have gone during the wait, so the index is checked again before use.
    if (i < transform().childCount()) transform().children()[i]->gameObject().SetActive(false);
    // Three children give 0, 1, 2, 0.
    i = i + 1 >= transform().childCount() ? 0 : i + 1;
  }
}

void CrossPromotion::OpenGameURL(const std::string& s) { engine::Device::OpenURL(s); }
