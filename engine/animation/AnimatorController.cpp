/*
 * Fluent builders that fill in the plain data of a controller. Names are stored as given and
 * nothing is checked here: states, transitions and parameters may be added in any order, and
 * Animator::SetController resolves them and warns about those that don't fit. States, transitions
 * and layers live in deques, where appending leaves earlier elements in place.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

namespace {
// Conditions pile up on the transition and must all hold. Returning it lets calls be chained, as
// in If("Jump").AfterExitTime().
AnimatorTransition& AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, std::string parameter,
                                 float threshold) {
  t.conditions.push_back({mode, std::move(parameter), threshold});
  return t;
}
}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
  // The 0 is a filler; If and IfNot compare the value with zero and never read the threshold.
  return AddCondition(*this, AnimatorConditionMode::If, std::move(parameter), 0.f);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
  return AddCondition(*this, AnimatorConditionMode::IfNot, std::move(parameter), 0.f);
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
  return AddCondition(*this, AnimatorConditionMode::Greater, std::move(parameter), threshold);
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
  return AddCondition(*this, AnimatorConditionMode::Less, std::move(parameter), threshold);
}
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, float threshold) {
  return AddCondition(*this, AnimatorConditionMode::Equals, std::move(parameter), threshold);
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, float threshold) {
  return AddCondition(*this, AnimatorConditionMode::NotEqual, std::move(parameter), threshold);
}
// Adds to the conditions and doesn't replace them. Calling it again overwrites the earlier time.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClipRef clip) {
  // Has to copy the name before it is moved below. A default set by hand beforehand is kept.
  if (states.empty() && defaultState.empty()) defaultState = stateName;
  AnimatorState& s = states.emplace_back();
  s.name = std::move(stateName);
  // Without a clip the state keeps no motions, has no duration and jumps to normalized time 1 on
  // its first running step.
  if (clip) s.motions.push_back({std::move(clip), 0.f});
  return s;
}

AnimatorState& AnimatorControllerLayer::AddBlendState(std::string stateName, std::string parameter,
                                                      std::vector<AnimatorMotion> motions) {
  // Goes through AddState so a blend state added first also becomes the default. The motions may
  // come in any order, as the animator sorts its own copy by threshold.
  AnimatorState& s = AddState(std::move(stateName));
  s.blendParameter = std::move(parameter);
  s.motions = std::move(motions);
  return s;
}

AnimatorTransition& AnimatorControllerLayer::AddTransition(std::string from, std::string to) {
  AnimatorTransition& t = transitions.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

AnimatorTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string to) {
  // An empty source name is what marks an any-state transition.
  return AddTransition("", std::move(to));
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

AnimatorController& AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type,
                                                     float defaultValue) {
  // Duplicates are kept here; when the animator loads them, the first of a name wins.
  parameters.push_back({std::move(parameter), type, defaultValue});
  return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
  AnimatorControllerLayer& l = layers.emplace_back();
  l.name = std::move(layerName);
  l.defaultWeight = defaultWeight;
  return l;
}

AnimationClipRef AnimatorController::FindClip(std::string_view clipName) const {
  for (const AnimatorControllerLayer& l : layers)
    for (const AnimatorState& s : l.states)
      for (const AnimatorMotion& m : s.motions)
        if (m.clip && m.clip->name == clipName) return m.clip;
  return nullptr;
}

}  // namespace engine
