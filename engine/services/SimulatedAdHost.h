#pragma once
// The stand-in networks' presence in the world: one persistent object "SimulatedAds" with a
// canvas drawn over everything (sortingOrder 1000). It runs their timers in real time (the
// frame's unscaled time, so loads go on while the game is paused) and shows a full-screen ad
// as an overlay of engine UI objects that the player closes with the mouse.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class World;

class SimulatedAdHost : public Behaviour {
 public:
  static constexpr int kSortingOrder = 1000;

  // The host of `world`, made on first use.
  static SimulatedAdHost& Of(World& world);

  // Runs `fn` once `seconds` of real time have passed (at the earliest in the next frame).
  void After(double seconds, std::function<void()> fn);
  // A full-screen overlay with a title and a "Close" button; `onReward` set adds a "Get reward"
  // button. Each button removes the overlay before it calls its function.
  void ShowOverlay(const std::string& title, std::function<void()> onReward, std::function<void()> onClose);
  bool OverlayShown() const;
  size_t PendingTimers() const { return timers_.size(); }

  void Update() override;

 private:
  struct Timer {
    double remaining;
    std::function<void()> fn;
  };
  void CloseOverlay();
  std::vector<Timer> timers_;
  Handle<GameObject> overlay_;
};

}  // namespace engine
