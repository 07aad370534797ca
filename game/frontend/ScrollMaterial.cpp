/*
 * Finds a material if none was set, then shifts its main texture offset by speed times frame time:
 * 0.2 over 0.5 seconds lowers offsetX by 0.1.
 */
#include "game/frontend/ScrollMaterial.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ShapeRenderer.h"

void ScrollMaterial::OnEnable() {
  if (!targetRenderer) targetRenderer = GetComponent<engine::ShapeRenderer>();
  if (!mat)
    if (engine::ShapeRenderer* r = targetRenderer.Get()) mat = r->material;
}

void ScrollMaterial::Update() {
  if (!mat) return;
  offsetX -= scrollSpeed * engine::Time::deltaTime();
  // Our materials keep one texture offset, the main texture's.
  if (textureProperty != "_MainTex") {
    // Update would repeat the warning every frame, so warned_ limits it to one.
    if (!warned_) engine::Log::Warning("ScrollMaterial: no offset for texture property " + textureProperty);
    warned_ = true;
    return;
  }
  mat->mainTextureOffset = engine::Vector2(offsetX, 0.f);
}
