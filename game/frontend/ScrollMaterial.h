/*
 * Keeps a running offset for one material. OnEnable fills only what is empty, so a renderer or
 * material set beforehand is kept, and a set mat wins over the renderer's own.
 */
#pragma once
// Scrolls a material's texture sideways (water, conveyor belts).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class ShapeRenderer;
}

class ScrollMaterial : public engine::Behaviour {
 public:
  engine::Handle<engine::ShapeRenderer> targetRenderer;
  std::string textureProperty = "_MainTex";
  float scrollSpeed = 0.2f;
  engine::MaterialRef mat;
  float offsetX = 0.f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool warned_ = false;
};
