/*
 * Simulates a second ad network on top of SimulatedAdHost, which supplies both the timers and the
 * drawing. Starting up and loading wait for the latency on a host timer, then pass their outcome
 * to Deliver, which carries the reports to the listeners. Timer and click callbacks hold weak
 * references, so a view or SDK released in the meantime is skipped. Fill decisions and ad values
 * come from one generator in the SDK, so results depend on the order in which loads finish. A
 * current World is needed when starting or loading; without one the call ends with no report.
 */
#include "engine/services/SimulatedSecondNetworkSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/SecondNetworkBannerView.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/detail/SimulatedAdHost.h"

namespace engine {

namespace {

constexpr const char* kCurrency = "USD";

// Gives the screen point as fractions, y growing upwards: Top is {0.5, 1}, BottomRight is {1, 0}.
// A value outside the cases falls back to top centre.
Vector2 AnchorOf(SecondNetworkAdPosition p) {
  switch (p) {
    case SecondNetworkAdPosition::Top:
      return {0.5f, 1};
    case SecondNetworkAdPosition::Bottom:
      return {0.5f, 0};
    case SecondNetworkAdPosition::TopLeft:
      return {0, 1};
    case SecondNetworkAdPosition::TopRight:
      return {1, 1};
    case SecondNetworkAdPosition::BottomLeft:
      return {0, 0};
    case SecondNetworkAdPosition::BottomRight:
      return {1, 0};
    case SecondNetworkAdPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 1};
}

// Draws only while loaded_ and shown_ are set and destroyed_ is not. Must be owned by a
// shared_ptr, because the callbacks start from weak_from_this().
class SimBanner : public SecondNetworkBannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::weak_ptr<SimulatedSecondNetworkSdk> sdk, std::string key, SecondNetworkAdPosition position,
            bool known)
      : sdk_(std::move(sdk)), key_(std::move(key)), position_(position), known_(known) {}
  void LoadAd(const AdRequest&) override {
    auto sdk = sdk_.lock();
    World* w = World::CurrentOrNull();
    if (!sdk || !w || destroyed_) return;
    std::weak_ptr<SimBanner> self = weak_from_this();
    SimulatedAdHost::Of(*w).After(sdk->latency(), [self] {
      auto view = self.lock();
      if (!view || view->destroyed_) return;
      auto owner = view->sdk_.lock();
      if (!owner) return;
      // For an unknown unit the && stops before NextFill(), so such a load uses up no random
      // number.
      view->loaded_ = view->known_ && owner->NextFill();
      // The handlers are copied, so the report does not depend on the view still existing when it
      // is delivered.
      SecondNetworkAdEvents events = view->events;
      const bool loaded = view->loaded_;
      const char* why = view->known_ ? "No fill" : "Invalid ad unit";
      owner->Deliver([events, loaded, why] {
        Fire(events, loaded ? SecondNetworkEvent::Loaded : SecondNetworkEvent::LoadFailed, loaded ? "" : why);
      });
      // shown_ starts true, so a first successful load puts the banner up without a Show(); a
      // Hide() during the wait prevents that.
      if (loaded && view->shown_) view->Draw();
    });
  }
  void Show() override {
    shown_ = true;
    Draw();
  }
  void Hide() override {
    shown_ = false;
    if (World* w = World::CurrentOrNull()) SimulatedAdHost::Of(*w).HideRect(key_);
  }
  void SetPosition(SecondNetworkAdPosition position) override {
    position_ = position;
    Draw();
  }
  // A load still waiting on its timer sees destroyed_ and ends without a report, and Draw()
  // refuses from here on.
  void Destroy() override {
    destroyed_ = true;
    if (World* w = World::CurrentOrNull()) SimulatedAdHost::Of(*w).RemoveRect(key_);
  }

 private:
  void Draw() {
    World* w = World::CurrentOrNull();
    if (!w || destroyed_ || !loaded_ || !shown_) return;
    std::weak_ptr<SimBanner> self = weak_from_this();
    SimulatedAdHost::Of(*w).ShowRect(
        key_, "Second banner (simulated ad)", AnchorOf(position_), {728, 90}, [self] {
          // The handlers are read at click time, because the host keeps the first click callback
          // of a rectangle however often Draw() runs.
          auto view = self.lock();
          if (!view) return;
          if (auto owner = view->sdk_.lock()) {
            SecondNetworkAdEvents events = view->events;
            owner->Deliver([events] { Fire(events, SecondNetworkEvent::Clicked); });
          }
        });
  }
  std::weak_ptr<SimulatedSecondNetworkSdk> sdk_;
  std::string key_;
  SecondNetworkAdPosition position_;
  bool known_;
  bool loaded_ = false, shown_ = true, destroyed_ = false;
};

