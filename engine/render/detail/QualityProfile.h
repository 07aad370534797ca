#pragma once
// What each graphics quality level makes the renderer do with the 3D view (the interface
// is always drawn at the window's full resolution):
//   Low    - the view is drawn at half the window's width and height (a quarter of the
//            pixels) and scaled up, without multisampling;
//   Medium - drawn at full resolution, without multisampling;
//   High   - drawn at full resolution with 4x multisampling (smooth edges).
namespace engine {

struct QualityProfile {
  float renderScale = 1.f;  // share of the window's width and height the 3D view is drawn at
  int samples = 0;          // multisampling of the 3D view; 0 = none

  static QualityProfile ForLevel(int level);
  static QualityProfile Current();  // for QualitySettings::GetQualityLevel()
};

}  // namespace engine
