#pragma once
// The ad layer's object: Ads_Manager and the switch table on one persistent object, with the
// no-ad notice on a canvas of its own (hidden until the layer shows it).
class Ads_Manager;
namespace engine {
class World;
}

namespace content {
Ads_Manager* BuildAdLayer(engine::World& w);
}
