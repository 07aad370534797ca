/*
 * Turns a quality level into the renderer's numbers; any level besides low and medium gets the
 * high profile, and Current looks the level up afresh.
 */
#include "engine/render/detail/QualityProfile.h"

#include "engine/render/RenderSettings.h"

namespace engine {

QualityProfile QualityProfile::ForLevel(int level) {
  switch (level) {
    case QualitySettings::kLow:
      return {0.5f, 0};
    case QualitySettings::kMedium:
      return {1.f, 0};
    default:
      return {1.f, 4};
  }
}

QualityProfile QualityProfile::Current() { return ForLevel(QualitySettings::GetQualityLevel()); }

}  // namespace engine
