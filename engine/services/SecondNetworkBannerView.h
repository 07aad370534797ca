#pragma once
// A banner view of the second network: made for a unit with a size and a position, loaded
// with a request, shown, hidden, moved and destroyed. Its reports arrive through `events`.
#include "engine/services/AdTypes.h"

namespace engine {

class SecondNetworkBannerView {
 public:
  virtual ~SecondNetworkBannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(SecondNetworkAdPosition position) = 0;
  virtual void Destroy() = 0;

  SecondNetworkAdEvents events;
};

}  // namespace engine
