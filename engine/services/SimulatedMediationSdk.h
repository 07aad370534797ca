#pragma once
// The app's mediation network: a load fills after `latency` seconds of real time with
// probability `fillRate`, else fails with NoFill; a shown interstitial or rewarded video is an
// overlay of SimulatedAdHost (rewarded: "Get reward" reports the reward and closes, "Close"
// closes without one); each shown ad reports a small made-up revenue. Banner-type views are
// accepted and kept as calls only (nothing is drawn).
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/services/MediationSdk.h"

namespace engine {

class SimulatedMediationSdk : public MediationSdk,
                              public std::enable_shared_from_this<SimulatedMediationSdk> {
 public:
  SimulatedMediationSdk(double fillRate, double latencySeconds, uint32_t seed = 1);

  void LoadAd(MediationAdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(MediationAdFormat format, const std::string& adUnitId) override;
  void ShowAd(MediationAdFormat format, const std::string& adUnitId) override;
  void HideAd(MediationAdFormat /*format*/, const std::string& /*adUnitId*/) override {}
  void CreateBanner(const std::string& /*adUnitId*/, MediationBannerPosition /*position*/) override {}
  void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void SetBannerWidth(const std::string& /*adUnitId*/, float /*width*/) override {}
  void CreateMRec(const std::string& /*adUnitId*/, MediationBannerPosition /*position*/) override {}

  static constexpr const char* kNetworkName = "SimulatedNetwork";

 protected:
  void OnInitialize() override;

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  MediationEvent EventFor(MediationAdFormat format, const std::string& adUnitId) const;
  double fillRate_;
  double latency_;
  std::mt19937 random_;  // its own, so ads never shift the game's seeded sequence
  std::map<std::string, UnitState> units_;
  bool showing_ = false;
};

}  // namespace engine
