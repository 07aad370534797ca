#pragma once
// The app's second network: its start reports, after `latency` seconds of real time, one
// ready adapter "SimulatedNetwork.MobileAds" and one partner adapter that is not ready. Its
// banner view is a rectangle of SimulatedAdHost once loaded and shown; an interstitial or
// app-open load hands over an ad after the latency (or a "No fill" error, by `fillRate`, the
// ad settings' share of loads that fill unless given),
// and a shown one is the host's overlay, reported opened, paid and, on "Close", closed.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/services/AdSettings.h"
#include "engine/services/SecondNetworkSdk.h"

namespace engine {

class SimulatedSecondNetworkSdk : public SecondNetworkSdk,
                                  public std::enable_shared_from_this<SimulatedSecondNetworkSdk> {
 public:
  explicit SimulatedSecondNetworkSdk(double latencySeconds, double fillRate = AdSettings::Current().fillRate,
                                     uint32_t seed = 2);
  static InitializationStatus Adapters();

  std::shared_ptr<SecondNetworkBannerView> CreateBannerView(const std::string& adUnitId,
                                                            SecondNetworkAdSize size,
                                                            SecondNetworkAdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
  void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;

  // Whether the next load fills, from the simulation's own generator.
  bool NextFill();
  double latency() const { return latency_; }

 protected:
  void OnInitialize() override;

 private:
  void Load(const std::string& adUnitId, const std::string& title, LoadCallback done);
  double latency_;
  double fillRate_;
  std::mt19937 random_;
  int nextView_ = 1;
};

}  // namespace engine
