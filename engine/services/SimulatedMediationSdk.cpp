/*
 * Plays an ad network inside the game: loads finish after a fixed latency, succeed at a set rate,
 * and ads appear through the world's SimulatedAdHost. Full-screen units move through loading,
 * ready and showing in units_, and return to idle after a failed load or a closed ad; banners and
 * rectangles live in views_, created once and then shown or hidden. Timers and buttons hold weak
 * pointers, so the object must be owned by a shared_ptr for them to do anything. State is updated
 * before the matching event is raised, because a handler may call back at once.
 */
#include "engine/services/SimulatedMediationSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/detail/SimulatedAdHost.h"

namespace engine {

namespace {
// Limits a rate to 0..1: -0.5 gives 0 and 1.7 gives 1, while NaN and infinities of either sign
// give 1.
double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; }
}  // namespace

// A latency that is negative, NaN or infinite becomes 0; the same seed with the same order of
// draws repeats the same fills and revenues.
SimulatedMediationSdk::SimulatedMediationSdk(double fillRate, double latencySeconds, uint32_t seed)
    : fillRate_(Clamp01(fillRate)),
      latency_(std::isfinite(latencySeconds) && latencySeconds > 0 ? latencySeconds : 0),
      random_(seed) {}

MediationEvent SimulatedMediationSdk::EventFor(MediationAdFormat format, const std::string& adUnitId) const {
  MediationEvent e;
  e.adUnitId = adUnitId;
  e.adInfo = {adUnitId, std::string(MediationAdFormatName(format)), kNetworkName, 0};
  return e;
}

void SimulatedMediationSdk::OnInitialize() {
  World* w = World::CurrentOrNull();
  // Without a current world no timer is set, so this call leads to no ready event.
  if (!w) return;
  std::weak_ptr<SimulatedMediationSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).After(latency_, [self] {
    if (auto sdk = self.lock()) sdk->RaiseInitialized();
  });
}

void SimulatedMediationSdk::LoadAd(MediationAdFormat format, const std::string& adUnitId) {
  World* w = World::CurrentOrNull();
  UnitState& state = units_[adUnitId];
  // A unit already loading or ready keeps its one load: a repeated call raises no second event.
  if (!w || state == UnitState::Loading || state == UnitState::Ready) return;
  if (state == UnitState::Showing) {
    Log::Warning("SimulatedNetwork: load of " + adUnitId + " refused while it is on screen");
    return;
  }
  state = UnitState::Loading;
  std::weak_ptr<SimulatedMediationSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).After(latency_, [self, format, adUnitId] {
    auto sdk = self.lock();
    if (!sdk) return;
    MediationEvent e = sdk->EventFor(format, adUnitId);
    if (adUnitId.empty()) {  // a network refuses a unit it does not know
      sdk->units_[adUnitId] = UnitState::Idle;
      e.error = {MediationErrorCode::InvalidAdUnitId, "No ad unit given"};
      sdk->Raise(format, MediationEventKind::LoadFailed, e);
      return;
    }
    // A draw from 0 up to 1 is compared with the rate: at 0.25 a draw of 0.1 fills and one of 0.25
    // does not. The draw comes first, so it advances random_ even at rate 1; swapping the operands
    // would change later values for a given seed.
    const bool fill = std::uniform_real_distribution<double>(0.0, 1.0)(sdk->random_) < sdk->fillRate_ ||
                      sdk->fillRate_ >= 1.0;
    if (fill) {
      sdk->units_[adUnitId] = UnitState::Ready;
      sdk->Raise(format, MediationEventKind::Loaded, e);
    } else {
      // Idle again, so a LoadFailed handler can call LoadAd straight away.
      sdk->units_[adUnitId] = UnitState::Idle;
      e.error = {MediationErrorCode::NoFill, "No ad to show"};
      sdk->Raise(format, MediationEventKind::LoadFailed, e);
    }
  });
}

bool SimulatedMediationSdk::IsAdReady(MediationAdFormat /*format*/, const std::string& adUnitId) {
  auto it = units_.find(adUnitId);
  // The state is kept per unit identifier, whatever the format.
  return it != units_.end() && it->second == UnitState::Ready;
}

void SimulatedMediationSdk::ShowAd(MediationAdFormat format, const std::string& adUnitId) {
  World* w = World::CurrentOrNull();
  MediationEvent e = EventFor(format, adUnitId);
  // One full-screen ad at a time, of either network: a further show fails and the ad stays ready.
  const bool another = w && SimulatedAdHost::Of(*w).OverlayShown();
  if (!w || !IsAdReady(format, adUnitId) || another) {
    // An overlay already on screen decides the error, even when this unit was not loaded either.
    e.error = {another ? MediationErrorCode::FullscreenAdAlreadyShowing : MediationErrorCode::FullscreenAdNotReady,
               "The ad cannot be shown now"};
    Raise(format, MediationEventKind::DisplayFailed, e);
    return;
  }

  std::weak_ptr<SimulatedMediationSdk> self = weak_from_this();
  auto closed = [self, format, adUnitId, e] {
    auto sdk = self.lock();
    if (!sdk) return;
    sdk->units_[adUnitId] = UnitState::Idle;
    sdk->Raise(format, MediationEventKind::Hidden, e);
  };
  // Left empty for the other formats, which gives their overlay no reward button.
  std::function<void()> reward;
  if (format == MediationAdFormat::Rewarded) {
    reward = [self, format, e, closed] {
      if (auto sdk = self.lock()) {
        MediationEvent r = e;
        r.reward = {"reward", 1};
        sdk->Raise(format, MediationEventKind::ReceivedReward, r);
      }
      // Taking the reward also ends the ad, so one click raises ReceivedReward and then Hidden;
      // closing without it raises only Hidden.
      closed();
    };
  }
  const std::string title = format == MediationAdFormat::Rewarded  ? "Rewarded video (simulated ad)"
                            : format == MediationAdFormat::AppOpen ? "App-open ad (simulated ad)"
                                                                   : "Interstitial (simulated ad)";
  // The reward function holds its own copy of closed, so closed can still be moved here.
  SimulatedAdHost::Of(*w).ShowOverlay(title, std::move(reward), std::move(closed));
  units_[adUnitId] = UnitState::Showing;
  Log::Info("SimulatedNetwork: showing " + std::string(MediationAdFormatName(format)) + " " + adUnitId);
  // The impression is paid once the ad is on screen: a made-up value between a tenth of a
  // cent and two cents.
  MediationEvent paid = e;
  // Shares random_ with the fill draws, so each show shifts the draws of later loads.
  paid.adInfo.revenue = std::uniform_real_distribution<double>(0.001, 0.02)(random_);
  Raise(format, MediationEventKind::RevenuePaid, paid);
}

