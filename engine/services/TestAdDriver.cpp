/*
 * Stands in for both ad networks in tests by logging calls and leaving the outcomes to the test.
 * The two fakes, their banner and their full-screen ads share one CallLog, so calls to either
 * network end up in a single ordered list. The fakes' own methods raise no events: the test
 * completes queued loads with CompleteLoad and sends reports through the Raise methods. Install
 * must be called before the ad layer can find the fakes, and the destructor takes them out again.
 */
#include "engine/services/TestAdDriver.h"

#include "engine/services/AdNetworks.h"

namespace engine {

namespace {
// Builds the log text for calls about a format and a unit, such as "LoadAd(REWARDED, unit)". Tests
// compare these strings, so a change of spacing or punctuation breaks them.
std::string Call(std::string_view name, MediationAdFormat format, const std::string& unit) {
  return std::string(name) + "(" + std::string(MediationAdFormatName(format)) + ", " + unit + ")";
}
}  // namespace

void TestAdDriver::CallLog::Add(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

// Returns a copy made under the lock, so the caller can walk it while another thread adds calls.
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

// The question itself is logged too. Readiness is looked up by unit alone, whatever the format,
// and a unit that was not set counts as not ready.
bool TestAdDriver::Mediation::IsAdReady(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("IsAdReady", format, adUnitId));
  auto it = ready_.find(adUnitId);
  return it != ready_.end() && it->second;
}

// Shows nothing and raises no report; it only uses up the readiness, so the test calls SetReady
// again before the next show.
void TestAdDriver::Mediation::ShowAd(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("ShowAd", format, adUnitId));
  ready_[adUnitId] = false;
}

void TestAdDriver::Mediation::HideAd(MediationAdFormat format, const std::string& adUnitId) {
  Record(Call("HideAd", format, adUnitId));
}

// Positions are logged as the enum's number, so reordering the enum changes the expected strings.
void TestAdDriver::Mediation::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
  Record("CreateBanner(" + adUnitId + ", " + std::to_string(static_cast<int>(position)) + ")");
}

void TestAdDriver::Mediation::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                      const std::string& value) {
  Record("SetBannerExtraParameter(" + adUnitId + ", " + key + ", " + value + ")");
}

// The cast drops the fraction: a width of 320.9 is logged as 320.
void TestAdDriver::Mediation::SetBannerWidth(const std::string& adUnitId, float width) {
  Record("SetBannerWidth(" + adUnitId + ", " + std::to_string(static_cast<int>(width)) + ")");
}

void TestAdDriver::Mediation::CreateMRec(const std::string& adUnitId, MediationBannerPosition position) {
  Record("CreateMRec(" + adUnitId + ", " + std::to_string(static_cast<int>(position)) + ")");
}

void TestAdDriver::Mediation::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner(" + adUnitId + ")");
}
void TestAdDriver::Mediation::HideBanner(const std::string& adUnitId) {
  Record("HideBanner(" + adUnitId + ")");
}
void TestAdDriver::Mediation::UpdateMRecPosition(const std::string& adUnitId,
                                                 MediationBannerPosition position) {
  Record("UpdateMRecPosition(" + adUnitId + ", " + std::to_string(static_cast<int>(position)) + ")");
}
void TestAdDriver::Mediation::ShowMRec(const std::string& adUnitId) { Record("ShowMRec(" + adUnitId + ")"); }
void TestAdDriver::Mediation::HideMRec(const std::string& adUnitId) { Record("HideMRec(" + adUnitId + ")"); }

void TestAdDriver::Banner::LoadAd(const AdRequest&) { log_->Add("Second.Banner.LoadAd"); }
void TestAdDriver::Banner::Show() { log_->Add("Second.Banner.Show"); }
void TestAdDriver::Banner::Hide() { log_->Add("Second.Banner.Hide"); }
void TestAdDriver::Banner::SetPosition(SecondNetworkAdPosition position) {
  log_->Add("Second.Banner.SetPosition(" + std::to_string(static_cast<int>(position)) + ")");
}
void TestAdDriver::Banner::Destroy() { log_->Add("Second.Banner.Destroy"); }

// The serial tells apart two ads loaded for the same unit. Opened, paid and closed reports are
// left to RaiseSecond.
void TestAdDriver::FullScreen::Show() {
  log_->Add("Second.Show(" + unit_ + "#" + std::to_string(serial_) + ")");
  canShow = false;
}
void TestAdDriver::FullScreen::Destroy() {
  log_->Add("Second.Destroy(" + unit_ + "#" + std::to_string(serial_) + ")");
  destroyed = true;
}

std::shared_ptr<SecondNetworkBannerView> TestAdDriver::Second::CreateBannerView(
    const std::string& adUnitId, SecondNetworkAdSize size, SecondNetworkAdPosition position) {
  Record("Second.CreateBannerView(" + adUnitId + ", " + std::to_string(static_cast<int>(size)) + ", " +
         std::to_string(static_cast<int>(position)) + ")");
  // Only the latest view is kept for banner(); an earlier one lives on as long as its caller holds
  // it.
  banner_ = std::make_shared<Banner>(log_);
  return banner_;
}

