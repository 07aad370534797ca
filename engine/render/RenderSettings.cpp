/*
 * Keeps the drawing settings in one process-wide State, built on the first call to S(). The
 * accessors work directly on it, so the reference from current() shows later changes too. Apply
 * and Reset replace the scene part whole and leave the quality level as it is.
 */
#include "engine/render/RenderSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  SceneRenderSettings scene;
  int environmentUpdates = 0;
  int quality = QualitySettings::kHigh;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void RenderSettings::Apply(SceneRenderSettings settings) { S().scene = std::move(settings); }
const SceneRenderSettings& RenderSettings::current() { return S().scene; }
MaterialRef RenderSettings::skybox() { return S().scene.skybox; }
void RenderSettings::SetSkybox(MaterialRef material) { S().scene.skybox = std::move(material); }
Color RenderSettings::ambientLight() { return S().scene.ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { S().scene.ambientLight = c; }
float RenderSettings::ambientIntensity() { return S().scene.ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { S().scene.ambientIntensity = v; }
void RenderSettings::UpdateEnvironment() { ++S().environmentUpdates; }
int RenderSettings::environmentUpdates() { return S().environmentUpdates; }
void RenderSettings::Reset() {
  S().scene = SceneRenderSettings{};
  S().environmentUpdates = 0;
}

int QualitySettings::GetQualityLevel() { return S().quality; }
void QualitySettings::SetQualityLevel(int level) {
  // A refused level changes nothing: after level 1, a call with 3 logs the warning and the quality
  // stays 1.
  if (level < kLow || level > kHigh) {
    Log::Warning("SetQualityLevel: level " + std::to_string(level) + " is outside 0..2");
    return;
  }
  S().quality = level;
}

}  // namespace engine
