#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// World values are computed from the parent chain on each read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); Touch(); }
  void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler degrees about the object's own axes.
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  void RotateWorld(Vector3 eulerDegrees) { SetRotation(Quaternion::Euler(eulerDegrees) * rotation()); }
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  // Refuses a parent that would make a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const;  // null (and an error) when out of range
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct child by name
  bool IsChildOf(const Transform& other) const;      // true for itself too

  // Bumped on every change of this transform's own values; physics uses it to see teleports.
  uint64_t version() const { return version_; }

 protected:
  bool CanDisable() const override { return false; }

 private:
  void Touch() { ++version_; }
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;  // hierarchy links are owned by the world; never dangling
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  friend class ObjectLifecycle;
};

}  // namespace engine
