#pragma once
// Drawing settings. The scene's own (`SceneRenderSettings`): the skybox material (its
// "_Tint" or "_SkyTint" / "_GroundColor" colours paint the sky), the ambient light and the
// distance fog; each scene sets them whole when it is built (`RenderSettings::Apply`), so
// nothing of one scene's look is carried into the next. The quality level is the player's
// choice and outlasts scene loads.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct SceneRenderSettings {
  MaterialRef skybox;  // none: the camera's background colour
  Color ambientLight{0.45f, 0.45f, 0.5f, 1.f};
  float ambientIntensity = 1.f;
  // Fog toward the sky colour, between these fractions of the camera's far clip.
  bool fog = true;
  float fogStart = 0.6f;
  float fogEnd = 1.f;

  bool operator==(const SceneRenderSettings&) const = default;
};

class RenderSettings {
 public:
  // Replaces every scene setting (a scene's builder, first thing).
  static void Apply(SceneRenderSettings settings);
  static const SceneRenderSettings& current();

  static MaterialRef skybox();
  static void SetSkybox(MaterialRef material);
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float v);
  // Recomputes the ambient light from the skybox (counted, for tests).
  static void UpdateEnvironment();
  static int environmentUpdates();
  // The scene settings back to the defaults above (the quality level stays).
  static void Reset();
};

// What each level changes is in engine/render/detail/QualityProfile.h.
class QualitySettings {
 public:
  static constexpr int kLow = 0, kMedium = 1, kHigh = 2;
  static int GetQualityLevel();
  static void SetQualityLevel(int level);  // 0..2; others refused with a warning
};

}  // namespace engine
