/*
 * Hands delayed calls and routines on to the world; only the lookup by name is answered here, from
 * the list Methods() returns.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::InvokeImpl(const MethodRef& method, float delay, float interval, bool repeating) {
  world().ScheduleInvoke(*this, method, delay, interval, repeating);
}

// A null method stands for every call of this owner, which is how the overload without arguments
// works.
void Behaviour::CancelInvoke(const MethodRef& method) { world().CancelInvokes(*this, &method); }
void Behaviour::CancelInvoke() { world().CancelInvokes(*this, nullptr); }
bool Behaviour::IsInvoking(const MethodRef& method) const { return world().HasInvokes(*this, &method); }
bool Behaviour::IsInvoking() const { return world().HasInvokes(*this, nullptr); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { world().StopRoutines(*this); }

// Null entries are skipped and the first match wins, so a later entry of the same name is not
// found.
const MethodRef* Behaviour::FindMethod(std::string_view name) const {
  for (const MethodRef* m : Methods())
    if (m && m->name == name) return m;
  return nullptr;
}

}  // namespace engine
