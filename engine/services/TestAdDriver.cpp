#include "engine/services/TestAdDriver.h"

#include "engine/services/AdNetworks.h"

namespace engine {

namespace {
std::string Call(std::string_view name, MediationAdFormat format, const std::string& unit) {
  return std::string(name) + "(" + std::string(MediationAdFormatName(format)) + ", " + unit + ")";
}
}  // namespace

void TestAdDriver::CallLog::Add(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> TestAdDriver::CallLog::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void TestAdDriver::CallLog::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void TestAdDriver::Mediation::Record(std::string_view call) { log_->Add(std::string(call)); }
void TestAdDriver::Second::Record(std::string_view call) { log_->Add(std::string(call)); }

void TestAdDriver::Mediation::LoadAd(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("LoadAd", format, adUnitId));
}

bool TestAdDriver::Mediation::IsAdReady(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("IsAdReady", format, adUnitId));
  auto it = ready_.find(adUnitId);
  return it != ready_.end() && it->second;
}

void TestAdDriver::Mediation::ShowAd(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("ShowAd", format, adUnitId));
  ready_[adUnitId] = false;
}

void TestAdDriver::Mediation::HideAd(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("HideAd", format, adUnitId));
}

void TestAdDriver::Mediation::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
  Record("CreateBanner(" + adUnitId + ", " + std::to_string(static_cast<int>(position)) + ")");
}

void TestAdDriver::Mediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                      const std::string& value) {
  Record("SetBannerExtraParameter(" + adUnitId + ", " + key + ", " + value + ")");
}

void TestAdDriver::Mediation::SetBannerWidth(const std::string& adUnitId, float width) {
  Record("SetBannerWidth(" + adUnitId + ", " + std::to_string(static_cast<int>(width)) + ")");
}

void TestAdDriver::Mediation::CreateMRec(const std::string& adUnitId, MediationBannerPosition position) {
  Record("CreateMRec(" + adUnitId + ", " + std::to_string(static_cast<int>(position)) + ")");
}

void TestAdDriver::Mediation::SetReady(const std::string& adUnitId, bool ready) { ready_[adUnitId] = ready; }

TestAdDriver::TestAdDriver()
    : log_(std::make_shared<CallLog>()),
      mediation_(std::make_shared<Mediation>(log_)),
      second_(std::make_shared<Second>(log_)) {}

void TestAdDriver::Install() {
  AdNetworks::Install(mediation_, second_);
  installed_ = true;
}

TestAdDriver::~TestAdDriver() {
  if (installed_ && AdNetworks::Mediation() == mediation_) AdNetworks::Reset();
}

void TestAdDriver::RaiseRewarded(MediationEventKind kind, const std::string& adUnitId,
                                 MediationErrorCode code) {
  MediationEvent e;
  e.adUnitId = adUnitId;
  e.adInfo = {adUnitId, "REWARDED", "TestNetwork", 0};
  e.error.code = code;
  e.reward = {"coins", 1};
  mediation_->Raise(MediationAdFormat::Rewarded, kind, e);
}

void TestAdDriver::RaiseRevenue(MediationAdFormat format, const MediationAdInfo& info) {
  MediationEvent e;
  e.adUnitId = info.adUnitIdentifier;
  e.adInfo = info;
  mediation_->Raise(format, MediationEventKind::RevenuePaid, e);
}

}  // namespace engine
