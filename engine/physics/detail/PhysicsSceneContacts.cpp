// Trigger overlaps and collision contacts found after each step, for the contact tracker.
#include <algorithm>

#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

namespace {
// A manifold point counts as solid contact while the gap is at most this.
constexpr float kContactDistance = 0.01f;
}  // namespace

// Controllers and colliders under a body of this scene count as movers, triggers included.
// FindTriggerOverlaps starts only from these, so two overlapping static colliders are never
// paired.
bool PhysicsScene::IsMover(const ColliderState& s) const {
  if (s.isController) return true;
  const Rigidbody* b = s.body.Get();
  return b && b->state_ && b->state_->scene == this;
}

// Tests each mover against the query world and keeps pairs in which at least one side is a
// trigger. Two movers find each other twice, and the ordered key lets the second find be dropped.
ContactTracker::ContactMap PhysicsScene::FindTriggerOverlaps() {
  ContactTracker::ContactMap out;
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (!s.queryObject || !Live(c) || !IsMover(s)) continue;
    QueryFilter filter;
    filter.self = s.queryObject.get();
    OverlapCollector cb(filter);
    query_->contactTest(s.queryObject.get(), cb);
    for (ColliderState* o : cb.hits) {
      Collider* other = o->owner;
      if (!c->isTrigger() && !other->isTrigger()) continue;
      // Colliders of one object or one body overlap by design and are not reported.
      if (&other->gameObject() == &c->gameObject() || SharesBody(s, *o)) continue;
      const bool mineFirst = s.id < o->id;
      // Ids 7 and 3 give the key (3, 7) from either side, and a is always the collider with id 3.
      const ColliderPairKey key{std::min(s.id, o->id), std::max(s.id, o->id)};
      if (out.count(key)) continue;
      ContactTracker::Contact contact;
      contact.a = mineFirst ? c : other;
      contact.b = mineFirst ? other : c;
      out.emplace(key, std::move(contact));
    }
  }
  return out;
}

// Turns the dynamics world's current manifolds into one contact per collider pair. Two compound
// bodies share a manifold, so its points may belong to several pairs.
ContactTracker::ContactMap PhysicsScene::FindCollisionContacts() {
  ContactTracker::ContactMap out;
  // The collider a manifold point belongs to (a compound child for a body).
  auto colliderOf = [](const btCollisionObject* o, int index) -> ColliderState* {
    if (ColliderState* s = StateOf(o)) return s;
    RigidbodyState* rs = BodyStateOf(o);
    if (!rs || rs->parts.empty()) return nullptr;
    // The point's index is the compound child and so also the place in parts; an index outside the
    // range falls back to the first part.
    const size_t i =
        index >= 0 && static_cast<size_t>(index) < rs->parts.size() ? static_cast<size_t>(index) : 0;
    Collider* c = rs->parts[i].Get();
    return c ? c->state_.get() : nullptr;
  };
  auto isDynamicPart = [this](const ColliderState& s) {
    const Rigidbody* b = s.body.Get();
    return s.role == ColliderState::Role::BodyPart && b && !b->isKinematic() && b->state_ &&
           b->state_->scene == this;
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      // Bullet keeps points that have not touched yet. A gap of 0.02 is skipped, while -0.005, a
      // penetration, is kept.
      if (pt.getDistance() > kContactDistance) continue;
      ColliderState* s0 = colliderOf(manifold->getBody0(), pt.m_index0);
      ColliderState* s1 = colliderOf(manifold->getBody1(), pt.m_index1);
      if (!s0 || !s1 || s0 == s1 || !Live(s0->owner) || !Live(s1->owner)) continue;
      // At least one side must be part of a non-kinematic body, so a controller against a static
      // collider gives no contact.
      if (SharesBody(*s0, *s1) || (!isDynamicPart(*s0) && !isDynamicPart(*s1))) continue;
      const bool zeroFirst = s0->id < s1->id;
      const ColliderPairKey key{std::min(s0->id, s1->id), std::max(s0->id, s1->id)};
      // The first point of a pair fixes a and b; later points, also from other manifolds, are
      // added to the same entry.
      auto [it, fresh] = out.try_emplace(key);
      if (fresh) {
        it->second.a = zeroFirst ? s0->owner : s1->owner;
        it->second.b = zeroFirst ? s1->owner : s0->owner;
      }
      // The normal on B points from body 1 toward body 0; stored from b toward a.
      const Vector3 n = FromBt(pt.m_normalWorldOnB);
      // If body 0's collider has id 9 and body 1's has 4, a is body 1's, and a normal of (0, 1, 0)
      // is stored as (0, -1, 0).
      it->second.points.push_back({FromBt(pt.getPositionWorldOnB()), zeroFirst ? n : -n, pt.getDistance()});
    }
  }
  return out;
}

}  // namespace engine
