// Rigid bodies in the scene: their compounds, settings, following code and writing their poses back.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

namespace {

// Counts the ancestors: a root gives 0, its grandchild 2. WriteBackBodies sorts by this number.
int TransformDepth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Makes the Bullet body on the first call and reuses it when the component is added again;
// RemoveBody left the last velocities in the component, and they are restored here. The body
// enters the world with its placeholder and no parts, so AddBodyToWorld gives it a zero mask. The
// two dirty flags make the next RefreshStructure build the real compound.
void PhysicsScene::AddBody(Rigidbody& b) {
  if (!b.state_) b.state_ = std::make_unique<RigidbodyState>();
  RigidbodyState& rs = *b.state_;
  rs.owner = &b;
  if (!rs.body) {
    // Stands in whenever there is no compound to use, so the Bullet body has a valid shape pointer
    // at any time. The state owns it for as long as the body exists.
    rs.placeholder = std::make_unique<btSphereShape>(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, rs.placeholder.get());
    rs.body = std::make_unique<btRigidBody>(info);
    rs.body->setUserIndex(RigidbodyState::kUserTag);
    rs.body->setUserPointer(&rs);
  }
  const btTransform pose = SafePose(PoseOf(b.transform()));
  rs.body->setWorldTransform(pose);
  rs.body->setInterpolationWorldTransform(pose);
  rs.body->setLinearVelocity(ToBt(b.velocity_));
  rs.body->setAngularVelocity(ToBt(b.angularVelocity_));
  rs.body->setCollisionShape(rs.placeholder.get());
  rs.compound.reset();
  rs.parts.clear();
  rs.partsDirty = true;
  rs.hasWritten = false;
  // The pose was just copied from the transform, so SyncBodies must not take it for a move.
  rs.stamp = ChainStamp(b.transform());
  rs.scene = this;
  ApplyBodySettings(b);
  AddBodyToWorld(b);
  bodies_.push_back(&b);
  structureDirty_ = true;
}

// Takes the body out of this scene but keeps its Bullet object for a later AddBody. The state must
// exist; a body registered elsewhere, or already removed, is left alone.
void PhysicsScene::RemoveBody(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  if (rs.scene != this) return;
  b.velocity_ = FromBt(rs.body->getLinearVelocity());
  b.angularVelocity_ = FromBt(rs.body->getAngularVelocity());
  dynamics_->removeRigidBody(rs.body.get());
  for (auto& h : rs.parts)
    if (Collider* c = h.Get(); c && c->state_ && c->state_->role == ColliderState::Role::BodyPart) {
      // Unassigned never equals a role that RefreshStructure picks, so the collider is handled as
      // changed there and gets a solid object of its own if it turns static.
      c->state_->role = ColliderState::Role::Unassigned;
      c->state_->childIndex = -1;
    }
  // The Bullet body must let go of the compound before the next line destroys it.
  rs.body->setCollisionShape(rs.placeholder.get());
  rs.compound.reset();
  rs.parts.clear();
  rs.scene = nullptr;
  std::erase(bodies_, &b);
  structureDirty_ = true;
}

// Bullet tests a pair only if each side's mask holds the other's group. Dynamic (group 2, mask 7)
// meets kinematic (group 4, mask 2), while kinematic and static never pair, since 2 & 1 is 0.
void PhysicsScene::AddBodyToWorld(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  int group = kGroupDynamic;
  int mask = kGroupStatic | kGroupDynamic | kGroupKinematic;
  if (b.kinematic_) {
    group = kGroupKinematic;
    mask = kGroupDynamic;
  }
  if (rs.parts.empty()) mask = 0;  // only triggers (or nothing): it collides with nothing
  dynamics_->addRigidBody(rs.body.get(), group, mask);
}

// Callers run this while the body is outside the dynamics world and then call AddBodyToWorld,
// because Bullet reads the static and kinematic state, group and mask when a body is added. The
// collision shape must already be set: inertia and sweep sizes come from it.
void PhysicsScene::ApplyBodySettings(Rigidbody& b) {
  btRigidBody& body = *b.state_->body;
  if (b.kinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // A mass of 0 makes Bullet set the static flag, so it is cleared again after setMassProps.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(b.mass_, inertia);
    // The force variant is needed after a switch from kinematic: plain setActivationState does not
    // leave DISABLE_DEACTIVATION.
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // Without this flag addRigidBody would overwrite the gravity set on the next line with the
  // world's, and useGravity_ would have no effect.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet turns this acceleration into a force using the current mass, so it has to follow
  // setMassProps.
  body.setGravity(b.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  const auto c = b.constraints_;
  using RC = RigidbodyConstraints;
  // A factor of 0 cancels impulses along that world axis: freezing only Y gives (1, 0, 1).
  body.setLinearFactor(btVector3(HasConstraint(c, RC::FreezePositionX) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionY) ? 0.f : 1.f,
                                 HasConstraint(c, RC::FreezePositionZ) ? 0.f : 1.f));
  body.setAngularFactor(btVector3(HasConstraint(c, RC::FreezeRotationX) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationY) ? 0.f : 1.f,
                                  HasConstraint(c, RC::FreezeRotationZ) ? 0.f : 1.f));
  // The factors only affect later changes, so speed already present on a frozen axis is removed
  // here. With Y frozen, a linear velocity of (3, -5, 2) becomes (3, 0, 2).
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  // Fast small bodies are swept so they do not pass through thin walls.
  btVector3 center;
  btScalar radius = 0;
  body.getCollisionShape()->getBoundingSphere(center, radius);
  // With a bounding radius of 0.5, a body that moves more than 0.25 in one step is swept as a
  // sphere of radius 0.2.
  body.setCcdMotionThreshold(radius * 0.5f);
  body.setCcdSweptSphereRadius(radius * 0.4f);
}

// Collects the colliders that RefreshStructure gave to this body into a fresh compound. Child i of
// the compound is always parts[i]; UpdateChildPose and FindCollisionContacts rely on the two
// orders matching. With no parts the placeholder comes back and the body collides with nothing.
void PhysicsScene::RebuildBody(Rigidbody& b) {
  RigidbodyState& rs = *b.state_;
  rs.partsDirty = false;
  dynamics_->removeRigidBody(rs.body.get());
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<Handle<Collider>> parts;
  const btTransform toBody = PoseOf(b.transform()).inverse();
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.role != ColliderState::Role::BodyPart || s.body.Get() != &b || !s.shape) continue;
    s.childIndex = static_cast<int>(parts.size());
    // Children are stored relative to the body: with no rotation, a body at x = 10 and a collider
    // at x = 12 give a local x of 2. The compound only borrows the shape, so a collider must leave
    // it before its shape is freed.
    compound->addChildShape(toBody * s.pose, s.shape.get());
    parts.emplace_back(c);
  }
  // The body is pointed at its new shape first; the move into rs.compound below destroys the old
  // compound.
  rs.body->setCollisionShape(parts.empty() ? static_cast<btCollisionShape*>(rs.placeholder.get())
                                           : compound.get());
  rs.compound = std::move(compound);
  rs.parts = std::move(parts);
  ApplyBodySettings(b);
  AddBodyToWorld(b);
}

