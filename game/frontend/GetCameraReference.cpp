/*
 * Looks up the constraint on its own object and the player camera of the GameManagerSteal
 * instance, then makes that camera the constraint's single source.
 */
#include "game/frontend/GetCameraReference.h"

#include "engine/animation/LookAtConstraint.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameManagerSteal.h"

void GetCameraReference::Start() {
  lookAt = GetComponent<engine::LookAtConstraint>();
  engine::LookAtConstraint* constraint = lookAt.Get();
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  engine::GameObject* cam = hub ? hub->playerCam.Get() : nullptr;
  // With either one missing, the constraint keeps the sources and active state it had.
  if (!constraint || !cam) return;
  constraint->SetSources({engine::ConstraintSource{&cam->transform(), 1.f}});
  constraint->constraintActive = true;
}
