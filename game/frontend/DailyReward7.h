#pragma once
// The seven-day login reward panel: each claim pays the next day of a fixed table into the
// wallet, advances "Day" and stamps "LastRewarded"; the next day comes alive once the wait
// since that stamp is over. Videos double the last claim or cut the wait short. The date
// comes from engine::Clock.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class Ads_Manager;

class DailyReward7 : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  // Coins of the claim made while "Day" holds the index.
  static constexpr int kDayCoins[7] = {50, 100, 120, 150, 200, 250, 500};
  static std::optional<int> CoinsForDay(int day);

  engine::Handle<Ads_Manager> mediation;
  static inline engine::Handle<DailyReward7> instance;
  int secondsToWait = 10;
  int coinReward = 25;  // editor setting; the day table decides the coins
  bool canGetReward = true;
  std::vector<engine::Handle<engine::Button>> rewardButton;
  engine::Handle<engine::Text> displayText;
  engine::Handle<engine::Text> rewardText;
  engine::Handle<engine::Text> rewardText2;
  uint64_t lastRewarded = 0;
  uint64_t difference = 0;
  uint64_t milisec = 0;
  float milisecToWait = 0;
  float secondsLeft = 0;
  ObjectRef DailyRewardPanel;
  ObjectRef NoInternetConnectionPopup;
  ObjectRef ClaimNextBtn;
  ObjectRef RewardPopup;
  ObjectRef Claim;
  ObjectRef Cross;
  bool flag = false;
  int currentDayReward = 0;

  bool CanGetReward();
  void GetReward();
  void DoubleReward();
  void DoubleIt();
  void WatchVideoToGetNext();
  void HandleShowResult();
  void OnClose();
  void ShowRewrdMsg(int day, int reward, const std::string& rewardType);
  void MyFun();
  void MyFun2();

  static constexpr engine::Method<DailyReward7> kGetReward =
      engine::Bind<&DailyReward7::GetReward>("GetReward");
  static constexpr engine::Method<DailyReward7> kDoubleReward =
      engine::Bind<&DailyReward7::DoubleReward>("DoubleReward");
  static constexpr engine::Method<DailyReward7> kDoubleIt = engine::Bind<&DailyReward7::DoubleIt>("DoubleIt");
  static constexpr engine::Method<DailyReward7> kWatchVideoToGetNext =
      engine::Bind<&DailyReward7::WatchVideoToGetNext>("WatchVideoToGetNext");
  static constexpr engine::Method<DailyReward7> kHandleShowResult =
      engine::Bind<&DailyReward7::HandleShowResult>("HandleShowResult");
  static constexpr engine::Method<DailyReward7> kOnClose = engine::Bind<&DailyReward7::OnClose>("OnClose");
  engine::MethodList Methods() const override;

  // "Reward in \"HHh MMm SSs\"" for a number of seconds left (the per-frame countdown); the
  // whole hours are taken off `secondsLeft`.
  static std::string CountdownText(float& secondsLeft);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Button* DayButton(int day) const;
  void Click();
  bool CanShowVideo() const;
};
