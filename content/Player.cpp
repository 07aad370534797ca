/*
 * Assembles the player object and the things in the town that serve him. BuildPlayer reads the
 * spawn point, guide line, camera and houses from the hub, so these have to be in place first; a
 * missing one is skipped. It writes the player, his controller and the carried copies back to the
 * hub for later builders. Animation clips carry named events, so the clips themselves time the
 * footsteps and the weapon hit box. BuildPlayerStations comes afterwards, because the speed
 * booster takes its input component from the finished player.
 */
#include "content/Player.h"

#include <string>

#include "content/TownKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PathDraw.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerHealth.h"
#include "game/gameplay/SpeedBooster.h"
#include "game/gameplay/SpeedBoosterReward.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"
#include "game/gameplay/WeaponCollider.h"
#include "game/gameplay/WeaponTrigger.h"

namespace content {

using namespace engine;

namespace {

AnimationEvent Event(const char* method, float time) {
  AnimationEvent e;
  e.functionName = method;
  e.time = time;
  return e;
}

// The animator controller of the player: locomotion with footsteps, jump and landing on the
// base layer, the attack swing with its hit-box events on "Upper Layer", the carry pose on
// "Pick Layer".
AnimatorControllerRef PlayerAnimatorController(AnimationClipRef attack) {
  auto c = std::make_shared<AnimatorController>();
  for (const char* f : {"Speed", "MotionSpeed"}) c->AddParameter(f, AnimatorParameterType::Float);
  for (const char* b : {"Grounded", "Jump", "FreeFall", "IsClimbingInput", "IsStairClimbing", "IsPicked"})
    c->AddParameter(b, AnimatorParameterType::Bool);
  for (const char* t : {"AttackTrigger", "Hit", "Die"}) c->AddParameter(t, AnimatorParameterType::Trigger);
  c->AddParameter("Grounded", AnimatorParameterType::Bool, 1.f);

  auto idle = MakeAnimationClip("Idle", 2.f, true);
  // The events sit half a cycle apart, so steps stay even across the loop. Running steps fall at
  // 0.2 and 0.55 of a 0.7 s clip, and the next loop's first step comes at 0.9, again 0.35 s later.
  auto walk = MakeAnimationClip("Walk", 1.f, true, {Event("OnFootstep", 0.25f), Event("OnFootstep", 0.75f)});
  auto run = MakeAnimationClip("Run", 0.7f, true, {Event("OnFootstep", 0.2f), Event("OnFootstep", 0.55f)});
  auto jump = MakeAnimationClip("JumpStart", 0.3f);
  auto fall = MakeAnimationClip("InAir", 1.f, true);
  auto land = MakeAnimationClip("JumpLand", 0.3f, false, {Event("OnLand", 0.05f)});
  AnimatorControllerLayer& base = c->AddLayer("Base Layer", 1.f);
  // Speed chooses the mix: 0 is idle, 2 is walk, 5.335 is run, and 3.67 lies about midway between
  // walk and run. If the movement speeds change, these thresholds have to follow, or the feet
  // slide.
  base.AddBlendState("Locomotion", "Speed", {{idle, 0.f}, {walk, 2.f}, {run, 5.335f}});
  base.AddState("JumpStart", jump);
  base.AddState("InAir", fall);
  base.AddState("JumpLand", land);
  // A jump runs Locomotion, JumpStart, InAir, JumpLand and back. Walking off a ledge reaches InAir
  // through FreeFall, without a take-off. JumpStart has no Grounded exit, so a flag still true in
  // the first frames of a jump can't cut the take-off short.
  base.AddTransition("Locomotion", "JumpStart").If("Jump");
  base.AddTransition("Locomotion", "InAir").If("FreeFall");
  base.AddTransition("JumpStart", "InAir").AfterExitTime(1.f);
  base.AddTransition("InAir", "JumpLand").If("Grounded");
  base.AddTransition("JumpLand", "Locomotion").AfterExitTime(1.f);

  // The layer starts at weight 0, so a swing adds nothing to the pose until the weight is raised
  // at run time.
  AnimatorControllerLayer& upper = c->AddLayer("Upper Layer", 0.f);
  upper.AddState("Empty");
  upper.AddState("Attack", attack);
  // ToSelf lets a new trigger restart a swing that is still playing, instead of waiting for the
  // 0.8 s clip to end.
  upper.AddAnyStateTransition("Attack").If("AttackTrigger").ToSelf();
  upper.AddTransition("Attack", "Empty").AfterExitTime(1.f);

  AnimatorControllerLayer& pick = c->AddLayer("Pick Layer", 0.f);
  pick.AddState("Empty");
  pick.AddState("Carry", MakeAnimationClip("CarryIdle", 1.f, true));
  // A bool drives the carry pose, not a trigger, so it lasts exactly as long as IsPicked stays
  // true.
  pick.AddTransition("Empty", "Carry").If("IsPicked");
  pick.AddTransition("Carry", "Empty").IfNot("IsPicked");
  return c;
}

// A character model with a hand that holds the weapon parent.
GameObject* Model(World& w, Transform* parent, const std::string& name, Color shirt, Color skin,
                  Transform** hand, const MaterialRef& skinMaterial) {
  GameObject* m = w.CreateGameObject(name, parent);
  town::Shape(w, &m->transform(), "Legs", PrimitiveShape::Box, {0, 0.45f, 0}, {0.45f, 0.9f, 0.3f},
              Color(0.2f, 0.25f, 0.45f));
  ShapeRenderer* torso = town::Shape(w, &m->transform(), "Torso", PrimitiveShape::Box, {0, 1.2f, 0},
                                     {0.6f, 0.65f, 0.35f}, shirt);
  (void)torso;
  ShapeRenderer* head = town::Shape(w, &m->transform(), "Head", PrimitiveShape::Sphere, {0, 1.7f, 0},
                                    {0.42f, 0.42f, 0.42f}, skin);
  // The head is the one part drawn with the passed material, so a skin change on that material
  // leaves shirt and legs alone. The girl passes null.
  head->material = skinMaterial;
  // The hand is an empty object handed back through the out parameter, so the caller can hang
  // weapons on it without searching by name.
  GameObject* h = w.CreateGameObject("Hand", &m->transform());
  h->transform().SetLocalPosition({0.4f, 1.05f, 0.15f});
  *hand = &h->transform();
  return m;
}

}  // namespace

GameObject* BuildPlayer(World& w, GameManagerSteal& hub) {
  // Without a spawn point the player stays where he was created. BuildTown sets this handle, so it
  // has to run before this.
  const Transform* spawn = hub.playerSpawnPos.Get();
  GameObject* player = w.CreateGameObject("Player");
  player->SetTag("Player");
  player->SetLayer(kPlayerLayer);
  if (spawn) player->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
  hub.player = player;

  auto* cc = player->AddComponent<CharacterController>();
  cc->SetHeight(1.8f);
  cc->SetRadius(0.35f);
  // Half of the 1.8 height is 0.9, so a centre at 0.93 puts the capsule's bottom 0.03 above the
  // object's origin, just more than the skin width of 0.02. Change height, centre and skin
  // together, or the feet float or sink.
  cc->SetCenter({0, 0.93f, 0});
  // The lookout's steps rise 0.25 each, so an offset below that would stop the player at the first
  // one.
  cc->SetStepOffset(0.3f);
  cc->SetSlopeLimit(45.f);
  cc->SetSkinWidth(0.02f);

  player->AddComponent<PlayerInput>();
  auto* inputs = player->AddComponent<TrailheadInputs>();
  (void)inputs;

  GameObject* cameraTarget = w.CreateGameObject("PlayerCameraRoot", &player->transform());
  cameraTarget->transform().SetLocalPosition({0, 1.4f, 0});

  // One clip is shared by the animator controller and PlayerController, so both work with the same
  // 0.8 s length. The hit-box events bracket 0.25 to 0.55, a live window of 0.3 s in the middle of
  // the swing.
  auto attackClip = MakeAnimationClip(
      "Attack", 0.8f, false, {Event("EnableWeaponCollider", 0.25f), Event("DisableWeaponCollider", 0.55f)});
  auto* animator = player->AddComponent<Animator>();
  animator->SetController(PlayerAnimatorController(attackClip));

  auto* mover = player->AddComponent<Trailhead::ThirdPersonController>();
  mover->CameraTarget = cameraTarget;
  // Every layer except bits 8 and 5: 256 + 32 = 288, inverted. Bit 8 is the player's own layer;
  // left in, it would let him count as his own ground.
  mover->GroundLayers = ~((1u << kPlayerLayer) | (1u << 5));
  mover->FootstepAudioClips = {MakeClip("footstep", 0.2f)};
  mover->LandingAudioClip = MakeClip("land", 0.3f);

  // Character models, skins and accessories.
  auto skin = std::make_shared<Material>("HeroSkin");
  // The same material object goes to the hero's head and to playerMat below, so changing it
  // through the controller shows on the model at once.
  skin->color = Color(0.95f, 0.8f, 0.65f);
  skin->mainTexture = "skin_default";
  Transform* heroHand = nullptr;
  Transform* girlHand = nullptr;
  GameObject* hero =
      Model(w, &player->transform(), "HeroModel", Color(0.9f, 0.3f, 0.25f), skin->color, &heroHand, skin);
  GameObject* girl = Model(w, &player->transform(), "GirlModel", Color(0.95f, 0.5f, 0.8f),
                           Color(0.9f, 0.75f, 0.6f), &girlHand, nullptr);
  girl->SetActive(false);

  // The weapons start in the hero's hand, as he is the model left active. Both hands are passed on
  // below, so the parent can move when the character changes.
  GameObject* weaponParent = w.CreateGameObject("WeaponParent", heroHand);
  auto* pc = player->AddComponent<PlayerController>();
  pc->animator = animator;
  pc->thirdPersonController = mover;
  pc->attackClip = attackClip;
  pc->weaponParent = weaponParent;
  // Models, hands and avatars are matched by position: 0 is the hero, 1 the girl. A new character
  // needs an entry in each of the three lists.
  pc->playerModels = {hero, girl};
  pc->playerHands = {heroHand, girlHand};
  pc->playerAvatars = {"HeroAvatar", "GirlAvatar"};
  pc->playerMat = skin;
  pc->kidTextures = {"skin_kid_0", "skin_kid_1", "skin_kid_2", "skin_kid_3"};
  const Color weaponColors[] = {Color(0.55f, 0.35f, 0.2f), Color(0.8f, 0.8f, 0.85f), Color(0.3f, 0.3f, 0.3f),
                                Color(0.9f, 0.75f, 0.2f)};
  const char* weaponNames[] = {"Bat", "Sword", "Hammer", "GoldenClub"};
  // The order has to match the weapon buttons in BuildItemButtons, which pass 0 to 3 for bat,
  // sword, hammer and golden club. Each weapon starts switched off.
  for (int i = 0; i < 4; ++i) {
    ShapeRenderer* weapon = town::Shape(w, &weaponParent->transform(), weaponNames[i],
                                        i == 2 ? PrimitiveShape::Box : PrimitiveShape::Cylinder,
                                        {0, 0.35f, 0.1f}, {0.12f, 0.8f, 0.12f}, weaponColors[i]);
    weapon->gameObject().SetActive(false);
    pc->Weapons.push_back(&weapon->gameObject());
  }
  // The hit box hangs on the weapon parent and not on a weapon, so one box serves all four and
  // stays put when weapons are switched. Along z it spans -0.2 to 1.0 from the parent, mostly in
  // front of the hand.
  GameObject* hitBox = w.CreateGameObject("WeaponHitBox", &weaponParent->transform());
  hitBox->transform().SetLocalPosition({0, 0.5f, 0.4f});
  hitBox->AddComponent<BoxCollider>(Vector3{0.6f, 1.f, 1.2f});
  pc->weaponCollider = hitBox->AddComponent<WeaponCollider>();
  // The lookup depends on the part name given in Model. Accessories go on the hero's head alone,
  // so the girl wears none.
  Transform* head = hero->transform().Find("Head");
  for (int i = 0; i < 14; ++i) {
    // The colour runs from green to red over the 14 pieces: number 0 is (0, 1, 0.5) and number 7
    // is an even grey at (0.5, 0.5, 0.5).
    const float a = static_cast<float>(i) / 14.f;
    ShapeRenderer* acc = town::Shape(
        w, head, "Accessory" + std::to_string(i),
        i % 3 == 0 ? PrimitiveShape::Cylinder : (i % 3 == 1 ? PrimitiveShape::Box : PrimitiveShape::Sphere),
        {0, 0.25f, 0}, {0.35f, 0.12f, 0.35f}, Color(a, 1.f - a, 0.5f));
    acc->gameObject().SetActive(false);
    pc->playerAccessories.push_back(&acc->gameObject());
  }

  auto* health = player->AddComponent<PlayerHealth>();
  (void)health;
  // BuildItemButtons reads this handle and makes no skin buttons while it is empty.
  hub.playerController = pc;

  // Carried copies, one per brainrot, and the guide line drawn from the player.
  for (int id = 0; id < town::kBrainrotKinds; ++id)
    hub.playerStealBrainlets.push_back(town::CarriedCopy(w, &player->transform(), id));
  // Passing false keeps the local pose rather than the world one, so the line's object, left at
  // the origin by BuildTown, lands on the player's origin and moves with him.
  if (PathDraw* guide = hub.pathDraw.Get()) guide->transform().SetParent(&player->transform(), false);

  // The camera rig follows the camera target the look input turns.
  if (GameObject* camera = hub.playerCam.Get()) {
    // The door leaves are gathered once, below, from the houses already in the hub. A house added
    // later would not hold the camera back.
    auto* rig = camera->AddComponent<CameraRig>();
    rig->target = &cameraTarget->transform();
    rig->distance = 5.f;
    rig->shoulderOffset = {0.6f, 0.3f, 0.f};
    // The player's own layer is left out, or his capsule would push the camera in towards him.
    rig->collisionLayers = ~((1u << kPlayerLayer) | (1u << 5));
    // The camera fades the player out rather than look out from inside him.
    rig->body = &player->transform();
    // The player's 0.35 radius plus the camera's own radius is the distance at which the two would
    // touch, so the value follows a change to either.
    rig->bodyRadius = cc->radius() + rig->cameraRadius;
    // The door leaves have no collider (a swinging one would push the player): the camera
    // stays in front of their drawn boxes instead.
    for (const auto& house : hub.Houses)
      if (const House* h = house.Get())
        if (const auto* door = h->GetComponentInChildren<HouseDoor>(true))
          if (auto* leaf = door->GetComponentInChildren<ShapeRenderer>(true))
            rig->viewBlockers.push_back(leaf);
  }
  return player;
}

void BuildPlayerStations(World& w, GameManagerSteal& hub, GameObject& player) {
  // Stairs up to a lookout beside the road: steps of 0.25, a "Stairs" zone over them.
  GameObject* lookout = w.CreateGameObject("Lookout");
  // Each step is a full block standing on the ground. Step i has its centre at 0.125 + 0.125i and
  // a height of 0.25 + 0.25i, so its top is at 0.25 + 0.25i: 0.25 for the first and 3.0 for the
  // twelfth, level with the platform's top.
  lookout->transform().SetPosition({-36, 0, -12});
  for (int i = 0; i < 12; ++i)
    town::Block(w, &lookout->transform(), "Step" + std::to_string(i),
                {static_cast<float>(i) * 0.5f, 0.125f + 0.25f * static_cast<float>(i) / 2.f, 0},
                {0.5f, 0.25f + 0.25f * static_cast<float>(i), 3.f}, Color(0.7f, 0.6f, 0.5f), true,
                town::Nav::Obstacle);
  town::Block(w, &lookout->transform(), "Platform", {8.f, 1.5f, 0}, {4.f, 3.f, 4.f},
              Color(0.65f, 0.55f, 0.45f), true, town::Nav::Obstacle);
  // Along x the zone covers -0.5 to 6, from just before the first step to the platform's edge. It
  // has to be resized if the number of steps changes.
  town::Zone(w, &lookout->transform(), "StairsZone", {2.75f, 1.5f, 0}, {6.5f, 3.f, 3.2f}, "Stairs");

  // The speed booster and its zone.
  GameObject* boosterObject = w.CreateGameObject("SpeedBooster");
  auto* booster = boosterObject->AddComponent<SpeedBooster>();
  // The player must already carry TrailheadInputs, which BuildPlayer adds.
  booster->inputs = player.GetComponent<TrailheadInputs>();
  GameObject* boostPad =
      town::Zone(w, nullptr, "SpeedBoosterZone", {10, 0.5f, -16}, {3, 2, 3}, "SpeedBooster");
  // The zone's centre is at 0.5, so the pad at -0.45 fills 0 to 0.1 above the ground. It has no
  // collider and no navigation role, so walkers cross it freely.
  town::Block(w, &boostPad->transform(), "Pad", {0, -0.45f, 0}, {3, 0.1f, 3}, Color(0.2f, 0.9f, 1.f), false,
              town::Nav::None);
  if (GameObject* button = hub.speedBoosterButton.Get()) {
    auto* reward = button->AddComponent<SpeedBoosterReward>();
    reward->Img = button;
  }

  // A weapon pick-up offering weapon 1.
  GameObject* weaponZone = town::Zone(w, nullptr, "WeaponZone", {-10, 1, -16}, {3, 2, 3}, "Weapon");
  weaponZone->AddComponent<WeaponTrigger>()->weaponId = 1;
  // With the zone's centre at 1, the rack stands on the ground and reaches up to 1.0. Having no
  // collider, it doesn't keep the player out of the zone's middle.
  town::Block(w, &weaponZone->transform(), "Rack", {0, -0.5f, 0}, {1.5f, 1.f, 0.4f}, Color(0.8f, 0.8f, 0.85f),
              false, town::Nav::None);
}

}  // namespace content
