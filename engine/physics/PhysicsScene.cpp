/*
 * Keeps two Bullet worlds in line with the scene's transforms: a dynamics world that simulates,
 * and a query world with one contactless object per collider that has a shape, used for overlaps,
 * rays, sweeps and triggers. Transform edits are found by comparing hash stamps, then pushed into
 * Bullet, and simulated body poses are written back after a step. Adding, removing or re-parenting
 * marks the structure dirty; a later refresh gives colliders their roles and rebuilds the
 * compounds of changed bodies. A step syncs, simulates, writes back, syncs again and hands
 * overlaps and contacts to the tracker. Sphere and ray queries sync first, while controller
 * queries use the query world as it was last synced.
 */
#include "engine/physics/PhysicsScene.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace engine {
namespace {

// Collision groups of the dynamics world.
constexpr int kGroupStatic = 1;
// The values are bits, and Bullet pairs two objects only if each one's group is in the other's
// mask. Static and kinematic objects mask in just the dynamic group, so pairs with no dynamic
// member never reach the solver.
constexpr int kGroupDynamic = 2;
constexpr int kGroupKinematic = 4;

// Shapes overlap (for triggers and queries) when closer than this.
constexpr float kTouchDistance = 1e-4f;
// A manifold point counts as solid contact while the gap is at most this.
constexpr float kContactDistance = 0.01f;
// Rays longer than this are cut, so an infinite distance stays finite for Bullet.
constexpr float kMaxRayLength = 1e5f;
// Lower bound for box half extents and for radii, so a collider scaled to zero still gets a valid
// Bullet shape.
constexpr float kMinExtent = 1e-4f;

// Changes whenever this transform or any ancestor changes or the chain is re-linked.
uint64_t ChainStamp(const Transform& t) {
  // Xor followed by a wrapping multiply makes the result depend on the order of the chain. Stamps
  // are meant for equality tests; their size says nothing.
  uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    h = (h ^ p->version()) * 1099511628211ull;
    // The address goes in beside the version, so moving under a different parent whose version
    // happens to be equal still changes the stamp.
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
  }
  return h;
}

// Carries no scale, because a btTransform should stay rigid; scale is baked into the shapes by
// BuildShape instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btTransform ColliderPose(const Collider& c, const Collider::ShapeSpec& spec) {
  const Transform& t = c.transform();
  const Quaternion rot = t.rotation();
  // The centre is scaled first and rotated second. With position (5,0,0), scale (2,1,1), centre
  // (1,0,0) and a half turn about Y, the offset (2,0,0) becomes (-2,0,0) and the shape sits at
  // (3,0,0).
  const Vector3 pos = t.position() + rot * Vector3::Scale(t.lossyScale(), spec.center);
  // An upright shape drops the rotation itself, but its centre offset above has still been turned
  // with the transform.
  return btTransform(spec.upright ? btQuaternion::getIdentity() : ToBt(rot), ToBt(pos));
}

// The user pointer is untyped, so the tag must match before the cast; bodies made in AddBody carry
// a different tag and give null here.
ColliderState* StateOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != ColliderState::kUserTag) return nullptr;
  return static_cast<ColliderState*>(o->getUserPointer());
}

// Matches just the bodies made in AddBody. A controller is a btRigidBody too, but it is tagged as
// a collider and is found through StateOf.
RigidbodyState* BodyStateOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != RigidbodyState::kUserTag) return nullptr;
  return static_cast<RigidbodyState*>(o->getUserPointer());
}

bool Finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  const btQuaternion r = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(r.x()) &&
         std::isfinite(r.y()) && std::isfinite(r.z()) && std::isfinite(r.w());
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Bullet must never see NaN: a non-finite pose is taken as the origin.
btTransform SafePose(const btTransform& t) { return Finite(t) ? t : btTransform::getIdentity(); }

// The tolerance keeps rounding in the scale of a rotating hierarchy from forcing a shape rebuild
// on each sync.
bool SameScale(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

bool SamePose(const btTransform& a, const btTransform& b) {
  // The position limit is squared, so it means one millionth of a unit. The absolute value of the
  // dot product is used because q and -q are the same rotation.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-7f;
}

// Checked on each candidate for queries and events, since a registered collider can be disabled or
// waiting for destruction while its Bullet object is still in a world.
bool Live(const Collider* c) { return c && c->isActiveAndEnabled() && !c->IsPendingDestroy(); }

// Two colliders without a body do not count as sharing one, otherwise all plain static colliders
// would be treated as parts of the same thing.
bool SharesBody(const ColliderState& a, const ColliderState& b) {
  Rigidbody* ra = a.body.Get();
  return ra && ra == b.body.Get();
}

// Query filter: layers, triggers, and who to leave out.
struct QueryFilter {
  uint32_t layerMask = ~0u;
  bool hitTriggers = true;
  // Stronger than hitTriggers: when set, triggers are refused whatever the other flag says.
  bool solidsOnly = false;
  // The probe or the collider's own object. The collectors also compare against it to tell which
  // side of a contact is theirs.
  const btCollisionObject* self = nullptr;
  const Transform* ignoreTree = nullptr;  // colliders on this object or below it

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
  // Replaces Bullet's group and mask test altogether, so the filter alone decides what is tested
  // in the query world.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > kTouchDistance) return 0;
    // Bullet may hand over the probe as either side of the pair, so the other object is whichever
    // one is not self.
    const btCollisionObject* other =
        w0->getCollisionObject() == filter.self ? w1->getCollisionObject() : w0->getCollisionObject();
    // One collider can report many points, a mesh for example one or more per triangle, so each
    // state is stored once.
    if (ColliderState* s = StateOf(other); s && std::find(hits.begin(), hits.end(), s) == hits.end())
      hits.push_back(s);
    return 0;
  }
  QueryFilter filter;
  std::vector<ColliderState*> hits;
};

