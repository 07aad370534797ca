#pragma once
// The hub of the gameplay scene: its shared state and references, the wallet, the message
// panel and the handlers of the scene's buttons. Other components reach it through
// GameManagerSteal::instance. The hub owns none of the objects it refers to.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/HouseSaveString.h"

namespace engine {
class GameObject;
class Transform;
class Text;
}  // namespace engine

class House;
class PlayerController;
class PurchasedBrainrot;
class BrainletForPurchase;
class PlayerBrainrot;
class BrainrotSteal;
class RewardedUnlockObject;
class Ads_Manager;
class PathDraw;

class GameManagerSteal : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  static inline GameMode CurrentMode = GameMode::Brainrot;  // kept across scene loads
  static inline engine::Handle<GameManagerSteal> instance;

  ObjectRef cutscene;
  engine::Handle<engine::Transform> playerSpawnPos;
  std::vector<engine::Handle<House>> Houses;
  engine::Handle<House> playerHouse;
  std::vector<engine::TemplateRef> playerBrainlets;          // standing copies, by brainrot id
  std::vector<ObjectRef> playerStealBrainlets;               // carried copies on the player, by id
  std::vector<engine::TemplateRef> playerPurchasedBrainlet;  // walking copies, by id
  ObjectRef player;
  engine::Handle<PlayerController> playerController;
  ObjectRef playerCamera;
  ObjectRef playerCam;
  ObjectRef playerControls;
  ObjectRef selectionCam;
  int currenttriggeredHouse = -1;
  int currenttriggeredBrainrot = -1;
  int currenttriggeredAiBrainrot = -1;
  int currentTriggeredPlayerBrainrot = -1;
  int currentTriggeredStealBrainrot = -1;
  int currentTriggeredWeapon = -1;
  engine::Handle<PurchasedBrainrot> currentPurchasedBrainlet;
  engine::Handle<PurchasedBrainrot> currentAiBrainlet;
  engine::Handle<BrainletForPurchase> currentBrainlet;
  engine::Handle<PlayerBrainrot> playerBrainlet;
  engine::Handle<BrainrotSteal> stealBrainlet;
  ObjectRef purchaseHouseButton;
  ObjectRef purchaseBrairotButton;
  ObjectRef sellBrairotButton;
  ObjectRef collectBrairotCashButton;
  ObjectRef stealBrairotButton;
  ObjectRef takeBrainrotButton;
  ObjectRef lockHouseButton;
  ObjectRef unlockHouseButton;
  ObjectRef SuccessPanel;
  ObjectRef failPanel;
  ObjectRef pausePanel;
  ObjectRef weaponPanel;
  ObjectRef loadingPanel;
  ObjectRef selectionPanel;
  ObjectRef rewardButton;
  ObjectRef girlRewardButton;
  ObjectRef speedBoosterButton;
  ObjectRef playerRideButton;
  ObjectRef coinAttractPanel;
  ObjectRef itemChangePanel;
  engine::Handle<engine::Text> coinsText;
  ObjectRef MessagePanel;
  engine::Handle<engine::Text> MessageText;
  engine::Handle<RewardedUnlockObject> currentRewardedUnlockObject;
  engine::Handle<Ads_Manager> mediation;
  engine::Handle<PathDraw> pathDraw;
  ObjectRef BrakeablePlayer;

  // Wallet ("Cash"). Additions stop at the top of the int range instead of wrapping.
  void AddCoins(int amount);
  void SubtractCoins(int amount);
  void UpdateCoins();
  static std::string FormatPrice(int value);

  void ShowMessage(const std::string& message);

  void OnPress_Pause();
  void OnPress_Resume();
  void OnPress_Home();
  void OnPress_Restart();
  void ControlsOn();
  void OnPress_Selection();
  void OnPress_SaveSelection();

  // Houses and doors.
  void OnPress_UnlockHouse();
  void UnlockHouse();
  void OnPress_BackHouse();
  void LockPlayerHouse();
  void UnlockPlayerHouse();

  // The shop.
  void OnPress_BuyBrainrot();

  // Stealing and carrying.
  void OnPress_StealBrainrot();
  void DropBrainrot();
  bool OnPlayerCaughtWhileCarryingStolenBrainrot();

  // The knock-down: a ragdoll takes the player's place and he stands at home 2.5 s later.
  void SpawnPlayerRagdoll(engine::GameObject* player, const engine::TemplateRef& dummyTemplate,
                          float explosionForce, float explosionRadius, float upwardForce,
                          engine::Vector3 explosionOrigin);

  // Owned brainrots.
  void SellBrainrot();
  void CollectCash();

  // The house save string of the current mode. `alreadyRecorded`: the brainrot's record is in
  // the string already (restored, or saved when it was bought), so nothing is appended.
  void AddBrainrotInHouse(int assignedSlot, int brainrotId) {
    AddBrainrotInHouse(assignedSlot, brainrotId, false);
  }
  void AddBrainrotInHouse(int assignedSlot, int brainrotId, bool alreadyRecorded);
  void SaveBrainrotData(int id, int slotIndex);
  void RemoveBrainrotData(int id, int slotIndex);
  // Restores the saved house (scheduled 0.5 s after the first run).
  void LoadBrainrots();
  // Cleans the saved string against this scene and holds its slots until the restore, so
  // nothing placed before the restore takes one (called in the scene's first frame).
  void HoldSavedSlots();

  // Rewards: weapons, coins (Rewards), and video-unlocked brainrots and cars (Unlocks). A
  // press's reward callback carries its own weapon or brainrot id.
  void OnPress_GetWeapon();
  void GetWeapon();
  void OnPress_GetSpecificWeapon(int weaponNum);
  void GetSpecificWeapon(int weaponNum);
  void OnPress_GetCoins();
  void OnPress_GetCoinsRewarded();
  void OnPress_DoubleReward();
  void DoubleReward();
  void On_GetBrainrot(int objNum);
  void On_GetCar(int objNum);
  void UnlockObject(int objectNum);
  void UnlockCar(int objectNum);
  // Reward callbacks of the presses above.
  void GrantCoinsRewarded();

  static constexpr engine::Method<GameManagerSteal> kOnPress_Pause =
      engine::Bind<&GameManagerSteal::OnPress_Pause>("OnPress_Pause");
  static constexpr engine::Method<GameManagerSteal> kOnPress_Resume =
      engine::Bind<&GameManagerSteal::OnPress_Resume>("OnPress_Resume");
  static constexpr engine::Method<GameManagerSteal> kOnPress_Home =
      engine::Bind<&GameManagerSteal::OnPress_Home>("OnPress_Home");
  static constexpr engine::Method<GameManagerSteal> kOnPress_Restart =
      engine::Bind<&GameManagerSteal::OnPress_Restart>("OnPress_Restart");
  static constexpr engine::Method<GameManagerSteal> kControlsOn =
      engine::Bind<&GameManagerSteal::ControlsOn>("ControlsOn");
  static constexpr engine::Method<GameManagerSteal> kOnPress_Selection =
      engine::Bind<&GameManagerSteal::OnPress_Selection>("OnPress_Selection");
  static constexpr engine::Method<GameManagerSteal> kOnPress_SaveSelection =
      engine::Bind<&GameManagerSteal::OnPress_SaveSelection>("OnPress_SaveSelection");
  static constexpr engine::Method<GameManagerSteal> kLoadBrainrots =
      engine::Bind<&GameManagerSteal::LoadBrainrots>("LoadBrainrots");
  static constexpr engine::Method<GameManagerSteal> kHoldSavedSlots =
      engine::Bind<&GameManagerSteal::HoldSavedSlots>("HoldSavedSlots");
  static constexpr engine::Method<GameManagerSteal> kOnPress_UnlockHouse =
      engine::Bind<&GameManagerSteal::OnPress_UnlockHouse>("OnPress_UnlockHouse");
  static constexpr engine::Method<GameManagerSteal> kUnlockHouse =
      engine::Bind<&GameManagerSteal::UnlockHouse>("UnlockHouse");
  static constexpr engine::Method<GameManagerSteal> kOnPress_BackHouse =
      engine::Bind<&GameManagerSteal::OnPress_BackHouse>("OnPress_BackHouse");
  static constexpr engine::Method<GameManagerSteal> kLockPlayerHouse =
      engine::Bind<&GameManagerSteal::LockPlayerHouse>("LockPlayerHouse");
  static constexpr engine::Method<GameManagerSteal> kUnlockPlayerHouse =
      engine::Bind<&GameManagerSteal::UnlockPlayerHouse>("UnlockPlayerHouse");
  static constexpr engine::Method<GameManagerSteal> kOnPress_BuyBrainrot =
      engine::Bind<&GameManagerSteal::OnPress_BuyBrainrot>("OnPress_BuyBrainrot");
  static constexpr engine::Method<GameManagerSteal> kSellBrainrot =
      engine::Bind<&GameManagerSteal::SellBrainrot>("SellBrainrot");
  static constexpr engine::Method<GameManagerSteal> kCollectCash =
      engine::Bind<&GameManagerSteal::CollectCash>("CollectCash");
  static constexpr engine::Method<GameManagerSteal> kOnPress_StealBrainrot =
      engine::Bind<&GameManagerSteal::OnPress_StealBrainrot>("OnPress_StealBrainrot");
  static constexpr engine::Method<GameManagerSteal> kOnPress_GetWeapon =
      engine::Bind<&GameManagerSteal::OnPress_GetWeapon>("OnPress_GetWeapon");
  static constexpr engine::Method<GameManagerSteal> kGetWeapon =
      engine::Bind<&GameManagerSteal::GetWeapon>("GetWeapon");
  static constexpr engine::Method<GameManagerSteal> kOnPress_GetCoins =
      engine::Bind<&GameManagerSteal::OnPress_GetCoins>("OnPress_GetCoins");
  static constexpr engine::Method<GameManagerSteal> kOnPress_GetCoinsRewarded =
      engine::Bind<&GameManagerSteal::OnPress_GetCoinsRewarded>("OnPress_GetCoinsRewarded");
  static constexpr engine::Method<GameManagerSteal> kOnPress_DoubleReward =
      engine::Bind<&GameManagerSteal::OnPress_DoubleReward>("OnPress_DoubleReward");
  static constexpr engine::Method<GameManagerSteal> kDoubleReward =
      engine::Bind<&GameManagerSteal::DoubleReward>("DoubleReward");
  static constexpr engine::Method<GameManagerSteal> kGrantCoinsRewarded =
      engine::Bind<&GameManagerSteal::GrantCoinsRewarded>("GrantCoinsRewarded");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Click();
  engine::Routine RespawnAfterKnockDown(engine::Handle<engine::GameObject> ragdoll);
  void ShowCarriedCopy(bool show);
  // The video unlock of brainrot `objectNum` in look `look` (0 brainrot, 1 car).
  void UnlockWithLook(int objectNum, int look);
  // The walking template of a brainrot id whose standing one exists too, or null (each
  // missing one logged): a brainrot is only granted when it can also stand in the house.
  engine::TemplateRef GrantableWalker(int objNum) const;
  // The template of `id` in a list, or null (logged) when the list has none.
  engine::TemplateRef TemplateFor(const std::vector<engine::TemplateRef>& list, int id,
                                  const char* what) const;
  // The records of the saved string that `house` can show; the rest leave the string (logged).
  std::vector<SaveRecord> CleanSaveString(House& house);
  engine::Handle<House> heldHouse_;
  std::vector<int> heldSlots_;  // slots held for the restore
};
