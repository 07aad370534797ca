/*
 * Keeps a game object's own state and its components; switching it or attaching a component is
 * passed to the lifecycle to carry out, while SendMessage calls the behaviours directly.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, LifecycleRequests& lifecycle, std::string name)
    : world_(&world), lifecycle_(&lifecycle) {
  name_ = std::move(name);
}

GameObject::~GameObject() {
  // Components go before the object; the transform last, so others may still read it.
  while (components_.size() > 1) components_.pop_back();
  // At most the transform at index 0 is left; clear() alone would not promise an order of
  // destruction.
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  // An unchanged flag asks nothing of the lifecycle, so repeated calls cost no subtree update.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  lifecycle_->UpdateActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t steps) {
  lifecycle_->Attach(*this, std::move(c), steps);
}

int GameObject::SendMessage(std::string_view method) {
  int calls = 0;
  // Indexed, with the size read again each turn, because a called method may add components and
  // move the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b) continue;
    if (const MethodRef* m = b->FindMethod(method)) {
      m->call(*b);
      ++calls;
    }
  }
  if (calls == 0) Log::Error("SendMessage: no method '" + std::string(method) + "' on '" + name_ + "'");
  return calls;
}

}  // namespace engine
