#pragma once
// The ad layer's object: Ads_Manager and the switch table on one persistent object, with the
// no-ad notice on a canvas of its own (hidden until the layer shows it).
class Ads_Manager;
class NetworkChecker;
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content {
Ads_Manager* BuildAdLayer(engine::World& w);
// A "NoNetworkPanel" (hidden until the device goes offline) under `canvas`, with the
// NetworkChecker that shows it, on an object "NetworkChecker" under the same canvas.
NetworkChecker* BuildNoNetworkPanel(engine::World& w, engine::Transform* canvas);
}  // namespace content
