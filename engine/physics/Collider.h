#pragma once
// Base of every collider component. A collider takes part in physics while it is switched
// on (enabled, on an object active in hierarchy) and follows its object's transform;
// the object's lossy scale is applied to the shape. Its layer is its object's layer.
// The rules for trigger and collision events are in docs/physics.md.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  // The engine-side description of a shape, in the object's local space before scale.
  struct ShapeSpec {
    enum class Kind { Box, Sphere, Capsule, Plane, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};                           // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.f;                              // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<uint32_t>* indices = nullptr;  // mesh, three per triangle
    bool upright = false;  // keeps world up whatever the object's rotation (controllers)
  };

  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider moves with: a Rigidbody on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  int layer() const;
  // World-space box around the shape as placed now; zero-sized at the object when off.
  Bounds bounds() const;

  virtual ShapeSpec Describe() const = 0;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this after changing a shape parameter.
  void ShapeChanged();

 private:
  friend class PhysicsScene;
  friend class CharacterController;
  bool isTrigger_ = false;
  std::unique_ptr<ColliderState> state_;  // the Bullet side, while switched on
};

}  // namespace engine