// A loaded ad that can be on screen once: used_ is set by a successful Show() or by Destroy() and
// is not cleared again.
class SimFullScreen : public SecondNetworkFullScreenAd, public std::enable_shared_from_this<SimFullScreen> {
 public:
  SimFullScreen(std::weak_ptr<SimulatedSecondNetworkSdk> sdk, std::string title, uint32_t valueMicros)
      : sdk_(std::move(sdk)), title_(std::move(title)), value_(valueMicros) {}
  bool CanShowAd() const override { return !used_; }
  void Show() override {
    auto sdk = sdk_.lock();
    World* w = World::CurrentOrNull();
    if (!sdk) return;
    SecondNetworkAdEvents events = this->events;
    if (used_ || !w) {
      sdk->Deliver(
          [events] { Fire(events, SecondNetworkEvent::FailedToShow, "The ad cannot be shown now"); });
      return;
    }
    // One full-screen ad at a time, of either network: this one fails and can be shown later.
    std::weak_ptr<SimulatedSecondNetworkSdk> weakSdk = sdk_;
    // The null reward callback gives an overlay with a Close button only. The closure holds the
    // SDK weakly and the handlers by value, so Closed is reported even if the ad object is
    // released while on screen.
    const bool shown = SimulatedAdHost::Of(*w).ShowOverlay(title_, nullptr, [weakSdk, events] {
      if (auto owner = weakSdk.lock()) owner->Deliver([events] { Fire(events, SecondNetworkEvent::Closed); });
    });
    if (!shown) {
      sdk->Deliver(
          [events] { Fire(events, SecondNetworkEvent::FailedToShow, "Another full-screen ad is on screen"); });
      return;
    }
    // Set only after the overlay is up, so an ad refused because of another one keeps CanShowAd()
    // true.
    used_ = true;
    // Reported once it is on screen.
    const int64_t value = value_;
    // One delivery for all three reports keeps their order fixed. A value of 12500 micros is
    // 0.0125 of the currency.
    sdk->Deliver([events, value] {
      Fire(events, SecondNetworkEvent::Opened);
      Fire(events, SecondNetworkEvent::Impression);
      Fire(events, SecondNetworkEvent::Paid, {}, value, kCurrency);
    });
  }
  void Destroy() override { used_ = true; }

 private:
  std::weak_ptr<SimulatedSecondNetworkSdk> sdk_;
  std::string title_;
  int64_t value_;
  bool used_ = false;
};

}  // namespace

// Bad settings are replaced, not rejected: a negative or non-finite latency becomes 0, a fill rate
// of 1.7 becomes 1, -0.2 becomes 0, and a non-finite rate becomes 1.
SimulatedSecondNetworkSdk::SimulatedSecondNetworkSdk(double latencySeconds, double fillRate, uint32_t seed)
    : latency_(std::isfinite(latencySeconds) && latencySeconds > 0 ? latencySeconds : 0),
      fillRate_(std::isfinite(fillRate) ? std::clamp(fillRate, 0.0, 1.0) : 1.0),
      random_(seed) {}

InitializationStatus SimulatedSecondNetworkSdk::Adapters() {
  return {
      {"SimulatedNetwork.MobileAds", AdapterState::Ready, "Simulated main adapter"},
      {"SimulatedNetwork.PartnerAdapter", AdapterState::NotReady, "Simulated partner adapter (no account)"}};
}

void SimulatedSecondNetworkSdk::OnInitialize() {
  World* w = World::CurrentOrNull();
  if (!w) return;
  std::weak_ptr<SimulatedSecondNetworkSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).After(latency_, [self] {
    if (auto sdk = self.lock()) sdk->RaiseInitialized(Adapters());
  });
}

// The draw lies in [0, 1), so a rate of 0 fills nothing; at 0.3 a draw of 0.29 fills and 0.3 does
// not. A rate of 1 answers without advancing the generator.
bool SimulatedSecondNetworkSdk::NextFill() {
  return fillRate_ >= 1.0 || std::uniform_real_distribution<double>(0.0, 1.0)(random_) < fillRate_;
}

// The running number keeps two views of one unit apart in the host's rectangle map: "unit#1" and
// "unit#2".
std::shared_ptr<SecondNetworkBannerView> SimulatedSecondNetworkSdk::CreateBannerView(
    const std::string& adUnitId, SecondNetworkAdSize, SecondNetworkAdPosition position) {
  return std::make_shared<SimBanner>(weak_from_this(), adUnitId + "#" + std::to_string(nextView_++), position,
                                     !adUnitId.empty());
}

void SimulatedSecondNetworkSdk::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                                 LoadCallback done) {
  Load(adUnitId, "Interstitial (simulated second network)", std::move(done));
}

void SimulatedSecondNetworkSdk::LoadAppOpen(const std::string& adUnitId, const AdRequest&,
                                            LoadCallback done) {
  Load(adUnitId, "App-open ad (simulated second network)", std::move(done));
}

void SimulatedSecondNetworkSdk::Load(const std::string& adUnitId, const std::string& title, LoadCallback done) {
  World* w = World::CurrentOrNull();
  if (!w || !done) return;
  std::weak_ptr<SimulatedSecondNetworkSdk> self = weak_from_this();
  const bool known = !adUnitId.empty();  // a network refuses a unit it does not know
  SimulatedAdHost::Of(*w).After(latency_, [self, title, done, known] {
    auto sdk = self.lock();
    if (!sdk) return;
    std::shared_ptr<SecondNetworkFullScreenAd> ad;
    std::optional<std::string> error;
    if (!known) {
      error = "Invalid ad unit";
    } else if (sdk->NextFill()) {
      // A made-up impression value of 1000 to 20000 micro-dollars.
      const auto value = static_cast<uint32_t>(std::uniform_int_distribution<int>(1000, 20000)(sdk->random_));
      // The value was drawn from the same generator just after the fill decision, so a filled load
      // moves the sequence further than an unfilled one.
      ad = std::make_shared<SimFullScreen>(self, title, value);
    } else {
      error = "No fill";
    }
    // Exactly one of ad and error is set when the callback runs.
    sdk->Deliver([done, ad, error] { done(ad, error); });
  });
}

}  // namespace engine