// The deepest overlap of the probe with a solid, as a push out of it.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCollector(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative when shapes overlap, so -0.05 becomes a depth of 0.05.
    const float depth = -cp.getDistance();
    // Keeps one point, not a sum: depths of 0.02 and 0.05 give a push of length 0.05. With two
    // solids at a corner just the deeper one is answered, and the push stays zero when nothing
    // overlaps by more than the touch distance.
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

// Filtering happens before the shape is tested, so a refused collider does not shorten the ray and
// the closest hit is the closest accepted one.
struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

// The sweep counterpart of the ray callback; from and to are the shape's origins at the two ends,
// and the hit comes back as a fraction between them.
struct FilteredSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  FilteredSweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  QueryFilter filter;
};

// A root gives 0 and its child 1. WriteBackBodies sorts on this to handle parents before children.
int TransformDepth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Each world keeps raw pointers to the objects passed to it, so those must be built before it and
// destroyed after it. The query world has its own dispatcher, which keeps its pairs out of the
// manifolds that FindCollisionContacts reads.
PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())),
      queryConfig_(std::make_unique<btDefaultCollisionConfiguration>()),
      queryDispatcher_(std::make_unique<btCollisionDispatcher>(queryConfig_.get())),
      queryBroadphase_(std::make_unique<btDbvtBroadphase>()),
      query_(std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(),
                                                queryConfig_.get())) {
  dynamics_->setGravity(ToBt(gravity_));
}

