#pragma once
// The table of named ad switches and timings, read by the ad call sites through the class
// name. Also hands the ad layer on the same object its two choices and starts both ad
// networks: at its first run when the player has accepted the privacy panel, otherwise as
// soon as he does (no ad request and no consent flag reach a network before).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Ads_Manager;

class RemoteConfigurationSetting : public engine::Behaviour {
 public:
  static inline bool IsTestAds = false;
  static inline bool IsShowAllAds = true;
  static inline bool IsShowOppenAppAds = true;
  static inline bool IsShow_MaxAppOpenAds = false;
  static inline bool IsShow_AdmobAppOpenAds = true;
  static inline bool IsShowBannerAds = true;
  static inline bool IsShowMediumBannerAds = true;
  static inline bool IsShowInterstitialAds = true;
  static inline bool MainMenuAds_One = true;
  static inline bool MainMenuAds_Two = true;
  static inline bool MainMenuAds_three = true;
  static inline bool MainMenuAds_four = true;
  static inline bool IsShowAdMobMenuAds_One = true;
  static inline bool IsShowAdMobMenuAds_Two = false;
  static inline bool IsShowAdMobMenuAds_Three = true;
  static inline bool IsShowAdMobMenuAds_four = false;
  static inline bool IsExitAds = true;
  static inline bool IsPauesAds = true;
  static inline bool IsFailAds = true;
  static inline bool IsCompleteAds = true;
  static inline bool IsGamePlayAds = true;
  static inline bool IsOtherAds = true;
  static inline bool IsShowAdtext = true;
  static inline float GamePlayAdTime = 60.0f;
  static inline float AppOnenAdTime = 0.0f;
  static inline int AppOnenAdCounter = 2;

  engine::Handle<Ads_Manager> ads_Manager;
  // Scene setting: the second network's banner stands beside the mediation banner 1.
  bool AdmobBanner = false;

  void Awake() override;
  void Start() override;

  // The player has accepted the privacy panel ("gdprok").
  static bool ConsentGiven();

 private:
  engine::Routine StartHandOff();
};
