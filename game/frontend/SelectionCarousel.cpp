/*
 * Holds the steps that selection panels share: showing an item, checking whether it is owned, and
 * unlocking it for cash or a video. ModleNum is the item on show, while ownership and cash live in
 * Prefs. A move goes through MoveSteps, which picks the next number, hides the old item, shows the
 * new one and refreshes the buttons. ActiveCarSteps draws the current item without a move and
 * leaves the buttons to its caller.
 */
#include "game/frontend/SelectionCarousel.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/SoundsManager.h"

namespace {
// An index outside the list is logged and skipped, so a list shorter than the item count costs a
// warning, not a bad access.
void SetAt(const std::vector<engine::Handle<engine::GameObject>>& list, int index, bool on) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Warning("Carousel: no object for item " + std::to_string(index));
    return;
  }
  if (engine::GameObject* go = list[static_cast<size_t>(index)].Get()) go->SetActive(on);
}
void SetObject(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
}  // namespace

void SelectionCarousel::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

bool SelectionCarousel::Owned(int index) const { return engine::Prefs::GetInt(UnlockedKey(index)) == 1; }

void SelectionCarousel::Grant(int index) { engine::Prefs::SetInt(UnlockedKey(index), 1); }

// A stored 7 with 5 items gives 0, and the pref itself is left as it was. With no items the result
// is still 0, so code that indexes by it must test the range again.
int SelectionCarousel::ReadChoice(std::string_view key) const {
  const int n = engine::Prefs::GetInt(key, 0);
  if (n < 0 || n >= itemCount()) {
    engine::Log::Warning("Carousel: stored " + std::string(key) + " " + std::to_string(n) +
                         " is not an item; showing item 0");
    return 0;
  }
  return n;
}

void SelectionCarousel::SetModel(int index, bool on) const { SetAt(CarModle, index, on); }
void SelectionCarousel::SetParticle(int index, bool on) const { SetAt(ShovelParticle, index, on); }

void SelectionCarousel::AllOff(bool models, bool particles) const {
  if (models)
    for (auto& h : CarModle) SetObject(h, false);
  if (particles)
    for (auto& h : ShovelParticle) SetObject(h, false);
}

void SelectionCarousel::PlayAnimation() const {
  if (engine::Animation* a = shovelAnimation.Get()) a->Play();
}

void SelectionCarousel::Click() {
  if (SoundsManager* s = SoundsManager::instance.Get()) s->PlaySound(s->buttonPress);
}

MainMenuHandler* SelectionCarousel::Menu(std::string_view call) {
  MainMenuHandler* menu = MainMenuHandler::Instance.Get();
  if (!menu) engine::Log::Warning("Carousel: no MainMenuHandler for " + std::string(call));
  return menu;
}

void SelectionCarousel::WriteMyCash() const {
  if (engine::Text* t = MyCash.Get()) t->SetText(std::to_string(engine::Prefs::GetInt("Cash")));
}

void SelectionCarousel::CarCheck() {
  const bool owned = Owned(ModleNum);
  SetObject(BuyBtn, !owned);
  SetObject(watchVideo, !owned);
  SetObject(SelectBtn, owned);
  // The price is written only for an unowned item within range; otherwise the old text stays.
  if (!owned && ModleNum >= 0 && ModleNum < itemCount())
    if (engine::Text* t = PriceText.Get()) t->SetText(std::to_string(Price[static_cast<size_t>(ModleNum)]));
  // Clears the notice from an earlier refused payment. HeroSelection::Buy skips CarCheck when
  // TryPay fails, so the notice stays up until the next check.
  SetObject(NoCash, false);
}

// Takes the price from the stored cash but unlocks nothing: after true the caller must call Grant,
// and after false the cash is unchanged.
bool SelectionCarousel::TryPay() {
  if (ModleNum < 0 || ModleNum >= itemCount()) {
    engine::Log::Warning("Carousel: no price for item " + std::to_string(ModleNum));
    return false;
  }
  const int cash = engine::Prefs::GetInt("Cash");
  const int price = Price[static_cast<size_t>(ModleNum)];
  if (cash <= price) {
    SetObject(NoCash, true);
    return false;
  }
  engine::Prefs::SetInt("Cash", cash - price);  // cash > price, so no wrap
  return true;
}

// True means that a video was asked for, not that it was watched; the unlock comes when the reward
// runs grant. Only the address of grant is passed on, so it must outlive the video.
bool SelectionCarousel::AskVideo(const engine::MethodRef& grant) {
  Ads_Manager* ads = mediation.Get();
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable)
    return false;
  ads->ShowRewardedVideo({this, &grant});
  return true;
}

// Wraps at both ends: with 5 items, forward from 4 gives 0 and back from 0 gives 4. A result of -1
// means an empty list and makes MoveSteps stop.
int SelectionCarousel::Step(int delta) const {
  const int n = itemCount();
  if (n == 0) {
    engine::Log::Warning("Carousel: no items");
    return -1;
  }
  if (delta > 0) return ModleNum < n - 1 ? ModleNum + 1 : 0;
  return ModleNum > 0 ? ModleNum - 1 : n - 1;
}

// Clears every model but no particles, so a caller that may have old particles on must clear them
// first, as HeroSelection::OnEnable does.
void SelectionCarousel::ActiveCarSteps() {
  AllOff(true, false);
  SetModel(ModleNum, true);
  SetParticle(ModleNum, true);
  BeforePlay();
  PlayAnimation();
}

void SelectionCarousel::HideForStep(int delta, int next) const {
  // With 5 items, arriving at 0 going forward or at 4 going back is a wrap, which clears every
  // item instead of just the one on show.
  const bool wraps = delta > 0 ? next == 0 : next == itemCount() - 1;
  if (wraps) {
    for (int i = 0; i < itemCount(); ++i) {
      SetModel(i, false);
      SetParticle(i, false);
    }
  } else {
    SetModel(ModleNum, false);
    SetParticle(ModleNum, false);
  }
}

void SelectionCarousel::MoveSteps(int delta) {
  const int next = Step(delta);
  if (next < 0) return;
  // Must come before ModleNum changes, because it hides the item that ModleNum still names.
  HideForStep(delta, next);
  ModleNum = next;
  SetModel(ModleNum, true);
  SetParticle(ModleNum, true);
  // Lets a subclass prepare the new item, such as the hero's texture, before the animation starts.
  BeforePlay();
  PlayAnimation();
  CarCheck();
}