// Colliders go before bodies, since removing a body part rebuilds its body, which has to be in the
// world for that. Both calls erase their entry from the list, which is what ends the loops.
PhysicsScene::~PhysicsScene() {
  // Components leave when switched off, which happens before the world's systems go;
  // whatever is still here is taken out so Bullet never sees a freed object.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

// ---------------------------------------------------------------------------------------
// Colliders

bool PhysicsScene::BuildShape(ColliderState& s, const Collider& c) {
  using Kind = Collider::ShapeSpec::Kind;
  const Collider::ShapeSpec spec = c.Describe();
  const Vector3 scale = c.transform().lossyScale();
  // Bullet wants positive dimensions, and boxes, spheres and capsules look the same when mirrored,
  // so the sign is dropped. Meshes use the signed scale further down.
  const Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  s.kind = spec.kind;
  // Stored with its sign, because SyncColliders compares it with the signed scale to decide on a
  // rebuild.
  s.builtScale = scale;
  // Freed from the outside in: the mesh shape points at the index array, which points into the two
  // vectors. No Bullet object in a world may still use the old shape when this runs.
  s.shape.reset();
  s.meshArray.reset();
  s.meshVertices.clear();
  s.meshIndices.clear();
  switch (spec.kind) {
    case Kind::Box: {
      // Bullet boxes take half extents: a size of 2 under a scale of 3 gives 6, hence a half
      // extent of 3.
      const Vector3 size = Vector3::Scale(spec.size, a);
      const btVector3 half(std::max(std::fabs(size.x) * 0.5f, kMinExtent),
                           std::max(std::fabs(size.y) * 0.5f, kMinExtent),
                           std::max(std::fabs(size.z) * 0.5f, kMinExtent));
      // The margin is a quarter of the thinnest half extent, capped at 0.04. A unit cube would
      // give 0.125 and gets 0.04; a half extent of 0.02 gets 0.005.
      auto box = std::make_unique<btBoxShape>(half);
      // Thin boxes need a thin margin or Bullet rounds them away.
      box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
      s.shape = std::move(box);
      break;
    }
    case Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,3,2)
      // becomes 1.5.
      const float r = std::max(spec.radius * std::max({a.x, a.y, a.z}), kMinExtent);
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case Kind::Capsule: {
      const int axis = std::clamp(spec.direction, 0, 2);
      const float axial = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
      // The radius follows the larger of the two axes across the capsule, while the height follows
      // the axis along it.
      const float radial = axis == 0 ? MaxAbs(a.y, a.z) : axis == 1 ? MaxAbs(a.x, a.z) : MaxAbs(a.x, a.y);
      const float r = std::max(spec.radius * radial, kMinExtent);
      const float h = std::max(spec.height * axial, 2.f * r);
      // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 leaves a
      // cylinder of 1; height 0.5 with radius 0.5 was raised to 1 above, so the cylinder is 0 and
      // the capsule is a ball.
      const float cylinder = h - 2.f * r;
      if (axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case Kind::Plane:
      // An endless plane through the local origin, facing local up. Its pose places it, and scale
      // has no effect on it.
      s.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
    case Kind::Mesh: {
      static const std::vector<Vector3> kNoVertices;
      static const std::vector<uint32_t> kNoIndices;
      // Missing buffers are treated as empty, so they end in the "no triangles" warning below
      // instead of a null access.
      const auto& verts = spec.vertices ? *spec.vertices : kNoVertices;
      const auto& idx = spec.indices ? *spec.indices : kNoIndices;
      for (const Vector3& v : verts) {
        // The signed scale is baked into the vertices, so a negative axis really mirrors the mesh.
        const Vector3 p = Vector3::Scale(v, scale);
        s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
      }
      size_t skipped = 0;
      // Only full triples are read: with 7 indices the triangles start at 0 and 3, and the index
      // at 6 is left over.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Bullet reads vertices through these indices without checking them against this list, so
        // a bad triangle has to be dropped here.
        if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) {
          ++skipped;
          continue;
        }
        s.meshIndices.insert(s.meshIndices.end(), {static_cast<int>(idx[i]), static_cast<int>(idx[i + 1]),
                                                   static_cast<int>(idx[i + 2])});
      }
      const std::string& name = c.gameObject().name();
      if (skipped > 0)
        Log::Warning("MeshCollider '" + name + "': skipped " + std::to_string(skipped) +
                     " triangles with an index out of range");
      if (idx.size() % 3 != 0)
        Log::Warning("MeshCollider '" + name + "': index count " + std::to_string(idx.size()) +
                     " is not a multiple of 3; the rest is ignored");
      // Bullet's counts are ints, so a vertex count beyond the int range is refused together with
      // an empty mesh.
      if (s.meshIndices.empty() || verts.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("MeshCollider '" + name + "': no triangles; it collides with nothing");
        // Leaves the shape null. The attach methods then return early, so the collider stays
        // registered but is in neither world.
        return false;
      }
      // The array stores pointers and does not copy. It is made after the last insert, and the two
      // vectors must not grow or be freed while the shape exists.
      s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(verts.size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      // The flag asks for a quantized, smaller bounding tree, which is built here from the
      // finished triangles.
      s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
      break;
    }
  }
  return s.shape != nullptr;
}

void PhysicsScene::AttachQueryObject(ColliderState& s) {
  if (!s.shape) return;
  // The object survives a rebuild and merely gets a new shape, so its tag and pointer are set
  // once. The state must therefore keep its address.
  if (!s.queryObject) {
    s.queryObject = std::make_unique<btCollisionObject>();
    s.queryObject->setUserIndex(ColliderState::kUserTag);
    s.queryObject->setUserPointer(&s);
    s.queryObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  s.queryObject->setCollisionShape(s.shape.get());
  s.queryObject->setWorldTransform(s.pose);
  // These filter bits decide nothing for the queries in this scene, whose callbacks override the
  // group test.
  query_->addCollisionObject(s.queryObject.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

void PhysicsScene::DetachQueryObject(ColliderState& s) {
  // The broadphase handle is null outside a world, so detaching a second time does nothing.
  if (s.queryObject && s.queryObject->getBroadphaseHandle())
    query_->removeCollisionObject(s.queryObject.get());
}

void PhysicsScene::AttachSolidObject(ColliderState& s) {
  // Triggers and body parts fall through both branches below: triggers live in the query world
  // alone, and body parts collide through their body's compound.
  if (!s.shape || s.solidObject) return;
  if (s.role == ColliderState::Role::Controller) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    // Zero mass makes Bullet flag the body as static, so that flag is cleared before it is marked
    // kinematic.
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    // Kinematic bodies are moved from outside the solver, so Bullet must not put them to sleep for
    // seeming idle.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserIndex(ColliderState::kUserTag);
    body->setUserPointer(&s);
    body->setWorldTransform(s.pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // pose. Starting them equal avoids a false shove in the first step.
    body->setInterpolationWorldTransform(s.pose);
    dynamics_->addRigidBody(body.get(), kGroupKinematic, kGroupDynamic);
    s.solidObject = std::move(body);
  } else if (s.role == ColliderState::Role::Static) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.get());
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    obj->setUserIndex(ColliderState::kUserTag);
    obj->setUserPointer(&s);
    obj->setWorldTransform(s.pose);
    dynamics_->addCollisionObject(obj.get(), kGroupStatic, kGroupDynamic);
    s.solidObject = std::move(obj);
  }
}

void PhysicsScene::DetachSolidObject(ColliderState& s) {
  if (!s.solidObject) return;
  // A controller is a rigid body and leaves by the matching call, as the dynamics world lists
  // rigid bodies separately from plain objects.
  if (auto* body = btRigidBody::upcast(s.solidObject.get()))
    dynamics_->removeRigidBody(body);
  else
    dynamics_->removeCollisionObject(s.solidObject.get());
  // Freed only once it is out of the world, which holds a raw pointer to it.
  s.solidObject.reset();
}

// Takes the collider out of its body's compound at once (the compound points at its shape).
void PhysicsScene::DropFromBody(ColliderState& s) {
  if (s.role != ColliderState::Role::BodyPart) return;
  // The role must change before RebuildBody runs, since that gathers the colliders still marked as
  // body parts and would put this one straight back.
  s.role = ColliderState::Role::Unassigned;
  s.childIndex = -1;
  if (Rigidbody* b = s.body.Get(); b && b->state_ && b->state_->scene == this) RebuildBody(*b);
}

void PhysicsScene::AddCollider(Collider& c) {
  ColliderState& s = *c.state_;
  s.owner = &c;
  s.scene = this;
  // Ids rise in order of registration. They order the two sides of a pair and the results of
  // OverlapSphere.
  s.id = nextId_++;
  s.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
  s.role = ColliderState::Role::Unassigned;
  s.body.Reset();
  s.childIndex = -1;
  // The result is not needed: a collider without a shape is registered as well, and a later
  // rebuild can give it one.
  BuildShape(s, c);
  s.pose = SafePose(ColliderPose(c, c.Describe()));
  s.stamp = ChainStamp(c.transform());
  AttachQueryObject(s);
  colliders_.push_back(&c);
  // The collider can be queried now, but it gets a solid object or a place in a compound only when
  // RefreshStructure assigns its role.
  structureDirty_ = true;
}

void PhysicsScene::RemoveCollider(Collider& c) {
  ColliderState& s = *c.state_;
  // The compound, the solid object and the query object all point at the shape, so all three let
  // go before it is reset below.
  DropFromBody(s);
  DetachSolidObject(s);
  DetachQueryObject(s);
  s.queryObject.reset();
  s.shape.reset();
  s.meshArray.reset();
  std::erase(colliders_, &c);
  s.scene = nullptr;
  s.role = ColliderState::Role::Unassigned;
  s.body.Reset();
  structureDirty_ = true;
}

void PhysicsScene::RebuildCollider(Collider& c) {
  ColliderState& s = *c.state_;
  // The old shape must outlive every Bullet object that still points at it.
  DropFromBody(s);
  DetachSolidObject(s);
  DetachQueryObject(s);
  auto oldShape = std::move(s.shape);
  auto oldMesh = std::move(s.meshArray);
  // Moving a vector hands over its buffer without relocating it, so the old mesh's pointers stay
  // valid until these locals go out of scope.
  auto oldVertices = std::move(s.meshVertices);
  auto oldIndices = std::move(s.meshIndices);
  BuildShape(s, c);
  s.pose = SafePose(ColliderPose(c, c.Describe()));
  s.stamp = ChainStamp(c.transform());
  AttachQueryObject(s);
  // Forces RefreshStructure to see a change. With the old role kept, a static collider would
  // match, be skipped and remain without the solid object removed above.
  s.role = ColliderState::Role::Unassigned;
  structureDirty_ = true;
  RefreshStructure();
}

Rigidbody* PhysicsScene::FindBody(const Collider& c) const {
  Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
  // A body that is not registered in this scene counts as no body; the search does not go on to
  // look higher up.
  return rb && rb->state_ && rb->state_->scene == this ? rb : nullptr;
}

void PhysicsScene::RefreshStructure() {
  using Role = ColliderState::Role;
  using Kind = Collider::ShapeSpec::Kind;
  structureDirty_ = false;
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    // Controllers never join a body, so their body handle stays null.
    Role role = Role::Controller;
    Rigidbody* body = nullptr;
    if (!s.isController) {
      body = FindBody(*c);
      // Bullet supports plane and triangle mesh shapes for unmoving objects only, without a usable
      // inertia, so they cannot be compound children of a simulated body.
      const bool canJoinBody = s.shape && s.kind != Kind::Plane && s.kind != Kind::Mesh;
      // Being a trigger outranks having a body. The body is still recorded for triggers and static
      // colliders, which is how IsMover and SharesBody know about it.
      role = c->isTrigger() ? Role::Trigger : (body && canJoinBody) ? Role::BodyPart : Role::Static;
      // The role is unassigned just after adding, rebuilding or losing a body, so the warning is
      // not repeated on each refresh.
      if (role == Role::Static && body && s.role == Role::Unassigned)
        Log::Warning("Collider on '" + c->gameObject().name() +
                     "' stays static: planes and meshes are not part of a body");
    }
    if (role == s.role && body == s.body.Get()) continue;
    // The body being left needs a rebuild as well, because its compound still holds this shape.
    if (s.role == Role::BodyPart)
      if (Rigidbody* old = s.body.Get(); old && old->state_) old->state_->partsDirty = true;
    DetachSolidObject(s);
    s.role = role;
    s.body = body;
    s.childIndex = -1;
    if (role == Role::BodyPart)
      body->state_->partsDirty = true;
    else
      AttachSolidObject(s);
  }
  // Rebuilding waits until all roles are settled, so a body that gains five colliders is rebuilt
  // once instead of five times.
  for (Rigidbody* b : bodies_)
    if (b->state_->partsDirty) RebuildBody(*b);
}

void PhysicsScene::Place(ColliderState& s, const btTransform& pose) {
  // The previous pose is kept. Callers have already stored the new stamp, so the warning comes
  // back only after the transform changes again.
  if (!Finite(pose)) {
    Log::Warning("Collider on '" + s.owner->gameObject().name() +
                 "' has a non-finite pose; it stays where it was");
    return;
  }
  s.pose = pose;
  if (s.queryObject && s.queryObject->getBroadphaseHandle()) {
    s.queryObject->setWorldTransform(pose);
    // The query world is never stepped, so its bounds must be refreshed by hand or the broadphase
    // would look in the old place.
    query_->updateSingleAabb(s.queryObject.get());
  }
  if (s.solidObject) {
    s.solidObject->setWorldTransform(pose);
    // A controller's rigid body is left out, as the simulation step refreshes the bounds of rigid
    // bodies itself.
    if (!btRigidBody::upcast(s.solidObject.get())) dynamics_->updateSingleAabb(s.solidObject.get());
  }
  if (s.role == ColliderState::Role::BodyPart) UpdateChildPose(s);
}

void PhysicsScene::UpdateChildPose(ColliderState& s) {
  Rigidbody* b = s.body.Get();
  if (!b || !b->state_ || !b->state_->compound) return;
  btCompoundShape& compound = *b->state_->compound;
  // The index is -1 until RebuildBody has put the collider into the compound.
  if (s.childIndex < 0 || s.childIndex >= compound.getNumChildShapes()) return;
  // World pose relative to the body: an unrotated body at (5,0,0) and a collider at (5,1,0) give a
  // child at (0,1,0).
  const btTransform local = PoseOf(b->transform()).inverse() * s.pose;
  // When the whole body moves, its colliders get new world poses but the same local ones, so the
  // costly update of the compound's bounds is skipped.
  if (!SamePose(local, compound.getChildTransform(s.childIndex)))
    compound.updateChildTransform(s.childIndex, local, true);
}

void PhysicsScene::SyncColliders() {
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    const uint64_t stamp = ChainStamp(c->transform());
    // An unchanged stamp means that neither this transform nor an ancestor has changed, so an idle
    // collider costs one walk up its parents.
    if (stamp == s.stamp) continue;
    s.stamp = stamp;
    if (!s.isController && FindBody(*c) != s.body.Get()) structureDirty_ = true;  // re-parented
    // Scale lives inside the shape, so a change needs a new shape and not just a new pose. Planes
    // ignore scale.
    if (s.kind != Collider::ShapeSpec::Kind::Plane && !SameScale(c->transform().lossyScale(), s.builtScale)) {
      // Leaves the colliders_ list itself untouched, which this loop depends on. It also sets the
      // new pose, so Place is not needed after it.
      RebuildCollider(*c);
      continue;
    }
    Place(s, ColliderPose(*c, c->Describe()));
  }
}

