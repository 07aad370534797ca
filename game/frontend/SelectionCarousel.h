#pragma once
// What the three menu carousels share: one item shown at a time out of the panel's models,
// Next/Previous with wrap-around, an ownership check per item index, purchase with the
// wallet and unlock with a rewarded video. Each carousel names its keys and its extras.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine
class Ads_Manager;
class MainMenuHandler;

class SelectionCarousel : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> SelectBtn;
  engine::Handle<engine::GameObject> BuyBtn;
  engine::Handle<engine::GameObject> watchVideo;
  engine::Handle<engine::GameObject> NoCash;
  std::vector<engine::Handle<engine::GameObject>> CarModle;
  std::vector<engine::Handle<engine::GameObject>> ShovelParticle;
  engine::Handle<engine::Text> PriceText;
  engine::Handle<engine::Text> MyCash;
  engine::Handle<engine::Animation> shovelAnimation;
  std::vector<int> Price;
  int ModleNum = 0;
  engine::Handle<Ads_Manager> mediation;

  int itemCount() const { return static_cast<int>(Price.size()); }
  // The ownership check of the shown item.
  void CarCheck();

 protected:
  explicit SelectionCarousel(std::string_view unlockedKey) : unlockedKey_(unlockedKey) {}
  void Awake() override;

  std::string UnlockedKey(int index) const { return std::string(unlockedKey_) + std::to_string(index); }
  bool Owned(int index) const;
  void Grant(int index);  // key + index = 1
  // A stored choice outside the items falls back to item 0.
  int ReadChoice(std::string_view key) const;
  void SetModel(int index, bool on) const;
  void SetParticle(int index, bool on) const;
  void AllOff(bool models, bool particles) const;
  void PlayAnimation() const;
  static void Click();
  // The menu hub; null, with a warning naming the call, when the scene has none.
  static MainMenuHandler* Menu(std::string_view call);
  void WriteMyCash() const;
  // Takes the price of the shown item when the wallet holds more; false and NoCash otherwise.
  bool TryPay();
  // Asks for a rewarded video bound to `grant` when the ad layer is there and the device is online.
  bool AskVideo(const engine::MethodRef& grant);
  // The next or previous index with wrap-around; -1 when there are no items.
  int Step(int delta) const;
  // Switches off what a step to `next` leaves: every model and effect when the step wraps
  // around, else the shown one.
  void HideForStep(int delta, int next) const;
  // The weapon carousel's show-the-item step and its one step to the next or previous item,
  // wrapping around at the ends (also the hero's; the accessory carousel has its own).
  // BeforePlay runs just before the animation of each.
  void ActiveCarSteps();
  virtual void NextCar() { MoveSteps(+1); }
  virtual void PreviousCar() { MoveSteps(-1); }
  virtual void BeforePlay() {}

 private:
  void MoveSteps(int delta);
  std::string_view unlockedKey_;
};
