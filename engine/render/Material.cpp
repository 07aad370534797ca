/*
 * Looks up and changes named material properties held in three separate maps, one for each kind of
 * value. The Add methods in the header create entries; the setters here only overwrite existing
 * ones, so a property must be added before it can be set.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

// True for a name of any kind, so it does not promise that a getter of one particular kind will
// find it.
bool Material::HasProperty(std::string_view p) const {
  return floats_.count(p) || colors_.count(p) || textures_.count(p);
}

float Material::GetFloat(std::string_view p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.f : it->second;
}

Color Material::GetColor(std::string_view p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? Color::Black() : it->second;
}

// An empty result can mean an unknown property or one whose value is empty.
std::string Material::GetTexture(std::string_view p) const {
  auto it = textures_.find(p);
  return it == textures_.end() ? std::string() : it->second;
}

void Material::SetFloat(std::string_view p, float value) {
  auto it = floats_.find(p);
  if (it == floats_.end()) {
    Log::Warning("Material " + name_ + " has no float property " + std::string(p));
    return;
  }
  it->second = value;
}

void Material::SetColor(std::string_view p, Color value) {
  auto it = colors_.find(p);
  if (it == colors_.end()) {
    Log::Warning("Material " + name_ + " has no colour property " + std::string(p));
    return;
  }
  it->second = value;
}

void Material::SetTexture(std::string_view p, std::string value) {
  auto it = textures_.find(p);
  if (it == textures_.end()) {
    Log::Warning("Material " + name_ + " has no texture property " + std::string(p));
    return;
  }
  it->second = std::move(value);
}

}  // namespace engine
