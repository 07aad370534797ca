// Character controller sweeps: capsule sweeps, the push out of solids and the capsule's placement.
#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

namespace {

// The deepest overlap of the probe with a solid, as a push out of it.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCollector(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= kTouchDistance || depth <= deepest) return 0;
    // The normal on B points from B toward A.
    const btVector3 n = w0->getCollisionObject() == filter.self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    deepest = depth;
    push = n * depth;
    return 0;
  }
  QueryFilter filter;
  float deepest = 0;
  btVector3 push{0, 0, 0};
};

struct FilteredSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  FilteredSweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

}  // namespace

bool PhysicsScene::SweepController(const CharacterController& cc, Vector3 from, Vector3 to, SweepHit& hit) {
  const ColliderState& s = *cc.state_;
  if (!s.shape || !s.queryObject) return false;
  const Vector3 delta = to - from;
  const float length = delta.Magnitude();
  if (length < 1e-6f) return false;
  QueryFilter filter;
  filter.solidsOnly = true;
  filter.self = s.queryObject.get();
  filter.ignoreTree = &cc.transform();
  const btVector3 f = ToBt(from), t = ToBt(to);
  FilteredSweepCallback cb(f, t, filter);
  query_->convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()),
                          btTransform(btQuaternion::getIdentity(), f),
                          btTransform(btQuaternion::getIdentity(), t), cb, 0.f);
  if (!cb.hasHit()) return false;
  const ColliderState* o = StateOf(cb.m_hitCollisionObject);
  if (!o) return false;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  if (Vector3::Dot(hit.normal, delta) > 0.f) hit.normal = -hit.normal;
  hit.surfaceNormal = hit.normal;
  hit.collider = o->owner;
  // Resting on an edge the contact normal leans, but the surface under it may be flat:
  // a short ray down at the contact, just inside it, reads the surface itself.
  if (hit.normal.y > 0.01f) {
    const Vector3 in = Vector3(hit.normal.x, 0, hit.normal.z).Normalized() * -0.01f;
    const btVector3 rf = ToBt(hit.point + in + Vector3(0, 0.05f, 0));
    const btVector3 rt = ToBt(hit.point + in - Vector3(0, 0.05f, 0));
    btCollisionWorld::ClosestRayResultCallback rc(rf, rt);
    auto* obj = const_cast<btCollisionObject*>(cb.m_hitCollisionObject);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), rf),
                                    btTransform(btQuaternion::getIdentity(), rt), obj,
                                    obj->getCollisionShape(), obj->getWorldTransform(), rc);
    if (rc.hasHit() && rc.m_closestHitFraction > 0.f) {
      const Vector3 n = FromBt(rc.m_hitNormalWorld).Normalized();
      if (Vector3::Dot(n, hit.normal) > 0.f) hit.surfaceNormal = n;
    }
  }
  return true;
}

Vector3 PhysicsScene::ControllerPenetration(const CharacterController& cc, Vector3 center) {
  const ColliderState& s = *cc.state_;
  if (!s.shape) return {};
  btCollisionObject probe;
  probe.setCollisionShape(s.shape.get());
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  QueryFilter filter;
  filter.solidsOnly = true;
  filter.self = &probe;
  filter.ignoreTree = &cc.transform();
  PenetrationCollector cb(filter);
  // The controller's own query object sits where the probe is; the filter skips its tree.
  query_->contactTest(&probe, cb);
  return FromBt(cb.push);
}

void PhysicsScene::PlaceController(CharacterController& cc) {
  ColliderState& s = *cc.state_;
  s.stamp = ChainStamp(cc.transform());
  Place(s, ColliderPose(cc, cc.Describe()));
}

Vector3 PhysicsScene::ControllerCenter(const CharacterController& cc) const {
  return FromBt(cc.state_->pose.getOrigin());
}

}  // namespace engine
