#pragma once
// A loaded full-screen ad of the second network (an interstitial or an app-open ad): it can be
// shown while CanShowAd says so, once; Destroy releases it. Reports arrive through `events`.
#include "engine/services/AdTypes.h"

namespace engine {

class SecondNetworkFullScreenAd {
 public:
  virtual ~SecondNetworkFullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  SecondNetworkAdEvents events;
};

}  // namespace engine
