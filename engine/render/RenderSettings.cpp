#include "engine/render/RenderSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  MaterialRef skybox;
  Color ambient{0.45f, 0.45f, 0.5f, 1.f};
  float ambientIntensity = 1.f;
  int environmentUpdates = 0;
  int quality = 2;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

MaterialRef RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(MaterialRef material) { S().skybox = std::move(material); }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { S().ambientIntensity = v; }
void RenderSettings::UpdateEnvironment() { ++S().environmentUpdates; }
int RenderSettings::environmentUpdates() { return S().environmentUpdates; }
void RenderSettings::Reset() { S() = State{}; }

int QualitySettings::GetQualityLevel() { return S().quality; }
void QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level > 2) {
    Log::Warning("SetQualityLevel: level " + std::to_string(level) + " is outside 0..2");
    return;
  }
  S().quality = level;
}

}  // namespace engine