void PhysicsScene::SyncForQueries() {
  if (structureDirty_) RefreshStructure();
  SyncColliders();
  // SyncColliders raises the flag again when it finds a re-parented collider, so its new role is
  // applied before anyone queries.
  if (structureDirty_) RefreshStructure();
}

// ---------------------------------------------------------------------------------------
// Bodies

void PhysicsScene::AddBody(Rigidbody& b) {
  // The state outlives RemoveBody, so a body that is switched off and on again reuses its
  // btRigidBody.
  if (!b.state_) b.state_ = std::make_unique<RigidbodyState>();
  RigidbodyState& rs = *b.state_;
  rs.owner = &b;
  if (!rs.body) {
    // A rigid body needs some shape for its inertia and bounds even when it has no colliders; this
    // small sphere stands in until there are parts.
    rs.placeholder = std::make_unique<btSphereShape>(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, rs.placeholder.get());
    rs.body = std::make_unique<btRigidBody>(info);
    rs.body->setUserIndex(RigidbodyState::kUserTag);
    rs.body->setUserPointer(&rs);
  }
  const btTransform pose = SafePose(PoseOf(b.transform()));
  rs.body->setWorldTransform(pose);
  rs.body->setInterpolationWorldTransform(pose);
  // RemoveBody saves the velocities into these fields, so a body that is added again carries on
  // with its old motion.
  rs.body->setLinearVelocity(ToBt(b.velocity_));
  rs.body->setAngularVelocity(ToBt(b.angularVelocity_));
  rs.body->setCollisionShape(rs.placeholder.get());
  rs.compound.reset();
  rs.parts.clear();
  // The new compound is made at the next RefreshStructure. Until then the part list is empty and
  // the body is in the world with a zero mask.
  rs.partsDirty = true;
  rs.hasWritten = false;
  rs.stamp = ChainStamp(b.transform());
  rs.scene = this;
  ApplyBodySettings(b);
  AddBodyToWorld(b);
  bodies_.push_back(&b);
  structureDirty_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  if (rs.scene != this) return;
  // Read back before the body leaves, so the component still knows its motion while it is out of
  // the scene.
  b.velocity_ = FromBt(rs.body->getLinearVelocity());
  b.angularVelocity_ = FromBt(rs.body->getAngularVelocity());
  dynamics_->removeRigidBody(rs.body.get());
  for (auto& h : rs.parts)
    if (Collider* c = h.Get(); c && c->state_ && c->state_->role == ColliderState::Role::BodyPart) {
      // Unassigned colliders get a fresh role at the next refresh, typically static, or part of
      // another body found for them.
      c->state_->role = ColliderState::Role::Unassigned;
      c->state_->childIndex = -1;
    }
  // The body is pointed at the placeholder before the compound is freed, so it never refers to a
  // dead shape.
  rs.body->setCollisionShape(rs.placeholder.get());
  rs.compound.reset();
  rs.parts.clear();
  rs.scene = nullptr;
  std::erase(bodies_, &b);
  structureDirty_ = true;
}