// Removing and adding again is what makes a changed group or mask take effect. Without
// zeroVelocity the pose and velocities carry over, apart from speed on frozen axes.
void PhysicsScene::BodySettingsChanged(Rigidbody& b, bool zeroVelocity) {
  RigidbodyState& rs = *b.state_;
  if (rs.scene != this) return;
  dynamics_->removeRigidBody(rs.body.get());
  if (zeroVelocity) {
    // A mode switch starts from the transform's pose, at rest.
    const btTransform pose = SafePose(PoseOf(b.transform()));
    rs.body->setWorldTransform(pose);
    rs.body->setInterpolationWorldTransform(pose);
    rs.body->setLinearVelocity(btVector3(0, 0, 0));
    rs.body->setAngularVelocity(btVector3(0, 0, 0));
    rs.body->clearForces();
    rs.stamp = ChainStamp(b.transform());
    rs.hasWritten = false;
  }
  ApplyBodySettings(b);
  AddBodyToWorld(b);
}

// Carries outside transform changes and pending move targets into Bullet. The target flags stay
// set here; WriteBackBodies needs them and clears them.
void PhysicsScene::SyncBodies() {
  for (Rigidbody* b : bodies_) {
    RigidbodyState& rs = *b->state_;
    btRigidBody& body = *rs.body;
    const uint64_t stamp = ChainStamp(b->transform());
    const bool moved = stamp != rs.stamp;
    if (!moved && !rs.hasMovePosition && !rs.hasMoveRotation) continue;
    // A lone move target replaces only its own half: with just movePosition set, the rotation
    // comes from the transform if that moved, otherwise from the body.
    btTransform target = moved ? PoseOf(b->transform()) : body.getWorldTransform();
    if (rs.hasMovePosition) target.setOrigin(rs.movePosition);
    if (rs.hasMoveRotation) target.setRotation(rs.moveRotation);
    // Stored before the finite check, so a rejected transform is not read again, or warned about
    // again, until its chain changes.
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
    body.activate(true);
  }
}

// Copies simulated poses back to the transforms. A kinematic body is driven by its transform, so
// it is written only when a move target set its pose instead.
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
    // Targets last for one write-back. They are cleared before the early exits below, so skipped
    // bodies drop theirs too.
    rs.hasMovePosition = rs.hasMoveRotation = false;
    if (b->kinematic_ && !moveTarget) continue;
    const btTransform& pose = rs.body->getWorldTransform();
    if (!Finite(pose)) {
      // Blown up (huge forces): put it back at rest where it last was.
      Log::Warning("Rigidbody on '" + b->gameObject().name() + "' reached a non-finite pose; reset");
      const btTransform back = PoseOf(b->transform());
      rs.body->setWorldTransform(back);
      rs.body->setInterpolationWorldTransform(back);
      rs.body->setLinearVelocity(btVector3(0, 0, 0));
      rs.body->setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    // A resting body is not written again, which leaves its transform's version alone. After an
    // outside move hasWritten is false, so the pose is written even if it equals the last one.
    if (rs.hasWritten && SamePose(pose, rs.written) && !moveTarget) continue;
    b->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    rs.written = pose;
    rs.hasWritten = true;
  }
  // Writing a parent also changes the chain stamps of its children, so stamps are taken after the
  // last write. Otherwise SyncBodies would read these writes as outside moves.
  for (Rigidbody* b : bodies_) b->state_->stamp = ChainStamp(b->transform());
}

}  // namespace engine
