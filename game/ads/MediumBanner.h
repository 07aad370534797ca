#pragma once
// Shows the medium rectangle while its panel is on; its two switch-off settings act once.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class MediumBanner : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // For UI controls: hides the medium rectangle, whatever its name says.
  void HideSmallBanner();
  engine::MethodList Methods() const override;
  static constexpr engine::Method<MediumBanner> kHideSmallBanner =
      engine::Bind<&MediumBanner::HideSmallBanner>("HideSmallBanner");

  bool showOnDisable = false;
  bool hideOnDisable = false;
  bool customPos = false;
  engine::Handle<Ads_Manager> mediation;
};
