#pragma once
// Shared drawing data: a colour, a main texture with an offset and named float, colour and
// texture properties. Materials are shared by reference; changing one changes every user.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  Color color = Color::White();
  std::string mainTexture;
  Vector2 mainTextureOffset;

  bool HasProperty(std::string_view property) const;
  // Declares a property with its start value (what a shader would offer).
  void AddFloat(std::string property, float value) { floats_[std::move(property)] = value; }
  void AddColor(std::string property, Color value) { colors_[std::move(property)] = value; }
  void AddTexture(std::string property, std::string value) { textures_[std::move(property)] = std::move(value); }
  float GetFloat(std::string_view property) const;    // 0 for an unknown property
  Color GetColor(std::string_view property) const;    // black for an unknown property
  std::string GetTexture(std::string_view property) const;
  // Setting an undeclared property logs a warning and does nothing, as a shader would ignore it.
  void SetFloat(std::string_view property, float value);
  void SetColor(std::string_view property, Color value);
  void SetTexture(std::string_view property, std::string value);

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
