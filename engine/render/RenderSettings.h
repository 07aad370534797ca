#pragma once
// Scene-wide drawing settings: the skybox material (its "_Tint" or "_SkyTint" / "_GroundColor"
// colours paint the sky), the ambient light and the quality level.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
 public:
  static MaterialRef skybox();
  static void SetSkybox(MaterialRef material);
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float v);
  // Recomputes the ambient light from the skybox (counted, for tests).
  static void UpdateEnvironment();
  static int environmentUpdates();
  static void Reset();
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level);  // 0..2; others refused with a warning
};

}  // namespace engine
