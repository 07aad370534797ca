#pragma once
// The data an animator runs: parameters, and per layer a set of states (a clip, a 1D blend
// of clips, or nothing) joined by transitions on parameter conditions and exit times.
// Scene data builds one and shares it between animators:
//   auto c = std::make_shared<engine::AnimatorController>();
//   c->AddParameter("Jump", engine::AnimatorParameterType::Bool);
//   auto& base = c->AddLayer("Base Layer", 1.f);
//   base.AddBlendState("Locomotion", "Speed", {{idle, 0.f}, {walk, 2.f}});
//   base.AddState("JumpStart", jumpClip);
//   base.AddTransition("Locomotion", "JumpStart").If("Jump");
// References returned by the Add calls stay valid while the controller lives.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.f;  // Greater, Less, Equals, NotEqual
};

// Fires when every condition holds and, with an exit time, once the source state's
// normalized time has reached it. Triggers named by If are consumed when it fires.
struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  bool canTransitionToSelf = false;  // any-state transitions: may restart the state it is in

  AnimatorTransition& If(std::string parameter);  // a bool that is set, or a trigger
  AnimatorTransition& IfNot(std::string parameter);
  AnimatorTransition& Greater(std::string parameter, float threshold);
  AnimatorTransition& Less(std::string parameter, float threshold);
  AnimatorTransition& Equals(std::string parameter, float threshold);
  AnimatorTransition& NotEqual(std::string parameter, float threshold);
  AnimatorTransition& AfterExitTime(float normalizedTime = 1.f);
  AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorMotion {
  AnimationClipRef clip;
  float threshold = 0.f;  // blend position on the state's blend parameter
};

struct AnimatorState {
  std::string name;
  // None: an empty state (it ends at once). One: that clip. Several: a 1D blend on
  // `blendParameter`, each clip weighted by where the parameter lies between thresholds.
  std::vector<AnimatorMotion> motions;
  std::string blendParameter;
  float speed = 1.f;
  std::string speedParameter;  // a float parameter multiplying the speed, when named

  AnimatorState& SetSpeed(float s) {
    speed = s;
    return *this;
  }
  AnimatorState& SetSpeedParameter(std::string parameter) {
    speedParameter = std::move(parameter);
    return *this;
  }
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 0.f;
  std::string defaultState;  // the first state added unless set
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> transitions;

  AnimatorState& AddState(std::string stateName, AnimationClipRef clip = nullptr);
  AnimatorState& AddBlendState(std::string stateName, std::string parameter,
                               std::vector<AnimatorMotion> motions);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  const AnimatorState* FindState(std::string_view stateName) const;
};

struct AnimatorControllerParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.f;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::deque<AnimatorControllerLayer> layers;

  AnimatorController& AddParameter(std::string parameter, AnimatorParameterType type,
                                   float defaultValue = 0.f);
  // The first layer is the base layer; give it weight 1.
  AnimatorControllerLayer& AddLayer(std::string layerName, float defaultWeight = 0.f);
  // The first clip of that name in any state of any layer, or null.
  AnimationClipRef FindClip(std::string_view clipName) const;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
