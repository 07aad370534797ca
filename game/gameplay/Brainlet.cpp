/*
 * The first Steal call marks the object, schedules its removal and raises the alarm where it
 * stands.
 */
#include "game/gameplay/Brainlet.h"

#include "engine/core/World.h"
#include "game/opponents/AlarmManager.h"

engine::MethodList Brainlet::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kOnStealComplete};
  return list;
}

void Brainlet::Steal(engine::Transform*) {
  // A repeated call would schedule a second removal and trigger the alarm again.
  if (isStolen) return;
  isStolen = true;
  Invoke(kOnStealComplete, stealTime);
  if (AlarmManager* alarm = AlarmManager::Instance.Get()) alarm->TriggerAlarm(transform().position());
}

void Brainlet::OnStealComplete() { world().Destroy(&gameObject()); }
