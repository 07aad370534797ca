/*
 * Converts between local and world space by walking the parent chain, and moves transforms within
 * that chain. Nothing is cached: world setters turn their argument into local values through the
 * current parent, so an ancestor's move shows in the next read. Touch bumps only this transform's
 * version, not those of its children.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// An axis scaled to 0 cannot be undone, so it yields 0.
float SafeDiv(float v, float s) { return s == 0.f ? 0.f : v / s; }
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  // Each level scales, then rotates, then translates. At scale 2, no rotation and position (1, 0,
  // 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The ancestors are undone first, from the root down, then this level in the reverse order of
  // TransformPoint.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  Quaternion r = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).Normalized();
  Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  const Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::GetChild(size_t index) const {
  if (index >= children_.size()) {
    Log::Error("GetChild: index " + std::to_string(index) + " out of range for '" + gameObject().name() +
               "'");
    return nullptr;
  }
  return children_[index];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->gameObject().IsPendingDestroy() && !gameObject().IsPendingDestroy()) {
    Log::Error("SetParent: '" + parent->gameObject().name() + "' is being destroyed; '" +
               gameObject().name() + "' keeps its parent");
    return;
  }
  // IsChildOf counts the transform itself, so this also refuses making it its own parent.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + gameObject().name() + "' cannot become a child of its own descendant");
    return;
  }
  // Read before the links change, since all three walk the old parent chain.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPositionAndRotation(worldPos, worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 3 gives local 2.
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  }
  // Needed when the local values were kept, where no setter has run.
  Touch();
  gameObject().lifecycle().UpdateActive(gameObject());
}

}  // namespace engine
