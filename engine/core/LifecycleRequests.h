#pragma once
// What an object, a component or a transform asks of its world's lifecycle when its own
// switches change, and nothing more. ObjectLifecycle answers; each GameObject holds the
// requests of its world, so none of them needs the world's internals.
#include <cstdint>
#include <memory>

namespace engine {

class Component;
class GameObject;

class LifecycleRequests {
 public:
  // The object's own active flag or its parent changed: the subtree is switched on or off.
  virtual void UpdateActive(GameObject& go) = 0;
  // A component's enabled flag is written.
  virtual void SetEnabled(Component& c, bool enabled) = 0;
  // A new component for go; steps are the detail::StepBits its class overrides.
  virtual void Attach(GameObject& go, std::unique_ptr<Component> c, uint8_t steps) = 0;

 protected:
  ~LifecycleRequests() = default;
};

}  // namespace engine
