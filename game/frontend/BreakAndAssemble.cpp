/*
 * Breaks an object into physics parts and puts it back together, on the B and R keys or by direct
 * calls. Start records each part's parent and local pose, which Assemble later restores, so it has
 * to run before the first Break. Parts whose body is gone are skipped throughout.
 */
#include "game/frontend/BreakAndAssemble.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"

void BreakAndAssemble::Start() {
  for (Part& part : parts) {
    engine::Rigidbody* rb = part.rb.Get();
    if (!rb) continue;
    engine::Transform& t = rb->transform();
    part.originalParent = t.parent();
    part.originalLocalPos = t.localPosition();
    part.originalLocalRot = t.localRotation();
    rb->SetIsKinematic(true);
  }
}

void BreakAndAssemble::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::B)) Break(transform().position());
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) Assemble();
}

void BreakAndAssemble::Break(engine::Vector3 hitPoint) {
  // A second break before Assemble would push the loose parts again.
  if (isBroken) return;
  isBroken = true;
  for (Part& part : parts) {
    engine::Rigidbody* rb = part.rb.Get();
    if (!rb) continue;
    rb->transform().SetParent(nullptr, true);
    // Must come before the force, since a kinematic body does not react to forces.
    rb->SetIsKinematic(false);
    rb->AddExplosionForce(breakForce, hitPoint, 3.f, 0.f, engine::ForceMode::Force);
  }
}

void BreakAndAssemble::Assemble() {
  for (Part& part : parts) {
    engine::Rigidbody* rb = part.rb.Get();
    if (!rb) continue;
    rb->SetIsKinematic(true);
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    engine::Transform& t = rb->transform();
    // The parent goes first because the saved position and rotation are relative to it.
    t.SetParent(part.originalParent.Get(), false);
    t.SetLocalPosition(part.originalLocalPos);
    t.SetLocalRotation(part.originalLocalRot);
  }
  isBroken = false;
}
