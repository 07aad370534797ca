/*
 * Cancels a pending hide before scheduling the next, so showing the object again restarts the full
 * delay.
 */
#include "game/frontend/OffObject.h"

#include "engine/core/GameObject.h"

engine::MethodList OffObject::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&koff};
  return list;
}

void OffObject::OnEnable() {
  CancelInvoke(koff);
  Invoke(koff, time);
}

void OffObject::off() { gameObject().SetActive(false); }
