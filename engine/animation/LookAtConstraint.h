#pragma once
// Turns its object toward the weighted mean of its sources' positions, blended from the
// rotation at rest by `weight`, while `constraintActive` is set. Applied by the
// AnimatorSystem after the animators of each frame, also at time scale 0.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct ConstraintSource {
  Handle<Transform> sourceTransform;
  float weight = 1.f;
};

class LookAtConstraint : public Behaviour {
 public:
  bool constraintActive = false;
  float weight = 1.f;         // 0 keeps the rest rotation, 1 looks straight at the sources
  float roll = 0.f;           // degrees about the look direction
  Quaternion rotationAtRest;  // world rotation; taken from the object when it is created

  int sourceCount() const { return static_cast<int>(sources_.size()); }
  int AddSource(ConstraintSource source);       // returns its index
  void RemoveSource(int index);                 // an index outside the list is ignored
  ConstraintSource GetSource(int index) const;  // an empty source outside the list
  void SetSource(int index, ConstraintSource source);
  void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }
  const std::vector<ConstraintSource>& sources() const { return sources_; }

  // One application; nothing while inactive, without a live source of positive weight, or
  // when the sources' mean lies on the object.
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ConstraintSource> sources_;
};

}  // namespace engine
