#pragma once
// Fake ad networks for tests: both SDKs record every call, in one list and in order
// ("SetSdkKey(k)", "LoadAd(REWARDED, unit)", "Second.Initialize", ...), and the test raises
// any report on demand, from the main thread or another one. Readiness per unit is set by
// the test; a show makes the unit not ready, as a real one does.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkBannerView.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/SecondNetworkSdk.h"

namespace engine {

class TestAdDriver {
 public:
  class CallLog;
  class Mediation : public MediationSdk {
   public:
    explicit Mediation(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void LoadAd(MediationAdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(MediationAdFormat format, const std::string& adUnitId) override;
    void ShowAd(MediationAdFormat format, const std::string& adUnitId) override;
    void HideAd(MediationAdFormat format, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) override;
    void UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    void SetReady(const std::string& adUnitId, bool ready);

   protected:
    void Record(std::string_view call) override;
    void OnInitialize() override {}

   private:
    std::shared_ptr<CallLog> log_;
    std::map<std::string, bool> ready_;
  };
  // A second-network banner view that records "Second.Banner.<Call>".
  class Banner : public SecondNetworkBannerView {
   public:
    explicit Banner(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void SetPosition(SecondNetworkAdPosition position) override;
    void Destroy() override;

   private:
    std::shared_ptr<CallLog> log_;
  };
  // A loaded second-network ad: showable until shown (or until the test says otherwise);
  // records "Second.Show(<unit>#<serial>)" and "Second.Destroy(<unit>#<serial>)", the serial
  // counting the driver's loaded ads from 1.
  class FullScreen : public SecondNetworkFullScreenAd {
   public:
    FullScreen(std::shared_ptr<CallLog> log, std::string unit, int serial)
        : log_(std::move(log)), unit_(std::move(unit)), serial_(serial) {}
    bool CanShowAd() const override { return canShow; }
    void Show() override;
    void Destroy() override;
    const std::string& unit() const { return unit_; }
    int serial() const { return serial_; }
    bool canShow = true;
    bool destroyed = false;

   private:
    std::shared_ptr<CallLog> log_;
    std::string unit_;
    int serial_;
  };
  enum class LoadOutcome { Ad, Error, Neither };
  class Second : public SecondNetworkSdk {
   public:
    explicit Second(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    std::shared_ptr<SecondNetworkBannerView> CreateBannerView(const std::string& adUnitId,
                                                              SecondNetworkAdSize size,
                                                              SecondNetworkAdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;

    // Completes the oldest pending interstitial (or app-open) load; the ad it hands over,
    // or null. False in `ok` when no load of that kind was pending.
    std::shared_ptr<FullScreen> CompleteLoad(bool appOpen, LoadOutcome outcome,
                                             const std::string& error = "No fill", bool* ok = nullptr);
    size_t PendingLoads(bool appOpen) const;
    // The latest banner view made, or null.
    std::shared_ptr<Banner> banner() const { return banner_; }

   protected:
    void Record(std::string_view call) override;
    void OnInitialize() override {}

   private:
    struct Pending {
      bool appOpen;
      std::string unit;
      LoadCallback done;
    };
    std::shared_ptr<CallLog> log_;
    std::vector<Pending> pending_;
    std::shared_ptr<Banner> banner_;
    int serials_ = 0;
  };
  class CallLog {
   public:
    void Add(std::string call);
    std::vector<std::string> Calls() const;
    void Clear();

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
  };

  TestAdDriver();
  // Makes these the networks the ad layer finds (AdNetworks); the destructor resets them.
  void Install();
  ~TestAdDriver();

  std::vector<std::string> Calls() const { return log_->Calls(); }
  void ClearCalls() { log_->Clear(); }
  Mediation& mediation() { return *mediation_; }
  Second& second() { return *second_; }

  // The rewarded-video report with the unit and an ad record of that unit.
  void RaiseRewarded(MediationEventKind kind, const std::string& adUnitId,
                     MediationErrorCode code = MediationErrorCode::Unspecified);
  void RaiseRevenue(MediationAdFormat format, const MediationAdInfo& info);
  // Any mediation report of `format` about `adUnitId`, with an ad record of that unit.
  void RaiseMediation(MediationAdFormat format, MediationEventKind kind, const std::string& adUnitId,
                      MediationErrorCode code = MediationErrorCode::Unspecified);
  // A report of a second-network ad, delivered like the network's own.
  void RaiseSecond(const SecondNetworkAdEvents& events, SecondNetworkEvent event,
                   const std::string& message = {}, int64_t valueMicros = 0,
                   const std::string& currencyCode = {});

 private:
  std::shared_ptr<CallLog> log_;
  std::shared_ptr<Mediation> mediation_;
  std::shared_ptr<Second> second_;
  bool installed_ = false;
};

}  // namespace engine
