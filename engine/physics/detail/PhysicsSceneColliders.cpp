// Colliders in the scene: their Bullet shapes, switch-on and off, roles and poses.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

// Builds the shape with the world scale baked in, since Bullet poses carry only rotation and
// position. No Bullet object may still use the old shape unless the caller has moved it out, as
// RebuildCollider does. On failure s.shape stays null, and the attach functions skip the collider.
bool PhysicsScene::BuildShape(ColliderState& s, const Collider& c) {
  using Kind = Collider::ShapeSpec::Kind;
  const Collider::ShapeSpec spec = c.Describe();
  const Vector3 scale = c.transform().lossyScale();
  // Mirrored scales must still give positive sizes. Mesh vertices use the signed scale instead, so
  // a mirrored mesh really is mirrored.
  const Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  s.kind = spec.kind;
  // SyncColliders compares against this to decide whether a moved collider also needs a new shape.
  s.builtScale = scale;
  s.shape.reset();
  s.meshArray.reset();
  s.meshVertices.clear();
  s.meshIndices.clear();
  switch (spec.kind) {
    case Kind::Box: {
      const Vector3 size = Vector3::Scale(spec.size, a);
      // Bullet wants half extents: size 2 at scale 3 gives 6, so 3 here. A flat side of 0 becomes
      // kMinExtent.
      const btVector3 half(std::max(std::fabs(size.x) * 0.5f, kMinExtent),
                           std::max(std::fabs(size.y) * 0.5f, kMinExtent),
                           std::max(std::fabs(size.z) * 0.5f, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // Thin boxes need a thin margin or Bullet rounds them away.
      box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
      s.shape = std::move(box);
      break;
    }
    case Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
      // gives 1.5.
      const float r = std::max(spec.radius * std::max({a.x, a.y, a.z}), kMinExtent);
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case Kind::Capsule: {
      // 0, 1 and 2 mean X, Y and Z; other values go to the nearest of them.
      const int axis = std::clamp(spec.direction, 0, 2);
      const float axial = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
      const float radial = axis == 0 ? MaxAbs(a.y, a.z) : axis == 1 ? MaxAbs(a.x, a.z) : MaxAbs(a.x, a.y);
      const float r = std::max(spec.radius * radial, kMinExtent);
      // The height includes both round caps, while Bullet takes only the cylinder between them.
      // Radius 0.5 and height 2 leave a cylinder of 1; height 0.5 is raised to 1, leaves 0 and
      // acts as a sphere.
      const float h = std::max(spec.height * axial, 2.f * r);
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
      // An endless plane through the collider's pose, facing its local up. Scale plays no part,
      // which is why SyncColliders skips the scale check for planes.
      s.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
    case Kind::Mesh: {
      static const std::vector<Vector3> kNoVertices;
      static const std::vector<uint32_t> kNoIndices;
      const auto& verts = spec.vertices ? *spec.vertices : kNoVertices;
      const auto& idx = spec.indices ? *spec.indices : kNoIndices;
      for (const Vector3& v : verts) {
        const Vector3 p = Vector3::Scale(v, scale);
        s.meshVertices.insert(s.meshVertices.end(), {p.x, p.y, p.z});
      }
      size_t skipped = 0;
      // Reads whole triples only: 7 indices give two triangles and the last index is left over.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Bullet reads vertices by these indices without knowing they are wrong, so a bad one
        // would reach past the vertex array.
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
      if (s.meshIndices.empty() || verts.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("MeshCollider '" + name + "': no triangles; it collides with nothing");
        return false;
      }
      // Bullet keeps pointers into meshIndices and meshVertices rather than copies. The two
      // vectors must stay unchanged for as long as the shape is in use.
      s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(verts.size()), s.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
      break;
    }
  }
  return s.shape != nullptr;
}

// Gives the collider its own object in the query world, whatever its role, so triggers and single
// parts of a body can be found there. The object is kept across rebuilds and only gets the new
// shape; a collider without a shape is not added.
void PhysicsScene::AttachQueryObject(ColliderState& s) {
  if (!s.shape) return;
  if (!s.queryObject) {
    s.queryObject = std::make_unique<btCollisionObject>();
    s.queryObject->setUserIndex(ColliderState::kUserTag);
    s.queryObject->setUserPointer(&s);
    s.queryObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  s.queryObject->setCollisionShape(s.shape.get());
  s.queryObject->setWorldTransform(s.pose);
  query_->addCollisionObject(s.queryObject.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

void PhysicsScene::DetachQueryObject(ColliderState& s) {
  // The broadphase handle exists only while the object is in a world, so detaching twice does
  // nothing.
  if (s.queryObject && s.queryObject->getBroadphaseHandle())
    query_->removeCollisionObject(s.queryObject.get());
}

// Only controllers and static colliders get an object of their own in the dynamics world. Body
// parts collide through their body's compound, and triggers have no solid side. An existing object
// is kept, so detach first to replace it.
void PhysicsScene::AttachSolidObject(ColliderState& s) {
  if (!s.shape || s.solidObject) return;
  if (s.role == ColliderState::Role::Controller) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    // Mass 0 made the body static; as a kinematic one it can push the dynamic bodies it moves
    // into.
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserIndex(ColliderState::kUserTag);
    body->setUserPointer(&s);
    body->setWorldTransform(s.pose);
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
  // Controllers are rigid bodies and static colliders plain objects, and each kind must leave the
  // world through its own call.
  if (auto* body = btRigidBody::upcast(s.solidObject.get()))
    dynamics_->removeRigidBody(body);
  else
    dynamics_->removeCollisionObject(s.solidObject.get());
  s.solidObject.reset();
}

// Takes the collider out of its body's compound at once (the compound points at its shape).
void PhysicsScene::DropFromBody(ColliderState& s) {
  if (s.role != ColliderState::Role::BodyPart) return;
  // The role changes before the rebuild, because RebuildBody gathers every collider still marked
  // as a part of this body.
  s.role = ColliderState::Role::Unassigned;
  s.childIndex = -1;
  if (Rigidbody* b = s.body.Get(); b && b->state_ && b->state_->scene == this) RebuildBody(*b);
}

// The collider can be found by queries at once, but gets its role and solid side only in the next
// RefreshStructure. Ids grow with each add; they order contact pairs and OverlapSphere results.
void PhysicsScene::AddCollider(Collider& c) {
  ColliderState& s = *c.state_;
  s.owner = &c;
  s.scene = this;
  s.id = nextId_++;
  s.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
  s.role = ColliderState::Role::Unassigned;
  s.body.Reset();
  s.childIndex = -1;
  BuildShape(s, c);
  s.pose = SafePose(ColliderPose(c, c.Describe()));
  s.stamp = ChainStamp(c.transform());
  AttachQueryObject(s);
  colliders_.push_back(&c);
  structureDirty_ = true;
}

// Leaves the compound, the dynamics world and the query world before the shape is freed, since all
// three hold plain pointers to it.
void PhysicsScene::RemoveCollider(Collider& c) {
  ColliderState& s = *c.state_;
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
  // Moving a vector keeps its buffer where it is, so the old mesh array's pointers stay valid. The
  // locals hold everything until the function returns, while BuildShape fills the emptied members.
  auto oldShape = std::move(s.shape);
  auto oldMesh = std::move(s.meshArray);
  auto oldVertices = std::move(s.meshVertices);
  auto oldIndices = std::move(s.meshIndices);
  BuildShape(s, c);
  s.pose = SafePose(ColliderPose(c, c.Describe()));
  s.stamp = ChainStamp(c.transform());
  AttachQueryObject(s);
  // Forces RefreshStructure to see a changed role. A controller or static collider would otherwise
  // match its old role and never get its solid object back.
  s.role = ColliderState::Role::Unassigned;
  structureDirty_ = true;
  RefreshStructure();
}

// Gives the body only if it is registered in this scene. If the one found is not, the search does
// not go on to bodies further up.
Rigidbody* PhysicsScene::FindBody(const Collider& c) const {
  Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
  return rb && rb->state_ && rb->state_->scene == this ? rb : nullptr;
}

// Works out each collider's role and body, changes only those that differ, then rebuilds the
// affected bodies. Rebuilding after the loop means a body that gains five colliders is rebuilt
// once.
void PhysicsScene::RefreshStructure() {
  using Role = ColliderState::Role;
  using Kind = Collider::ShapeSpec::Kind;
  structureDirty_ = false;
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    Role role = Role::Controller;
    Rigidbody* body = nullptr;
    if (!s.isController) {
      body = FindBody(*c);
      const bool canJoinBody = s.shape && s.kind != Kind::Plane && s.kind != Kind::Mesh;
      // Trigger comes before body, so a trigger under a rigidbody never joins the compound. A
      // plane, a mesh or a collider without a shape falls through to Static even when it has a
      // body.
      role = c->isTrigger() ? Role::Trigger : (body && canJoinBody) ? Role::BodyPart : Role::Static;
      // The old role is Unassigned only after an add, a rebuild or leaving a body, so the warning
      // is not repeated on every refresh.
      if (role == Role::Static && body && s.role == Role::Unassigned)
        Log::Warning("Collider on '" + c->gameObject().name() +
                     "' stays static: planes and meshes are not part of a body");
    }
    if (role == s.role && body == s.body.Get()) continue;
    // The body that loses the collider needs a rebuild as well as the one that gains it.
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
  for (Rigidbody* b : bodies_)
    if (b->state_->partsDirty) RebuildBody(*b);
}

// Moves a collider in the query world and on its solid side together. A non-finite pose changes
// neither.
void PhysicsScene::Place(ColliderState& s, const btTransform& pose) {
  if (!Finite(pose)) {
    Log::Warning("Collider on '" + s.owner->gameObject().name() +
                 "' has a non-finite pose; it stays where it was");
    return;
  }
  s.pose = pose;
  if (s.queryObject && s.queryObject->getBroadphaseHandle()) {
    s.queryObject->setWorldTransform(pose);
    query_->updateSingleAabb(s.queryObject.get());
  }
  if (s.solidObject) {
    s.solidObject->setWorldTransform(pose);
    // Static objects do not get new bounds from a move alone, so they are refreshed here. A
    // controller's body never sleeps, and the simulation step updates its bounds.
    if (!btRigidBody::upcast(s.solidObject.get())) dynamics_->updateSingleAabb(s.solidObject.get());
  }
  if (s.role == ColliderState::Role::BodyPart) UpdateChildPose(s);
}

void PhysicsScene::UpdateChildPose(ColliderState& s) {
  Rigidbody* b = s.body.Get();
  if (!b || !b->state_ || !b->state_->compound) return;
  btCompoundShape& compound = *b->state_->compound;
  // The index is -1 between joining a body and the rebuild that adds the child.
  if (s.childIndex < 0 || s.childIndex >= compound.getNumChildShapes()) return;
  const btTransform local = PoseOf(b->transform()).inverse() * s.pose;
  // A collider carried along by its body keeps the same local pose, so the compound's bounds are
  // recomputed only when it moved relative to the body.
  if (!SamePose(local, compound.getChildTransform(s.childIndex)))
    compound.updateChildTransform(s.childIndex, local, true);
}

// Handles only colliders whose transform chain changed. RebuildCollider may run inside this loop
// because it never adds to or removes from colliders_.
void PhysicsScene::SyncColliders() {
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    const uint64_t stamp = ChainStamp(c->transform());
    if (stamp == s.stamp) continue;
    s.stamp = stamp;
    // Only sets the flag; the second check in SyncForQueries applies the new body.
    if (!s.isController && FindBody(*c) != s.body.Get()) structureDirty_ = true;  // re-parented
    if (s.kind != Collider::ShapeSpec::Kind::Plane && !SameScale(c->transform().lossyScale(), s.builtScale)) {
      RebuildCollider(*c);
      continue;
    }
    Place(s, ColliderPose(*c, c->Describe()));
  }
}

// The first refresh gives new colliders their roles before poses are placed. The second handles
// re-parenting that SyncColliders noticed.
void PhysicsScene::SyncForQueries() {
  if (structureDirty_) RefreshStructure();
  SyncColliders();
  if (structureDirty_) RefreshStructure();
}

}  // namespace engine
