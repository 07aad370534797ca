#pragma once
// The contents of the menu's three carousel panels. Each builder puts its carousel component
// on the panel object itself (so switching the panel on opens the carousel) and builds the
// item previews, effects, buttons and texts under it. With a menu hub given, the panel's
// Back button is bound to the hub's back operation of that panel.
namespace engine {
class Behaviour;
class Transform;
class World;
}  // namespace engine
class HeroSelection;
class CarSelections;
class CharacterSelection;

namespace content {

inline constexpr int kHeroCount = 4;
inline constexpr int kAccessoryCount = 18;  // 14 accessories, then 4 skins
// The gameplay player carries as many weapons; at least the hero count, as they share "CurrentWeapon".
inline constexpr int kWeaponCount = 4;

HeroSelection* BuildHeroCarousel(engine::World& w, engine::Transform* panel,
                                 engine::Behaviour* menu = nullptr);
CarSelections* BuildAccessoryCarousel(engine::World& w, engine::Transform* panel,
                                      engine::Behaviour* menu = nullptr);
CharacterSelection* BuildWeaponCarousel(engine::World& w, engine::Transform* panel,
                                        engine::Behaviour* menu = nullptr);

}  // namespace content
