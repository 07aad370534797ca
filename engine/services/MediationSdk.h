#pragma once
// The mediation ad network as the ad layer sees it: consent, key, start with a ready event,
// ads by unit identifier, and events per format. Handlers are registered per format and kind;
// a report raised on any thread reaches them on the main thread (through the world's
// main-thread queue) when the main-thread option is on, else on the raising thread.
// Implementations: SimulatedMediationSdk (the app) and TestAdDriver (tests).
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AdTypes.h"
#include "engine/services/ReportDelivery.h"

namespace engine {

class World;

class MediationSdk {
 public:
  using Handler = std::function<void(const MediationEvent&)>;

  virtual ~MediationSdk() = default;

  void SetHasUserConsent(bool consent);
  void SetSdkKey(const std::string& key);
  void SetInvokeEventsOnMainThread(bool on);
  void AddInitializedHandler(std::function<void()> handler);
  void AddHandler(MediationAdFormat format, MediationEventKind kind, Handler handler);
  // Starts the SDK (without a list of units); the ready event follows.
  void InitializeSdk();

  virtual void LoadAd(MediationAdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsAdReady(MediationAdFormat format, const std::string& adUnitId) = 0;
  // Full-screen formats; no placement, no custom data.
  virtual void ShowAd(MediationAdFormat format, const std::string& adUnitId) = 0;
  virtual void HideAd(MediationAdFormat format, const std::string& adUnitId) = 0;
  // Banner-type views, created once at start-up.
  virtual void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) = 0;
  virtual void UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;

  bool hasUserConsent() const { return consent_; }
  const std::string& sdkKey() const { return sdkKey_; }
  bool invokesOnMainThread() const;
  size_t HandlerCount(MediationAdFormat format, MediationEventKind kind) const;

  // Any thread: hands the report to the registered handlers (see the class comment).
  void Raise(MediationAdFormat format, MediationEventKind kind, const MediationEvent& event);
  void RaiseInitialized();

 protected:
  // Called by every public call with a short description, for recording fakes.
  virtual void Record(std::string_view /*call*/) {}
  virtual void OnInitialize() = 0;

 private:
  void Deliver(std::function<void()> work);

  mutable std::mutex mutex_;
  bool consent_ = false;
  std::string sdkKey_;
  ReportTarget target_;  // the world that started the SDK takes the reports; guarded by mutex_
  std::vector<std::function<void()>> initialized_;
  std::map<std::pair<MediationAdFormat, MediationEventKind>, std::vector<Handler>> handlers_;
};

}  // namespace engine