namespace {
// Gives the anchor as fractions from the bottom left: TopRight is (1, 1), CenterLeft is (0, 0.5).
// A value outside the listed cases falls to top centre.
Vector2 AnchorOf(MediationBannerPosition p) {
  switch (p) {
    case MediationBannerPosition::TopLeft:
      return {0, 1};
    case MediationBannerPosition::TopCenter:
      return {0.5f, 1};
    case MediationBannerPosition::TopRight:
      return {1, 1};
    case MediationBannerPosition::Centered:
      return {0.5f, 0.5f};
    case MediationBannerPosition::CenterLeft:
      return {0, 0.5f};
    case MediationBannerPosition::CenterRight:
      return {1, 0.5f};
    case MediationBannerPosition::BottomLeft:
      return {0, 0};
    case MediationBannerPosition::BottomCenter:
      return {0.5f, 0};
    case MediationBannerPosition::BottomRight:
      return {1, 0};
  }
  return {0.5f, 1};
}
}  // namespace

void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
  CreateView(MediationAdFormat::Banner, adUnitId, position);
}

void SimulatedMediationSdk::CreateMRec(const std::string& adUnitId, MediationBannerPosition position) {
  CreateView(MediationAdFormat::MRec, adUnitId, position);
}

void SimulatedMediationSdk::UpdateMRecPosition(const std::string& adUnitId,
                                               MediationBannerPosition position) {
  auto it = views_.find(adUnitId);
  // Only the stored position changes; ShowView reads it at its next call.
  if (it != views_.end()) it->second.position = position;
}

// A view loads once, after the latency, like the full-screen units.
void SimulatedMediationSdk::CreateView(MediationAdFormat format, const std::string& adUnitId,
                                       MediationBannerPosition position) {
  World* w = World::CurrentOrNull();
  // The first creation of an identifier wins, even if a later one asks for the other format.
  if (!w || views_.count(adUnitId)) return;
  views_[adUnitId] = {format, position, false};
  std::weak_ptr<SimulatedMediationSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).After(latency_, [self, format, adUnitId] {
    auto sdk = self.lock();
    if (!sdk) return;
    const bool known = !adUnitId.empty();
    // Unlike in LoadAd, an empty identifier or a rate of 1 short-circuits before the draw, so the
    // fill test then leaves random_ untouched.
    const bool fill = known && (sdk->fillRate_ >= 1.0 ||
                                std::uniform_real_distribution<double>(0.0, 1.0)(sdk->random_) < sdk->fillRate_);
    MediationEvent e = sdk->EventFor(format, adUnitId);
    sdk->views_[adUnitId].loaded = fill;
    if (fill) {
      sdk->Raise(format, MediationEventKind::Loaded, e);
      MediationEvent paid = e;
      // A view earns when it loads rather than when it is shown, at a tenth of the full-screen
      // range.
      paid.adInfo.revenue = std::uniform_real_distribution<double>(0.0001, 0.002)(sdk->random_);
      sdk->Raise(format, MediationEventKind::RevenuePaid, paid);
    } else if (!known) {
      e.error = {MediationErrorCode::InvalidAdUnitId, "No ad unit given"};
      sdk->Raise(format, MediationEventKind::LoadFailed, e);
    } else {
      e.error = {MediationErrorCode::NoFill, "No ad to show"};
      sdk->Raise(format, MediationEventKind::LoadFailed, e);
    }
  });
}

void SimulatedMediationSdk::ShowView(const std::string& adUnitId) {
  World* w = World::CurrentOrNull();
  auto it = views_.find(adUnitId);
  // A show before the load has finished is dropped, not remembered, so callers show a view after
  // its Loaded event.
  if (!w || it == views_.end() || !it->second.loaded) return;
  const MediationAdFormat format = it->second.format;
  const bool mrec = format == MediationAdFormat::MRec;
  std::weak_ptr<SimulatedMediationSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).ShowRect(
      adUnitId, mrec ? "Medium rectangle (simulated ad)" : "Banner (simulated ad)",
      AnchorOf(it->second.position), mrec ? Vector2{600, 500} : Vector2{728, 90}, [self, format, adUnitId] {
        if (auto sdk = self.lock())
          sdk->Raise(format, MediationEventKind::Clicked, sdk->EventFor(format, adUnitId));
      });
}

void SimulatedMediationSdk::HideView(const std::string& adUnitId) {
  // The entry in views_ stays loaded, so the view can be shown again without another load.
  if (World* w = World::CurrentOrNull()) SimulatedAdHost::Of(*w).HideRect(adUnitId);
}

}  // namespace engine