void PhysicsScene::AddBodyToWorld(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  int group = kGroupDynamic;
  int mask = kGroupStatic | kGroupDynamic | kGroupKinematic;
  if (b.kinematic_) {
    group = kGroupKinematic;
    // Kinematic bodies push dynamic ones and pass through static and other kinematic objects.
    mask = kGroupDynamic;
  }
  if (rs.parts.empty()) mask = 0;  // only triggers (or nothing): it collides with nothing
  // Group and mask are fixed on entry, so a change of mode or of parts needs the body taken out
  // and added again.
  dynamics_->addRigidBody(rs.body.get(), group, mask);
}

void PhysicsScene::ApplyBodySettings(Rigidbody& b) {
  btRigidBody& body = *b.state_->body;
  if (b.kinematic_) {
    // Setting zero mass raises Bullet's static flag, so the flags must be corrected after this
    // call and not before it.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // Inertia comes from the shape now set on the body, so a new compound must be assigned before
    // these settings are applied.
    body.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(b.mass_, inertia);
    // Forced, because Bullet's ordinary setter refuses to leave the no-sleep state that kinematic
    // mode put the body in.
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // Without this flag, adding the body would overwrite its gravity with the world's, and a body
  // with useGravity_ off would fall.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet stores gravity as a force scaled by mass, so this has to follow setMassProps.
  body.setGravity(b.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  const auto c = b.constraints_;
  using RC = RigidbodyConstraints;
  // A factor of 0 blocks the solver's changes along that axis and 1 lets them through.
  body.setLinearFactor(btVector3(HasConstraint(c, RC::FreezePositionX) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionY) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionZ) ? 0.f : 1.f));
  body.setAngularFactor(btVector3(HasConstraint(c, RC::FreezeRotationX) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationY) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationZ) ? 0.f : 1.f));
  // The factors act on changes only, so speed gained before the freeze is removed here: (3,5,0)
  // with Y frozen becomes (3,0,0).
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  // Fast small bodies are swept so they do not pass through thin walls.
  btVector3 center;
  btScalar radius = 0;
  body.getCollisionShape()->getBoundingSphere(center, radius);
  // With a bounding radius of 1, moving more than 0.5 in one step triggers a sweep with a sphere
  // of radius 0.4. The sphere is smaller than the body, so grazing contacts do not stop it early.
  body.setCcdMotionThreshold(radius * 0.5f);
  body.setCcdSweptSphereRadius(radius * 0.4f);
}

