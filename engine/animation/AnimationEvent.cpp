/*
 * Delivers one clip event by name to the components of a game object. Each live behaviour is asked
 * first for a method that takes the event, then for a plain named one, and gets at most one call.
 * An event that reaches nobody is logged as an error, with the clip named.
 */
#include "engine/animation/AnimationEvent.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

const AnimationEventMethodRef* FindEventMethod(const Behaviour& b, std::string_view name) {
  // A cross-cast: the receiver interface is a separate base beside Behaviour, so only the object's
  // dynamic type tells whether it is there.
  const auto* receiver = dynamic_cast<const AnimationEventReceiver*>(&b);
  if (!receiver) return nullptr;
  for (const AnimationEventMethodRef* m : receiver->AnimationEventMethods())
    if (m && m->call && m->name == name && (!m->accepts || m->accepts(b))) return m;
  return nullptr;
}

}  // namespace

int SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
  int calls = 0;
  // By index: a receiver may add components to the object while we walk it.
  for (size_t i = 0; i < object.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
    if (!b || b->IsPendingDestroy()) continue;
    if (const AnimationEventMethodRef* m = FindEventMethod(*b, event.functionName)) {
      m->call(*b, event);
      ++calls;
    } else if (const MethodRef* plain = b->FindMethod(event.functionName);
               plain && plain->call && (!plain->accepts || plain->accepts(*b))) {
      plain->call(*b);
      ++calls;
    }
  }
  if (calls == 0)
    Log::Error("AnimationEvent '" + event.functionName + "' of clip '" + event.clipName + "' on '" +
               object.name() + "' has no receiver");
  return calls;
}

}  // namespace engine
