#pragma once
// Engine-private: the last trigger and collision overlap sets, and the events their changes
// give. Pairs are keyed by the colliders' switch-on ids, so delivery order is fixed.
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;

struct ColliderPairKey {
  uint64_t a = 0;  // the lower switch-on id
  uint64_t b = 0;
  auto operator<=>(const ColliderPairKey&) const = default;
};

class ContactTracker {
 public:
  struct Contact {
    Handle<Collider> a;  // the side with the lower id
    Handle<Collider> b;
    std::vector<ContactPoint> points;  // collisions only; normals from b toward a
  };
  using ContactMap = std::map<ColliderPairKey, Contact>;

  // Replaces the last sets with these and delivers, in this order: trigger exits, trigger
  // enters, trigger stays, collision exits, collision enters; within each, by pair key,
  // side a before side b. A side hears an event only while it can receive (switched on,
  // not being destroyed).
  void Update(ContactMap triggers, ContactMap collisions);
  // `c` is being removed: its overlaps end now and the other sides hear their exits at once.
  void EndContactsOf(const Collider& c);
  void Clear();

  size_t triggerPairCount() const { return triggers_.size(); }
  size_t collisionPairCount() const { return collisions_.size(); }

  // Switched on and not being destroyed.
  static bool CanReceive(const Collider* c);

 private:
  ContactMap triggers_;
  ContactMap collisions_;
};

}  // namespace engine
