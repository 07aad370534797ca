#pragma once
// The animator stand-in: parameters (float, int, bool, trigger) by name or hashed id and
// layers by name with weights, declared by scene data. Writes to an undeclared parameter are
// ignored, as the usual animators do. Every trigger set is also kept in a history so tests
// and the door logic can see what fired.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Behaviour {
 public:
  static int StringToHash(std::string_view name);  // FNV-1a, stable across runs

  // Scene data.
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
  void AddLayer(std::string name, float weight = 0.f);

  void SetFloat(std::string_view name, float v) { Set(StringToHash(name), AnimatorParameterType::Float, v); }
  void SetFloat(int id, float v) { Set(id, AnimatorParameterType::Float, v); }
  void SetInteger(std::string_view name, int v) { Set(StringToHash(name), AnimatorParameterType::Int, float(v)); }
  void SetInteger(int id, int v) { Set(id, AnimatorParameterType::Int, static_cast<float>(v)); }
  void SetBool(std::string_view name, bool v) { Set(StringToHash(name), AnimatorParameterType::Bool, v ? 1.f : 0.f); }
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

  // The character model the animator drives; swapping keeps parameters and weights.
  const std::string& avatar() const { return avatar_; }
  void SetAvatar(std::string avatar) { avatar_ = std::move(avatar); }

  float speed = 1.f;
  bool applyRootMotion = false;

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
  const Parameter* Find(int id) const;
  void Set(int id, AnimatorParameterType type, float v);
  float Get(int id) const;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<std::string> triggerHistory_;
  std::string avatar_;
};

}  // namespace engine
