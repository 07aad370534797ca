/*
 * Answers a component's queries through its owning game object, so the forwarding accessors need
 * gameObject_ set, which is still null while a constructor runs.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// Differs from enabled_: false for an enabled component whose OnEnable has not run.
bool Component::isActiveAndEnabled() const { return onEnableCalled_; }

void Component::SetEnabled(bool enabled) { gameObject_->lifecycle().SetEnabled(*this, enabled); }

}  // namespace engine
