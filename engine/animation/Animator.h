#pragma once
// The animator stand-in: parameters (float, int, bool, trigger) by name or hashed id and
// layers by name with weights, declared by scene data, either one by one or by running an
// AnimatorController (states, transitions, clips with events). Writes to an undeclared
// parameter are ignored, as the usual animators do. Every trigger set is also kept in a
// history so tests and the door logic can see what fired. The AnimatorSystem advances
// switched-on animators after the routines of each frame, with scaled time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  static int StringToHash(std::string_view name);  // FNV-1a, stable across runs

  // Scene data.
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
  void AddLayer(std::string name, float weight = 0.f);
  // Runs the controller: its parameters and layers take the place of the declared ones (at
  // their defaults) and each layer enters its default state. Transitions that name an
  // unknown state or parameter, or that could fire every frame, are dropped with a warning.
  // Null stops the state machine and keeps parameters and layers.
  void SetController(AnimatorControllerRef controller);
  const AnimatorControllerRef& runtimeAnimatorController() const { return controller_; }

  void SetFloat(std::string_view name, float v) { Set(StringToHash(name), AnimatorParameterType::Float, v); }
  void SetFloat(int id, float v) { Set(id, AnimatorParameterType::Float, v); }
  void SetInteger(std::string_view name, int v) {
    Set(StringToHash(name), AnimatorParameterType::Int, float(v));
  }
  void SetInteger(int id, int v) { Set(id, AnimatorParameterType::Int, static_cast<float>(v)); }
  void SetBool(std::string_view name, bool v) {
    Set(StringToHash(name), AnimatorParameterType::Bool, v ? 1.f : 0.f);
  }
  void SetBool(int id, bool v) { Set(id, AnimatorParameterType::Bool, v ? 1.f : 0.f); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { Set(StringToHash(name), AnimatorParameterType::Trigger, 0.f); }

  float GetFloat(std::string_view name) const { return Get(StringToHash(name)); }
  float GetFloat(int id) const { return Get(id); }
  int GetInteger(std::string_view name) const { return static_cast<int>(Get(StringToHash(name))); }
  bool GetBool(std::string_view name) const { return Get(StringToHash(name)) != 0.f; }
  bool GetBool(int id) const { return Get(id) != 0.f; }
  bool IsTriggerSet(std::string_view name) const { return Get(StringToHash(name)) != 0.f; }
  bool HasParameter(std::string_view name) const { return Find(StringToHash(name)) != nullptr; }
  const std::vector<std::string>& TriggerHistory() const { return triggerHistory_; }

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 for an unknown name
  float GetLayerWeight(int index) const;           // 0 outside the layers
  void SetLayerWeight(int index, float weight);    // ignored outside the layers; clamped 0..1

  // The running state of a layer: "" and 0 without a controller state.
  std::string_view GetCurrentStateName(int layer) const;
  // 0 at the state's start, 1 at the end of its clip; a loop counts on past 1.
  double GetCurrentStateNormalizedTime(int layer) const;
  bool IsInState(int layer, std::string_view stateName) const {
    return GetCurrentStateName(layer) == stateName;
  }
  // Enters the state at once; layer -1 means the first layer that has it. An unknown state
  // is refused with a warning.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);

  // One step of dt seconds (times `speed`) on every layer: first a transition, if one
  // holds, then the clip time, raising the events met on the way with the weight of their
  // clip. Nothing for dt <= 0. The AnimatorSystem calls it; tests may too.
  void Advance(float dt);

  // The character model the animator drives; swapping keeps parameters and weights.
  const std::string& avatar() const { return avatar_; }
  void SetAvatar(std::string avatar) { avatar_ = std::move(avatar); }

  float speed = 1.f;
  bool applyRootMotion = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    int id;
    AnimatorParameterType type;
    float value;
  };
  struct Layer {
    std::string name;
    float weight;
  };
  // The controller compiled against this animator's parameters.
  struct Condition {
    AnimatorConditionMode mode;
    size_t parameter;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool toSelf;
  };
  struct State {
    const AnimatorState* data;
    std::vector<AnimatorMotion> motions;  // sorted by threshold
    int blendParameter = -1;
    int speedParameter = -1;
  };
  struct Machine {
    std::vector<State> states;
    std::vector<Transition> transitions;
    int current = -1;
    double time = 0;  // normalized
  };

  const Parameter* Find(int id) const;
  int IndexOf(std::string_view name) const;
  void Set(int id, AnimatorParameterType type, float v);
  float Get(int id) const;
  float ValueAt(int index) const;
  bool Holds(const Transition& t, const Machine& m) const;
  void Fire(const Transition& t, Machine& m);
  void BlendWeights(const State& s, std::vector<float>& out) const;
  // Advances one layer and collects the events met on the way.
  void StepLayer(Machine& m, float dt, std::vector<AnimationEvent>& events);

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<std::string> triggerHistory_;
  std::string avatar_;
  AnimatorControllerRef controller_;
  std::vector<Machine> machines_;   // one per controller layer, same order as its layers
  uint64_t controllerVersion_ = 0;  // bumped by SetController (an event handler may call it)
};

}  // namespace engine
