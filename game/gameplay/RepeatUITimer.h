#pragma once
// The gameplay ad countdown: counts the interval down in game time on a text, brings up a
// warning panel for the last 10 s, asks for an interstitial at the end and starts again.
// The panel's buttons restart the countdown (close, 100 coins) or ask for a video that pays
// 200 coins and then restarts it. Exactly one countdown runs at a time.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Ads_Manager;

class RepeatUITimer : public engine::Behaviour {
 public:
  float timerDuration = 60.0f;
  engine::Handle<engine::GameObject> AdTimerBg;
  engine::Handle<engine::Text> timerText;
  bool autoStartFirstTime = true;
  std::vector<engine::Handle<engine::GameObject>> completePanel;
  engine::Handle<Ads_Manager> mediation;
  engine::RoutineHandle timerRoutine;
  bool adWarningShown = false;

  void StartTimer();
  void OnTimerComplete();
  void CloseAdPanel();
  void GetReward();
  void DoubleReward();
  void Double();

  // Seconds left in the running cycle (tests and the panel read it).
  float timeLeft() const { return timeLeft_; }

  static constexpr engine::Method<RepeatUITimer> kStartTimer =
      engine::Bind<&RepeatUITimer::StartTimer>("StartTimer");
  static constexpr engine::Method<RepeatUITimer> kCloseAdPanel =
      engine::Bind<&RepeatUITimer::CloseAdPanel>("CloseAdPanel");
  static constexpr engine::Method<RepeatUITimer> kGetReward =
      engine::Bind<&RepeatUITimer::GetReward>("GetReward");
  static constexpr engine::Method<RepeatUITimer> kDoubleReward =
      engine::Bind<&RepeatUITimer::DoubleReward>("DoubleReward");
  static constexpr engine::Method<RepeatUITimer> kDouble = engine::Bind<&RepeatUITimer::Double>("Double");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Countdown();
  void HidePanels();
  void Click();
  // The close and 100-coin buttons' shared end: interstitial (when switched on), new cycle.
  void EndByButton();
  float timeLeft_ = 0.f;
};
