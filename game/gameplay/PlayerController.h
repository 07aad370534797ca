#pragma once
// The player character: equipment from the menu's choices, character models and skins, the
// attack swing with its hit-box, the carry pose, and the handler of the trigger zones.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine
namespace Trailhead {
class ThirdPersonController;
}
class Ads_Manager;
class GameManagerSteal;
class WeaponCollider;

class PlayerController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  engine::Handle<engine::Animator> animator;
  engine::Handle<Trailhead::ThirdPersonController> thirdPersonController;
  engine::AnimationClipRef attackClip;
  engine::Handle<WeaponCollider> weaponCollider;
  std::vector<ObjectRef> Weapons;
  std::vector<ObjectRef> playerModels;
  std::vector<engine::Handle<engine::Transform>> playerHands;
  std::vector<std::string> playerAvatars;
  std::vector<ObjectRef> playerAccessories;
  engine::MaterialRef playerMat;
  std::vector<std::string> kidTextures;
  ObjectRef weaponParent;
  bool hasBrainlet = false;
  int attackLayerIndex = -1;
  int pickLayerIndex = -1;
  engine::RoutineHandle attackRoutine;
  engine::Handle<GameManagerSteal> gameManager;
  engine::Handle<Ads_Manager> mediation;

  void Attack();
  void EnableWeaponCollider();
  void DisableWeaponCollider();
  // Out-of-range indices are refused with an error and change nothing.
  void ChangeWeapon(int weaponId);
  void ChangePlayerCharacter(int index);
  void SelectAccessories(int index);
  void OnPress_HeroItem(int index);
  void ChangePlayerTextureWithCharacter(int index);
  void PickBrainRot();
  void DropBrainRot();

  // The zone handler.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static constexpr engine::Method<PlayerController> kAttack = engine::Bind<&PlayerController::Attack>("Attack");
  static constexpr engine::Method<PlayerController> kEnableWeaponCollider =
      engine::Bind<&PlayerController::EnableWeaponCollider>("EnableWeaponCollider");
  static constexpr engine::Method<PlayerController> kDisableWeaponCollider =
      engine::Bind<&PlayerController::DisableWeaponCollider>("DisableWeaponCollider");
  engine::MethodList Methods() const override;

 protected:
  void Start() override;
  // Hidden (knocked down, sent home): the zones he stood in can no longer tell him he left.
  void OnDisable() override;

 private:
  engine::Routine ResetAttackLayer();
  void LeaveAllZones();
  void PickPose(bool carrying);
  // The zones he stands in: a hidden player hears no exits, so hiding him leaves these.
  std::vector<engine::Handle<engine::Collider>> zonesInside_;
};