void PhysicsScene::RebuildBody(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  rs.partsDirty = false;
  // The body is out of the world while its shape changes, which also drops the pairs and contacts
  // cached for the old one.
  dynamics_->removeRigidBody(rs.body.get());
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<Handle<Collider>> parts;
  const btTransform toBody = PoseOf(b.transform()).inverse();
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.role != ColliderState::Role::BodyPart || s.body.Get() != &b || !s.shape) continue;
    // The same number indexes parts and the compound's children. UpdateChildPose and
    // FindCollisionContacts rely on both lists having this order.
    s.childIndex = static_cast<int>(parts.size());
    compound->addChildShape(toBody * s.pose, s.shape.get());
    parts.emplace_back(c);
  }
  // The new shape goes onto the body before the old compound is freed below. With no parts the
  // body falls back to the placeholder.
  rs.body->setCollisionShape(parts.empty() ? static_cast<btCollisionShape*>(rs.placeholder.get())
                                           : compound.get());
  rs.compound = std::move(compound);
  rs.parts = std::move(parts);
  ApplyBodySettings(b);
  AddBodyToWorld(b);
}

void PhysicsScene::BodySettingsChanged(Rigidbody& b, bool zeroVelocity) {
  RigidbodyState& rs = *b.state_;
  if (rs.scene != this) return;
  // Kinematic mode changes the group and mask, and those are read only when the body is added.
  dynamics_->removeRigidBody(rs.body.get());
  if (zeroVelocity) {
    // A mode switch starts from the transform's pose, at rest.
    const btTransform pose = SafePose(PoseOf(b.transform()));
    rs.body->setWorldTransform(pose);
    rs.body->setInterpolationWorldTransform(pose);
    rs.body->setLinearVelocity(btVector3(0, 0, 0));
    rs.body->setAngularVelocity(btVector3(0, 0, 0));
    rs.body->clearForces();
    // Without a new stamp, SyncBodies would take an earlier transform edit for a fresh move and
    // place the body a second time.
    rs.stamp = ChainStamp(b.transform());
    rs.hasWritten = false;
  }
  ApplyBodySettings(b);
  AddBodyToWorld(b);
}

