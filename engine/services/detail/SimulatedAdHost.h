#pragma once
// The stand-in networks' presence in the world: one persistent object "SimulatedAds" with a
// canvas drawn over everything (sortingOrder 1000). It runs their timers in real time (the
// frame's unscaled time, so loads go on while the game is paused) and shows a full-screen ad
// as an overlay of engine UI objects that the player closes with the mouse.
//
// As a device does, it pauses the application while a full-screen ad is on screen: focus
// lost and paused when the overlay comes up (the sound holds from the delivered pause), and,
// once the ad's close report has been handled, resumed and focused again in that order.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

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
  // button. Each button removes the overlay before it calls its function. One full-screen ad at
  // a time, as on a device: while one is on screen this shows nothing and returns false.
  bool ShowOverlay(const std::string& title, std::function<void()> onReward, std::function<void()> onClose);
  bool OverlayShown() const;
  // A banner-type ad: a labelled rectangle `key` of `size` whose corner `anchor` (fractions of
  // the screen) sits at the same point of the screen. Shown again it moves; hidden it stays
  // made. A click on it calls `onClick`.
  void ShowRect(const std::string& key, const std::string& label, Vector2 anchor, Vector2 size,
                std::function<void()> onClick);
  void HideRect(const std::string& key);
  bool RectShown(const std::string& key) const;
  void RemoveRect(const std::string& key);
  size_t PendingTimers() const { return timers_.size(); }
  // Whether the host has paused the application for its overlay (until the resume is posted).
  bool PausingApplication() const { return pausing_; }

  void Update() override;

 private:
  static void AddAppEvents();
  struct Timer {
    double remaining;
    std::function<void()> fn;
  };
  friend struct SimulatedAdHostAppEvents;
  void CloseOverlay();
  // Advances the timers by `dt` of unscaled time and runs those that came due.
  void Tick(double dt);
  void PauseApplication();
  // Posted behind the close report, so the game hears of the close before it resumes.
  void ResumeApplicationAfterReports();
  std::vector<Timer> timers_;
  double tickedTo_ = -1;  // the world's unscaled time the timers have been advanced to
  bool pausing_ = false;
  bool soundHeld_ = false;  // the listener pause is the host's, to be released at the resume
  Handle<GameObject> overlay_;
  Handle<GameObject> views_;
  std::map<std::string, Handle<GameObject>> rects_;
};

}  // namespace engine
