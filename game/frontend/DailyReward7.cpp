/*
 * Pays a login reward per wait period and keeps its state in the stored "Day" and "LastRewarded".
 * Update recomputes the wait every frame through CanGetReward, which leaves its result in
 * canGetReward and secondsLeft for the button and the countdown. GetReward pays only while
 * canGetReward is true, then advances the day and restamps the wait. The rewarded videos return
 * through DoubleIt, which pays currentDayReward again, or HandleShowResult, which clears the
 * stamp. The stamp lives both in the member and in the prefs, so code that changes one must change
 * the other.
 */
#include "game/frontend/DailyReward7.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/UiPopAnimation.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/SoundsManager.h"

namespace {

void AddCash(int amount) {
  // Summed in 64 bits, so a wallet near the int limit stops at the maximum instead of overflowing.
  const long long sum = static_cast<long long>(Constants::Getprefs(Constants::Cash)) + amount;
  Constants::SetPref(Constants::Cash, sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(sum));
}

void RefreshMenuCoins() {
  if (MainMenuHandler* menu = MainMenuHandler::Instance.Get()) menu->UpdateCoins();
}

engine::GameObject* ClaimedMark(engine::Button& button) {
  // The claimed mark is the button's first child, so the order of children in the scene matters.
  const auto& children = button.transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}

void SetPop(engine::Button& button, bool on) {
  if (auto* pop = button.GetComponent<UiPopAnimation>()) pop->SetEnabled(on);
}

// "LastRewarded" as an unsigned tick count; anything else counts as never claimed.
uint64_t ParseStamp(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be digits: "12a" stops at the letter and counts as 0, as does a number too
  // large for 64 bits.
  if (text.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Warning("LastRewarded '" + text + "' is not a tick count; taken as 0");
    return 0;
  }
  return value;
}

}  // namespace

std::optional<int> DailyReward7::CoinsForDay(int day) {
  // Day 0 gives 50 and day 6 gives 500; day 7, reached after the last claim, has no value.
  if (day < 0 || day >= static_cast<int>(std::size(kDayCoins))) return std::nullopt;
  return kDayCoins[day];
}

engine::MethodList DailyReward7::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kGetReward,           &kDoubleReward,     &kDoubleIt,
                                                      &kWatchVideoToGetNext, &kHandleShowResult, &kOnClose};
  return list;
}

void DailyReward7::Awake() {
  // The first live instance keeps the slot; a later one does not replace it.
  if (!instance) instance = this;
}

void DailyReward7::OnEnable() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void DailyReward7::Start() {
  flag = true;
  if (Constants::Getprefs("Day") == 1) SetActive(ClaimNextBtn, true);
  if (Constants::Getprefs("FirstDay") != 0) {
    MyFun2();
  } else {
    // On the first run the zero stamp is written before it is parsed below, so ParseStamp finds a
    // valid number.
    Constants::SetPrefstring("LastRewarded", "0");
    Constants::SetPref("FirstDay", 1);
  }
  lastRewarded = ParseStamp(Constants::Getprefstring("LastRewarded"));
  canGetReward = CanGetReward();
  if (!MainMenuHandler::gameplayback) SetActive(DailyRewardPanel, true);
}

bool DailyReward7::CanGetReward() {
  difference = engine::Clock::Current().NowTicks() - lastRewarded;  // a clock set back wraps: available
  // There are 10000 ticks in a millisecond. With a wait of 10 seconds, 40000000 ticks are 4000 ms,
  // which leaves (10000 - 4000) / 1000 = 6 seconds.
  milisec = difference / 10000;
  // Widened before the multiplication, so a long wait cannot overflow int.
  milisecToWait = static_cast<float>(static_cast<int64_t>(secondsToWait) * 1000);
  secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.f;
  // Strictly below zero: at exactly 0 seconds left the reward is still waiting.
  if (secondsLeft < 0) {
    SetActive(ClaimNextBtn, false);
    return true;
  }
  SetActive(Cross, true);
  SetActive(Claim, false);
  return false;
}

std::string DailyReward7::CountdownText(float& left) {
  // With 3725 seconds left this takes 1 hour and leaves 125, then 2 minutes and 5 seconds, giving
  // 01h 02m 05s.
  const int64_t hours = static_cast<int64_t>(left) / 3600;
  left -= static_cast<float>(hours * 3600);
  const int64_t minutes = static_cast<int64_t>(left) / 60;
  const float seconds = std::fmod(left, 60.f);
  char buf[96];
  std::snprintf(buf, sizeof buf, "Reward in \"%02lldh %02lldm %02llds\"", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(std::llround(seconds)));
  return buf;
}

