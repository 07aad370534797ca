#include "content/AdLayer.h"

#include "content/UiKit.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/NetworkChecker.h"
#include "game/ads/RemoteConfigurationSetting.h"

namespace content {

using namespace engine;

Ads_Manager* BuildAdLayer(World& w) {
  GameObject* root = w.CreateGameObject("AdsManager");
  auto* ads = root->AddComponent<Ads_Manager>();
  // Banners show as soon as they load (banner 1 at the top centre, the medium rectangle at the
  // bottom left); the scenes' widgets hide and show them with their panels.
  ads->isShowBanner = true;
  root->AddComponent<RemoteConfigurationSetting>();

  GameObject* canvas = w.CreateGameObject("AdsNoticeCanvas", &root->transform());
  canvas->SetLayer(5);
  canvas->AddComponent<Canvas>()->sortingOrder = 900;
  GameObject* notice =
      ui::MakePanel(w, &canvas->transform(), "NoAdLoaded", ui::At(0.5f, 0.5f, 0, 0, 900, 200),
                    Color(0.1f, 0.1f, 0.1f, 0.9f), false);
  ui::MakeText(w, &notice->transform(), "NoAdLoadedText", ui::Fill(),
               "No video available right now. Try again later.", 40);
  ads->NoAdLoaded = notice;
  return ads;
}

NetworkChecker* BuildNoNetworkPanel(World& w, Transform* canvas) {
  GameObject* panel =
      ui::MakePanel(w, canvas, "NoNetworkPanel", ui::Fill(), Color(0.05f, 0.05f, 0.1f, 0.85f), false);
  ui::MakeText(w, &panel->transform(), "NoNetworkText", ui::At(0.5f, 0.5f, 0, 0, 1200, 200),
               "No internet connection. Check your network.", 48);
  GameObject* go = w.CreateGameObject("NetworkChecker", canvas);
  auto* checker = go->AddComponent<NetworkChecker>();
  checker->noNetworkPanel = panel;
  return checker;
}

}  // namespace content
