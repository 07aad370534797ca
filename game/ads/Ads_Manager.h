#pragma once
// The persistent ad layer. Gameplay components look it up by type once and test it before
// each use. A reward callback names a grant method of a component by its method constant
// and holds the component weakly, so a callback outliving its scene calls nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Method.h"

class Ads_Manager : public engine::Behaviour {
 public:
  struct RewardUserDelegate {
    engine::Handle<engine::Behaviour> target;
    const engine::MethodRef* method = nullptr;
    // Calls the grant when its component still exists; false otherwise.
    bool operator()() const;
    explicit operator bool() const { return target && method; }
  };

  // Shows a rewarded video and calls the latest callback when the network reports the reward.
  // The video networks are not part of this build: nothing is shown and nothing is granted.
  void ShowRewardedVideo(RewardUserDelegate callback);

  const RewardUserDelegate& pendingReward() const { return pendingReward_; }

 private:
  RewardUserDelegate pendingReward_;
};