void DailyReward7::Update() {
  canGetReward = CanGetReward();
  // Null once "Day" has passed the last button, which is why each use below is guarded.
  engine::Button* today = DayButton(Constants::Getprefs("Day"));
  if (canGetReward) {
    if (engine::Text* t = displayText.Get()) t->SetText("Claim Today's Reward!");
    if (today) {
      today->SetInteractable(true);
      if (engine::GameObject* mark = ClaimedMark(*today)) mark->SetActive(false);
      SetPop(*today, true);
    }
    flag = false;
    return;
  }
  if (today) today->SetInteractable(false);
  const std::string countdown = CountdownText(secondsLeft);
  if (engine::Text* t = displayText.Get()) t->SetText(countdown);
}

engine::Button* DailyReward7::DayButton(int day) const {
  if (day < 0 || static_cast<size_t>(day) >= rewardButton.size()) return nullptr;
  return rewardButton[static_cast<size_t>(day)].Get();
}

void DailyReward7::GetReward() {
  // Runs before "Day" advances, so it shrinks and stills today's button too; MyFun2 at the end
  // runs after, so today's button gets its claimed mark.
  MyFun();
  SetActive(Claim, false);
  const int day = Constants::Getprefs("Day");
  if (engine::Button* today = DayButton(day)) today->SetEnabled(false);
  if (canGetReward) {
    // No value follows the last day: such a claim only restamps the wait.
    if (std::optional<int> coins = CoinsForDay(day)) {
      SetActive(ClaimNextBtn, true);
      // Must come before ShowRewrdMsg, which reads "Day" back for its text: the first claim stores
      // 1 and announces day 1.
      Constants::SetPref("Day", day + 1);
      ShowRewrdMsg(day + 1, *coins, "Coins");
      AddCash(*coins);
      // Kept for DoubleIt, which may run much later, when the video has been watched.
      currentDayReward = *coins;
    } else if (day < 0) {
      engine::Log::Warning("Login reward: stored day " + std::to_string(day) +
                           " is out of range; nothing paid");
    }
    lastRewarded = engine::Clock::Current().NowTicks();
    Constants::SetPrefstring("LastRewarded", std::to_string(lastRewarded));
    // Blocks a second claim in the same frame, before Update has computed the wait again.
    canGetReward = false;
    RefreshMenuCoins();
  }
  MyFun2();
}

void DailyReward7::ShowRewrdMsg(int, int reward, const std::string& rewardType) {
  SetActive(RewardPopup, true);
  if (engine::Text* t = rewardText.Get()) t->SetText(std::to_string(reward) + " " + rewardType);
  if (engine::Text* t = rewardText2.Get())
    t->SetText("YOU GOT YOUR DAY " + std::to_string(Constants::Getprefs("Day")) + " REWARD");
}

void DailyReward7::MyFun() {
  const int day = Constants::Getprefs("Day");
  // Includes today's button, unlike the loop in MyFun2: with "Day" at 2 this one covers buttons 0
  // to 2, that one 0 and 1.
  for (int i = 0; i <= day && static_cast<size_t>(i) < rewardButton.size(); ++i) {
    engine::Button* b = rewardButton[static_cast<size_t>(i)].Get();
    if (!b) continue;
    b->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    SetPop(*b, false);
  }
}

void DailyReward7::MyFun2() {
  const int day = Constants::Getprefs("Day");
  for (int i = 0; i < day && static_cast<size_t>(i) < rewardButton.size(); ++i)
    if (engine::Button* b = rewardButton[static_cast<size_t>(i)].Get())
      if (engine::GameObject* mark = ClaimedMark(*b)) mark->SetActive(true);
}

void DailyReward7::Click() {
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->buttonPress);
}

bool DailyReward7::CanShowVideo() const {
  return mediation && engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable;
}

void DailyReward7::DoubleReward() {
  Click();
  if (CanShowVideo())
    mediation->ShowRewardedVideo(
        Ads_Manager::RewardUserDelegate{engine::Handle<engine::Behaviour>(this), &kDoubleIt});
}

void DailyReward7::DoubleIt() {
  // Adds the same amount once more, since GetReward has already paid it; it is 0 if this object
  // has paid no claim yet.
  AddCash(currentDayReward);
  RefreshMenuCoins();
  SetActive(DailyRewardPanel, false);
  SetActive(RewardPopup, false);
}

void DailyReward7::WatchVideoToGetNext() {
  Click();
  if (CanShowVideo())
    mediation->ShowRewardedVideo(
        Ads_Manager::RewardUserDelegate{engine::Handle<engine::Behaviour>(this), &kHandleShowResult});
}

void DailyReward7::HandleShowResult() {
  Constants::SetPrefstring("LastRewarded", "0");
  // Update works from this member, so clearing only the stored stamp would not end the wait. With
  // 0 here the whole clock reading counts as elapsed time.
  lastRewarded = 0;
  SetActive(Claim, true);
}

void DailyReward7::OnClose() {
  Click();
  SetActive(DailyRewardPanel, false);
  SetActive(RewardPopup, false);
}
