#pragma once
// The app's mediation network: a load fills after `latency` seconds of real time with
// probability `fillRate`, else fails with NoFill; a shown interstitial or rewarded video is an
// overlay of SimulatedAdHost (rewarded: "Get reward" reports the reward and closes, "Close"
// closes without one); each shown ad reports a small made-up revenue. Banners and the medium
// rectangle load like the others once created and are drawn as rectangles of the host at
// their positions while shown; a click on one reports a click.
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
  void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) override;
  void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void SetBannerWidth(const std::string& /*adUnitId*/, float /*width*/) override {}
  void ShowBanner(const std::string& adUnitId) override { ShowView(adUnitId); }
  void HideBanner(const std::string& adUnitId) override { HideView(adUnitId); }
  void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) override;
  void UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition position) override;
  void ShowMRec(const std::string& adUnitId) override { ShowView(adUnitId); }
  void HideMRec(const std::string& adUnitId) override { HideView(adUnitId); }

  static constexpr const char* kNetworkName = "SimulatedNetwork";

 protected:
  void OnInitialize() override;

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  MediationEvent EventFor(MediationAdFormat format, const std::string& adUnitId) const;
  struct View {
    MediationAdFormat format = MediationAdFormat::Banner;
    MediationBannerPosition position = MediationBannerPosition::TopCenter;
    bool loaded = false;
  };
  void CreateView(MediationAdFormat format, const std::string& adUnitId, MediationBannerPosition position);
  void ShowView(const std::string& adUnitId);
  void HideView(const std::string& adUnitId);
  std::map<std::string, View> views_;
  double fillRate_;
  double latency_;
  std::mt19937 random_;  // its own, so ads never shift the game's seeded sequence
  std::map<std::string, UnitState> units_;
};

}  // namespace engine
