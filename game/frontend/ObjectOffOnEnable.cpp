/*
 * Gives every listed object the same state, skipping handles that hold nothing.
 */
#include "game/frontend/ObjectOffOnEnable.h"

#include "engine/core/GameObject.h"

void ObjectOffOnEnable::SetAll(bool on) const {
  for (const auto& h : objectToOff)
    if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