void TestAdDriver::Second::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                            LoadCallback done) {
  Record("Second.LoadInterstitial(" + adUnitId + ")");
  // The callback waits here until CompleteLoad picks it, so a test can look at the state while a
  // load is under way.
  pending_.push_back({false, adUnitId, std::move(done)});
}

void TestAdDriver::Second::LoadAppOpen(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
  Record("Second.LoadAppOpen(" + adUnitId + ")");
  pending_.push_back({true, adUnitId, std::move(done)});
}

size_t TestAdDriver::Second::PendingLoads(bool appOpen) const {
  size_t n = 0;
  // The comparison adds 1 for a load of the wanted kind and 0 for the other.
  for (const Pending& p : pending_) n += p.appOpen == appOpen;
  return n;
}

// Finishes the oldest load of one kind and leaves the rest in order. With interstitial A, app-open
// B and interstitial C pending, appOpen = true takes B and leaves A, C.
std::shared_ptr<TestAdDriver::FullScreen> TestAdDriver::Second::CompleteLoad(bool appOpen,
                                                                             LoadOutcome outcome,
                                                                             const std::string& error,
                                                                             bool* ok) {
  // Lets the caller tell a null result for Error or Neither from having had no load to complete.
  if (ok) *ok = false;
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].appOpen != appOpen) continue;
    // Taken out of the list before the callback can run, so a callback that starts another load
    // neither disturbs this entry nor finds it still pending.
    Pending p = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (ok) *ok = true;
    std::shared_ptr<FullScreen> ad;
    // Serials advance only for the Ad outcome, so failed loads leave no gaps.
    if (outcome == LoadOutcome::Ad) ad = std::make_shared<FullScreen>(log_, p.unit, ++serials_);
    std::optional<std::string> message;
    // With Neither, both ad and message stay empty, which lets a test try a callback that receives
    // nothing at all.
    if (outcome == LoadOutcome::Error) message = error;
    if (p.done) {
      LoadCallback done = p.done;
      Deliver([done, ad, message] { done(ad, message); });
    }
    return ad;
  }
  return nullptr;
}

void TestAdDriver::Mediation::SetReady(const std::string& adUnitId, bool ready) { ready_[adUnitId] = ready; }

// The log must be created first because both fakes receive it; this relies on log_ being declared
// before them in the class.
TestAdDriver::TestAdDriver()
    : log_(std::make_shared<CallLog>()),
      mediation_(std::make_shared<Mediation>(log_)),
      second_(std::make_shared<Second>(log_)) {}

void TestAdDriver::Install() {
  AdNetworks::Install(mediation_, second_);
  installed_ = true;
}

// Resets only while this driver's mediation is still the installed one, so networks installed
// later by someone else stay in place.
TestAdDriver::~TestAdDriver() {
  if (installed_ && AdNetworks::Mediation() == mediation_) AdNetworks::Reset();
}

// The error code and a reward of 1 coins are filled in for whatever kind is raised, so one helper
// serves success and failure reports.
void TestAdDriver::RaiseRewarded(MediationEventKind kind, const std::string& adUnitId,
                                 MediationErrorCode code) {
  MediationEvent e;
  e.adUnitId = adUnitId;
  e.adInfo = {adUnitId, "REWARDED", "TestNetwork", 0};
  e.error.code = code;
  e.reward = {"coins", 1};
  mediation_->Raise(MediationAdFormat::Rewarded, kind, e);
}

// Differs from RaiseRewarded in leaving the reward at its default and taking the format name from
// the argument.
void TestAdDriver::RaiseMediation(MediationAdFormat format, MediationEventKind kind,
                                  const std::string& adUnitId, MediationErrorCode code) {
  MediationEvent e;
  e.adUnitId = adUnitId;
  e.adInfo = {adUnitId, std::string(MediationAdFormatName(format)), "TestNetwork", 0};
  e.error.code = code;
  mediation_->Raise(format, kind, e);
}

void TestAdDriver::RaiseSecond(const SecondNetworkAdEvents& events, SecondNetworkEvent event,
                               const std::string& message, int64_t valueMicros,
                               const std::string& currencyCode) {
  // Everything is captured by value, so the report does not depend on the caller's arguments
  // outliving this call.
  second_->Deliver([events, event, message, valueMicros, currencyCode] {
    Fire(events, event, message, valueMicros, currencyCode);
  });
}

// The record is passed on unchanged, revenue included, and the event's unit is taken from it so
// that the two agree.
void TestAdDriver::RaiseRevenue(MediationAdFormat format, const MediationAdInfo& info) {
  MediationEvent e;
  e.adUnitId = info.adUnitIdentifier;
  e.adInfo = info;
  mediation_->Raise(format, MediationEventKind::RevenuePaid, e);
}

}  // namespace engine
