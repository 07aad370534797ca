/*
 * Holds the helpers that link engine components to Bullet objects. Transforms become Bullet poses
 * through PoseOf and ColliderPose, and ChainStamp gives a cheap number to tell later whether they
 * changed. In the other direction, StateOf and BodyStateOf use an object's user tag to learn which
 * state its user pointer leads to. QueryFilter builds on StateOf to accept or refuse candidates,
 * and OverlapCollector applies it during a contact test and gathers the colliders found. The
 * states are borrowed here, never owned.
 */
#pragma once
// Engine-private: what the PhysicsScene files share: constants, pose and state helpers, the query filter.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/RigidbodyState.h"

namespace engine::physics_scene {

// Collision groups of the dynamics world.
inline constexpr int kGroupStatic = 1;
// Each group is a single bit, so masks are joined with |: static, dynamic and kinematic together
// give 7.
inline constexpr int kGroupDynamic = 2;
inline constexpr int kGroupKinematic = 4;

// Shapes overlap (for triggers and queries) when closer than this.
inline constexpr float kTouchDistance = 1e-4f;
// Lower limit for radii and half extents, so a collider scaled to 0 still has a valid shape.
inline constexpr float kMinExtent = 1e-4f;

// Changes whenever this transform or any ancestor changes or the chain is re-linked.
inline uint64_t ChainStamp(const Transform& t) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    h = (h ^ p->version()) * 1099511628211ull;
    // The address is mixed in as well, so a new parent that happens to have the same version still
    // changes the stamp.
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
  }
  return h;
}

// Scale is left out, as a Bullet pose cannot hold it; BuildShape puts it into the shape.
inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// The centre offset is scaled, then rotated: position (0, 1, 0), scale 2 and centre (0, 0.5, 0)
// without rotation give (0, 2, 0). An upright shape ignores the rotation itself, but its offset
// still turns with the transform.
inline btTransform ColliderPose(const Collider& c, const Collider::ShapeSpec& spec) {
  const Transform& t = c.transform();
  const Quaternion rot = t.rotation();
  const Vector3 pos = t.position() + rot * Vector3::Scale(t.lossyScale(), spec.center);
  return btTransform(spec.upright ? btQuaternion::getIdentity() : ToBt(rot), ToBt(pos));
}

// The tag must be checked before the cast, since a rigid body's user pointer leads to a
// RigidbodyState instead. Null and other objects give null.
inline ColliderState* StateOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != ColliderState::kUserTag) return nullptr;
  return static_cast<ColliderState*>(o->getUserPointer());
}

inline RigidbodyState* BodyStateOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != RigidbodyState::kUserTag) return nullptr;
  return static_cast<RigidbodyState*>(o->getUserPointer());
}

inline bool Finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  const btQuaternion r = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(r.x()) &&
         std::isfinite(r.y()) && std::isfinite(r.z()) && std::isfinite(r.w());
}

inline float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Bullet must never see NaN: a non-finite pose is taken as the origin.
inline btTransform SafePose(const btTransform& t) { return Finite(t) ? t : btTransform::getIdentity(); }

inline bool SameScale(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// The tolerance is 1e-6 in distance, compared squared. A quaternion and its negative are the same
// rotation, hence the absolute value of the dot product.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-7f;
}

inline bool Live(const Collider* c) { return c && c->isActiveAndEnabled() && !c->IsPendingDestroy(); }

inline bool SharesBody(const ColliderState& a, const ColliderState& b) {
  // Two colliders without a body do not share one, so null on both sides gives false.
  Rigidbody* ra = a.body.Get();
  return ra && ra == b.body.Get();
}

// Query filter: layers, triggers, and who to leave out.
struct QueryFilter {
  uint32_t layerMask = ~0u;
  bool hitTriggers = true;
  bool solidsOnly = false;
  const btCollisionObject* self = nullptr;
  const Transform* ignoreTree = nullptr;  // colliders on this object or below it

  // The state and its owner are checked before the collider is used. With the default fields, any
  // live tagged collider other than self passes.
  bool Accepts(const btCollisionObject* o) const {
    if (o == self) return false;
    const ColliderState* s = StateOf(o);
    if (!s || !Live(s->owner)) return false;
    const Collider& c = *s->owner;
    if (c.isTrigger() && (solidsOnly || !hitTriggers)) return false;
    if ((Physics::LayerBit(c.layer()) & layerMask) == 0) return false;
    if (ignoreTree && c.transform().IsChildOf(*ignoreTree)) return false;
    return true;
  }
};

// Every collider whose shape touches the probe.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  explicit OverlapCollector(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // Runs once per contact point, so the same collider can arrive many times and is stored only
  // once. Bullet does not use the returned value here.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet may also report pairs that are near but still apart.
    if (cp.getDistance() > kTouchDistance) return 0;
    // The probe can be on either side of the pair, so the other object is picked by comparing with
    // self.
    const btCollisionObject* other =
        w0->getCollisionObject() == filter.self ? w1->getCollisionObject() : w0->getCollisionObject();
    if (ColliderState* s = StateOf(other); s && std::find(hits.begin(), hits.end(), s) == hits.end())
      hits.push_back(s);
    return 0;
  }
  QueryFilter filter;
  std::vector<ColliderState*> hits;
};

}  // namespace engine::physics_scene
