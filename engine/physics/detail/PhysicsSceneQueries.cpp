// Scene queries: OverlapSphere and Raycast against the query world.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

namespace {

// Rays longer than this are cut, so an infinite distance stays finite for Bullet.
constexpr float kMaxRayLength = 1e5f;

// Filters before the ray is tested against a shape, so a rejected collider cannot hide an accepted
// one behind it. This replaces Bullet's own group and mask check.
struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

}  // namespace

// Tests a temporary sphere that is never added to the query world. Transforms are synced first, so
// changes made since the last step count.
std::vector<Collider*> PhysicsScene::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   bool hitTriggers, bool firstOnly) {
  std::vector<Collider*> out;
  if (!Finite(center) || !std::isfinite(radius)) {
    Log::Warning("Physics: sphere query with a non-finite centre or radius finds nothing");
    return out;
  }
  SyncForQueries();
  // A zero or negative radius becomes a tiny sphere, so the query acts as a point test.
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  QueryFilter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = hitTriggers;
  // Leaves the probe out of the results and tells the collector which side of a contact is the
  // other one.
  filter.self = &probe;
  OverlapCollector cb(filter);
  query_->contactTest(&probe, cb);
  // Bullet's order depends on its broadphase. Sorting by id makes firstOnly return the earliest
  // added collider each time.
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
  for (ColliderState* s : cb.hits) {
    out.push_back(s->owner);
    if (firstOnly) break;
  }
  return out;
}

// Finds the closest accepted collider. hit may be null when only the answer matters, and it is
// left untouched on a miss.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit* hit) {
  // An infinite distance is allowed, since it is cut to kMaxRayLength below; only NaN is refused.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning("Physics: raycast with a non-finite origin, direction or distance finds nothing");
    return false;
  }
  const Vector3 dir = direction.Normalized();
  // A zero direction or a distance of 0 or less is a plain miss, without a warning.
  if (dir.SqrMagnitude() == 0.f || !(maxDistance > 0.f)) return false;
  const float length = std::min(maxDistance, kMaxRayLength);
  SyncForQueries();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  QueryFilter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = hitTriggers;
  FilteredRayCallback cb(from, to, filter);
  query_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  ColliderState* s = StateOf(cb.m_collisionObject);
  if (!s) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld).Normalized();
    // The normal is turned to face the ray's origin, also when a triangle is hit from behind.
    if (Vector3::Dot(hit->normal, dir) > 0.f) hit->normal = -hit->normal;
    // The fraction runs along the cut ray: 0.25 of a length of 40 is a distance of 10.
    hit->distance = cb.m_closestHitFraction * length;
    hit->collider = s->owner;
  }
  return true;
}

}  // namespace engine
