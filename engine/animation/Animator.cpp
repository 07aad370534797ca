#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  const int id = StringToHash(name);
  if (Find(id)) return;
  parameters_.push_back({std::move(name), id, type, type == AnimatorParameterType::Trigger ? 0.f : defaultValue});
}

void Animator::AddLayer(std::string name, float weight) { layers_.push_back({std::move(name), std::clamp(weight, 0.f, 1.f)}); }

const Animator::Parameter* Animator::Find(int id) const {
  for (const auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

void Animator::Set(int id, AnimatorParameterType type, float v) {
  for (auto& p : parameters_)
    if (p.id == id && p.type == type) {
      p.value = v;
      return;
    }
}

float Animator::Get(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.f;
}

void Animator::SetTrigger(int id) {
  for (auto& p : parameters_)
    if (p.id == id && p.type == AnimatorParameterType::Trigger) {
      p.value = 1.f;
      triggerHistory_.push_back(p.name);
      return;
    }
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int index) const {
  if (index < 0 || index >= layerCount()) return 0.f;
  return layers_[static_cast<size_t>(index)].weight;
}

void Animator::SetLayerWeight(int index, float weight) {
  if (index < 0 || index >= layerCount()) return;
  layers_[static_cast<size_t>(index)].weight = std::clamp(weight, 0.f, 1.f);
}

}  // namespace engine
