#pragma once
// Engine-private: the Bullet worlds behind PhysicsWorld. Physics .cpp files only.
//
// Two Bullet worlds are kept. The dynamics world holds static solid colliders, rigid
// bodies (one compound shape per body) and controllers (kinematic capsules) and steps the
// bodies. The query world holds one object per switched-on collider at its current pose;
// trigger overlaps, scene queries and controller sweeps run against it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class Transform;
struct ColliderState;

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // --- registration (collider and body switch-on/off) --------------------------------
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RebuildCollider(Collider& c);  // shape parameters or the trigger flag changed
  void EndContactsOf(const Collider& c) { tracker_.EndContactsOf(c); }
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  // Mass, mode, gravity or constraints changed; zeroVelocity for a mode switch.
  void BodySettingsChanged(Rigidbody& b, bool zeroVelocity);

  // --- stepping ----------------------------------------------------------------------
  void Step(float dt);
  // Brings the query world up to the transforms as they are now.
  void SyncForQueries();

  // --- queries -----------------------------------------------------------------------
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask, bool hitTriggers,
                                       bool firstOnly);
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
               RaycastHit* hit);

  // --- controllers -------------------------------------------------------------------
  struct SweepHit {
    float distance = 0;
    Vector3 point;
    Vector3 normal;         // unit contact normal, facing against the sweep
    Vector3 surfaceNormal;  // the touched surface's own normal (differs at edges)
    Collider* collider = nullptr;
  };
  // Sweeps the controller's capsule from one centre to another against solid colliders.
  bool SweepController(const CharacterController& cc, Vector3 from, Vector3 to, SweepHit& hit);
  // The push that takes the capsule at `center` out of the deepest solid it overlaps.
  Vector3 ControllerPenetration(const CharacterController& cc, Vector3 center);
  // The controller's transform moved: place its capsule now.
  void PlaceController(CharacterController& cc);
  // World-space centre of the controller's capsule as last placed.
  Vector3 ControllerCenter(const CharacterController& cc) const;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool queriesHitTriggers = true;
  uint64_t stepCount() const { return stepCount_; }

 private:
  void RefreshStructure();
  Rigidbody* FindBody(const Collider& c) const;
  bool BuildShape(ColliderState& s, const Collider& c);
  void AttachQueryObject(ColliderState& s);
  void DetachQueryObject(ColliderState& s);
  void AttachSolidObject(ColliderState& s);
  void DetachSolidObject(ColliderState& s);
  void DropFromBody(ColliderState& s);
  void Place(ColliderState& s, const btTransform& pose);
  void UpdateChildPose(ColliderState& s);
  void SyncColliders();
  void SyncBodies();
  void WriteBackBodies();
  void RebuildBody(Rigidbody& b);
  void ApplyBodySettings(Rigidbody& b);
  void AddBodyToWorld(Rigidbody& b);
  bool IsMover(const ColliderState& s) const;
  ContactTracker::ContactMap FindTriggerOverlaps();
  ContactTracker::ContactMap FindCollisionContacts();

  // Declaration order is teardown order in reverse: worlds go before what they use.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btDefaultCollisionConfiguration> queryConfig_;
  std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
  std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
  std::unique_ptr<btCollisionWorld> query_;

  std::vector<Collider*> colliders_;  // switched on, in id order
  std::vector<Rigidbody*> bodies_;    // in the world, in switch-on order
  ContactTracker tracker_;
  Vector3 gravity_{0, -9.81f, 0};
  uint64_t nextId_ = 1;
  uint64_t stepCount_ = 0;
  bool structureDirty_ = false;
};

}  // namespace engine
