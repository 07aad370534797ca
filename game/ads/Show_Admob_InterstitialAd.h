#pragma once
// Asks for the mediation interstitial when a pause, complete or fail panel comes on, once per setting that is
// on and allowed by its switch.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class Show_Admob_InterstitialAd : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;

  bool Pause = false;
  bool Complete = false;
  bool Fail = false;
  engine::Handle<Ads_Manager> mediation;
};
