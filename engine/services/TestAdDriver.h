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
    void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) override;
    void SetReady(const std::string& adUnitId, bool ready);

   protected:
    void Record(std::string_view call) override;
    void OnInitialize() override {}

   private:
    std::shared_ptr<CallLog> log_;
    std::map<std::string, bool> ready_;
  };
  class Second : public SecondNetworkSdk {
   public:
    explicit Second(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

   protected:
    void Record(std::string_view call) override;
    void OnInitialize() override {}

   private:
    std::shared_ptr<CallLog> log_;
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

 private:
  std::shared_ptr<CallLog> log_;
  std::shared_ptr<Mediation> mediation_;
  std::shared_ptr<Second> second_;
  bool installed_ = false;
};

}  // namespace engine