void PhysicsScene::SetGravity(Vector3 g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  // Bodies opt out of world gravity in ApplyBodySettings, so the new value must be given to each
  // one, or zero where gravity is off.
  for (Rigidbody* b : bodies_) b->state_->body->setGravity(b->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
}

void PhysicsScene::SyncBodies() {
  for (Rigidbody* b : bodies_) {
    RigidbodyState& rs = *b->state_;
    btRigidBody& body = *rs.body;
    const uint64_t stamp = ChainStamp(b->transform());
    const bool moved = stamp != rs.stamp;
    // The move flags are not cleared here, because WriteBackBodies still has to know which bodies
    // had a target in this step.
    if (!moved && !rs.hasMovePosition && !rs.hasMoveRotation) continue;
    // Starts from the transform if it was edited, otherwise from Bullet's pose. A move target then
    // replaces just its own part, so a position target alone keeps the rotation.
    btTransform target = moved ? PoseOf(b->transform()) : body.getWorldTransform();
    if (rs.hasMovePosition) target.setOrigin(rs.movePosition);
    if (rs.hasMoveRotation) target.setRotation(rs.moveRotation);
    // Stored even if the pose is refused below, so one bad edit is not applied again on the next
    // step.
    rs.stamp = stamp;
    if (!Finite(target)) {
      Log::Warning("Rigidbody on '" + b->gameObject().name() + "' was given a non-finite pose; ignored");
      continue;
    }
    body.setWorldTransform(target);
    rs.hasWritten = false;  // the transform no longer shows the last written pose
    // A kinematic body keeps its last pose as the start of this step's motion, so it
    // pushes what it moves into; a dynamic one is simply placed.
    if (!b->kinematic_) body.setInterpolationWorldTransform(target);
    // A sleeping body would otherwise stay asleep at its new place and not react there.
    body.activate(true);
  }
}

void PhysicsScene::WriteBackBodies() {
  // Parents first, so a child's world pose is set against its parent's new one.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody* b : bodies_) order.emplace_back(TransformDepth(b->transform()), b);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : order) {
    RigidbodyState& rs = *b->state_;
    const bool moveTarget = rs.hasMovePosition || rs.hasMoveRotation;
    rs.hasMovePosition = rs.hasMoveRotation = false;
    // A kinematic body without a move target is driven by its transform, so there is nothing to
    // write back.
    if (b->kinematic_ && !moveTarget) continue;
    const btTransform& pose = rs.body->getWorldTransform();
    if (!Finite(pose)) {
      // Blown up (huge forces): put it back at rest where it last was.
      Log::Warning("Rigidbody on '" + b->gameObject().name() + "' reached a non-finite pose; reset");
      // The transform was not written with the bad pose, so it still holds the last usable one.
      const btTransform back = PoseOf(b->transform());
      rs.body->setWorldTransform(back);
      rs.body->setInterpolationWorldTransform(back);
      rs.body->setLinearVelocity(btVector3(0, 0, 0));
      rs.body->setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    // A resting body is not written again, which leaves its transform version alone and lets the
    // collider sync skip it.
    if (rs.hasWritten && SamePose(pose, rs.written) && !moveTarget) continue;
    b->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    rs.written = pose;
    rs.hasWritten = true;
  }
  // Done after all the writes, because writing a parent changes the stamps of its children.
  // Otherwise the next SyncBodies would mistake these writes for user edits and place the bodies
  // anew.
  for (Rigidbody* b : bodies_) b->state_->stamp = ChainStamp(b->transform());
}

// ---------------------------------------------------------------------------------------
// Stepping and events

void PhysicsScene::Step(float dt) {
  ++stepCount_;
  SyncForQueries();
  SyncBodies();
  // Zero substeps puts Bullet in variable mode: one step of exactly dt, with no splitting or
  // interpolation. Keeping dt steady is up to the caller.
  dynamics_->stepSimulation(dt, 0, dt);
  dynamics_->clearForces();
  WriteBackBodies();
  // The write-back has just moved the colliders of simulated bodies, so the query world must
  // follow before triggers are tested.
  SyncColliders();
  if (structureDirty_) RefreshStructure();
  // Overlaps are measured in the query world at the final poses, while contacts are read from the
  // manifolds that the simulation left behind.
  tracker_.Update(FindTriggerOverlaps(), FindCollisionContacts());
}

// Only movers start a trigger test. A still collider is found from the mover's side, and two still
// colliders never form a trigger pair.
bool PhysicsScene::IsMover(const ColliderState& s) const {
  if (s.isController) return true;
  const Rigidbody* b = s.body.Get();
  return b && b->state_ && b->state_->scene == this;
}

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
      // Pairs of two solids are left to FindCollisionContacts.
      if (!c->isTrigger() && !other->isTrigger()) continue;
      if (&other->gameObject() == &c->gameObject() || SharesBody(s, *o)) continue;
      const bool mineFirst = s.id < o->id;
      // The lower id comes first, so a pair seen from both sides has one key: ids 7 and 3 give
      // {3,7} either way, and the second sighting is dropped below.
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

ContactTracker::ContactMap PhysicsScene::FindCollisionContacts() {
  ContactTracker::ContactMap out;
  // The collider a manifold point belongs to (a compound child for a body).
  auto colliderOf = [](const btCollisionObject* o, int index) -> ColliderState* {
    // Static colliders and controllers carry their own state; what remains is a body, whose point
    // index selects the part.
    if (ColliderState* s = StateOf(o)) return s;
    RigidbodyState* rs = BodyStateOf(o);
    if (!rs || rs->parts.empty()) return nullptr;
    // An index outside the part list, such as -1, falls back to the first part.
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
      if (pt.getDistance() > kContactDistance) continue;
      ColliderState* s0 = colliderOf(manifold->getBody0(), pt.m_index0);
      ColliderState* s1 = colliderOf(manifold->getBody1(), pt.m_index1);
      if (!s0 || !s1 || s0 == s1 || !Live(s0->owner) || !Live(s1->owner)) continue;
      // At least one side must belong to a dynamic body, and parts of the same body do not collide
      // with each other.
      if (SharesBody(*s0, *s1) || (!isDynamicPart(*s0) && !isDynamicPart(*s1))) continue;
      const bool zeroFirst = s0->id < s1->id;
      const ColliderPairKey key{std::min(s0->id, s1->id), std::max(s0->id, s1->id)};
      // The key is worked out per point, because one manifold between two bodies can hold points
      // of several compound children. The first point creates the entry and later ones are added
      // to it.
      auto [it, fresh] = out.try_emplace(key);
      if (fresh) {
        it->second.a = zeroFirst ? s0->owner : s1->owner;
        it->second.b = zeroFirst ? s1->owner : s0->owner;
      }
      // The normal on B points from body 1 toward body 0; stored from b toward a.
      const Vector3 n = FromBt(pt.m_normalWorldOnB);
      // If body 0 has the lower id it is a, and the normal already runs from b to a. With ids 9
      // and 4 body 1 becomes a, so the normal is negated.
      it->second.points.push_back({FromBt(pt.getPositionWorldOnB()), zeroFirst ? n : -n, pt.getDistance()});
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Queries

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
  filter.self = &probe;
  OverlapCollector cb(filter);
  query_->contactTest(&probe, cb);
  // Sorting by id makes the order independent of the broadphase. With firstOnly the result is the
  // collider registered earliest, not the nearest.
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
  for (ColliderState* s : cb.hits) {
    out.push_back(s->owner);
    if (firstOnly) break;
  }
  return out;
}

bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit* hit) {
  // An infinite distance is accepted, as it is cut to the longest ray below; only NaN is refused
  // for it.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    Log::Warning("Physics: raycast with a non-finite origin, direction or distance finds nothing");
    return false;
  }
  const Vector3 dir = direction.Normalized();
  // A zero direction has no ray to follow, and a zero or negative distance finds nothing.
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
    // The normal is turned to face the ray's start, which matters when a triangle is hit from
    // behind.
    if (Vector3::Dot(hit->normal, dir) > 0.f) hit->normal = -hit->normal;
    // The fraction runs along the cut length: 0.25 of a 40 unit ray is a distance of 10.
    hit->distance = cb.m_closestHitFraction * length;
    hit->collider = s->owner;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Controllers

bool PhysicsScene::SweepController(const CharacterController& cc, Vector3 from, Vector3 to, SweepHit& hit) {
  const ColliderState& s = *cc.state_;
  if (!s.shape || !s.queryObject) return false;
  const Vector3 delta = to - from;
  const float length = delta.Magnitude();
  // Too short a move has no usable direction, so it counts as free.
  if (length < 1e-6f) return false;
  QueryFilter filter;
  filter.solidsOnly = true;
  filter.self = s.queryObject.get();
  // Skips the controller's own colliders and those on its children, so it cannot be blocked by
  // what it carries.
  filter.ignoreTree = &cc.transform();
  const btVector3 f = ToBt(from), t = ToBt(to);
  FilteredSweepCallback cb(f, t, filter);
  // The cast is unchecked, so a controller's shape must be convex; a plane or a mesh would break
  // it. Both ends have no rotation, so the shape is swept upright.
  query_->convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()),
                          btTransform(btQuaternion::getIdentity(), f),
                          btTransform(btQuaternion::getIdentity(), t), cb, 0.f);
  if (!cb.hasHit()) return false;
  const ColliderState* o = StateOf(cb.m_hitCollisionObject);
  if (!o) return false;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  // The normal is kept against the motion, so callers can slide along it without checking its
  // side.
  if (Vector3::Dot(hit.normal, delta) > 0.f) hit.normal = -hit.normal;
  hit.surfaceNormal = hit.normal;
  hit.collider = o->owner;
  // Resting on an edge the contact normal leans, but the surface under it may be flat:
  // a short ray down at the contact, just inside it, reads the surface itself.
  if (hit.normal.y > 0.01f) {
    // Steps sideways against the normal, into the obstacle: a normal of (0.6,0.8,0) gives
    // (-0.01,0,0). The ray then runs from 0.05 above the contact to 0.05 below it.
    const Vector3 in = Vector3(hit.normal.x, 0, hit.normal.z).Normalized() * -0.01f;
    const btVector3 rf = ToBt(hit.point + in + Vector3(0, 0.05f, 0));
    const btVector3 rt = ToBt(hit.point + in - Vector3(0, 0.05f, 0));
    btCollisionWorld::ClosestRayResultCallback rc(rf, rt);
    auto* obj = const_cast<btCollisionObject*>(cb.m_hitCollisionObject);
    // Tests the hit object alone, so other colliders near the contact cannot get in the way of the
    // ray.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), rf),
                                    btTransform(btQuaternion::getIdentity(), rt), obj,
                                    obj->getCollisionShape(), obj->getWorldTransform(), rc);
    // A fraction of 0 means the ray began at or inside the surface, where its normal says little,
    // so the contact normal is kept.
    if (rc.hasHit() && rc.m_closestHitFraction > 0.f) {
      const Vector3 n = FromBt(rc.m_hitNormalWorld).Normalized();
      // A normal pointing away from the contact normal belongs to another side of the object and
      // is not used.
      if (Vector3::Dot(n, hit.normal) > 0.f) hit.surfaceNormal = n;
    }
  }
  return true;
}

Vector3 PhysicsScene::ControllerPenetration(const CharacterController& cc, Vector3 center) {
  const ColliderState& s = *cc.state_;
  if (!s.shape) return {};
  // A temporary object lets a caller try out any centre without moving the controller or touching
  // the worlds' contents.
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
  // A zero vector means that no solid overlaps by more than the touch distance.
  return FromBt(cb.push);
}

void PhysicsScene::PlaceController(CharacterController& cc) {
  ColliderState& s = *cc.state_;
  // The controller is placed right here, so the stamp is stored to keep SyncColliders from
  // handling the same move again.
  s.stamp = ChainStamp(cc.transform());
  Place(s, ColliderPose(cc, cc.Describe()));
}

Vector3 PhysicsScene::ControllerCenter(const CharacterController& cc) const {
  // Returns the centre as last placed, offset included, and not a fresh reading of the transform.
  return FromBt(cc.state_->pose.getOrigin());
}

}  // namespace engine
