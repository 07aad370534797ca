#include "content/Carousels.h"

#include <memory>
#include <string>
#include <vector>

#include "content/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/CarSelections.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/HeroSelection.h"

namespace content {

using namespace engine;

namespace {

Color ItemColor(int i) {
  const float h = static_cast<float>(i % 6) / 6.f;
  return Color(0.4f + 0.5f * h, 0.9f - 0.5f * h, 0.3f + 0.3f * static_cast<float>(i % 2), 1.f);
}

// Where a carousel's parts stand on its panel (reference units, 1920x1080). The Buy row and
// what stands on it keep their distance from the bottom edge; the stage with Previous and
// Next sits above them and moves up on a taller screen. The price stands on the Buy button
// and the not-enough-cash notice where nothing is drawn over it.
struct CarouselLayout {
  float stageY = 0.55f;  // share of the panel's height
  engine::Vector2 stageSize{600, 500};
  ui::Rect noCash = ui::At(0.5f, 0, 0, 302, 600, 90);
};

// The parts every carousel has; item previews and effects are made inactive and shown by
// the carousel itself.
template <class C>
void BuildCommon(World& w, Transform* panel, C* c, const std::string& prefix, int count, int priceStep,
                 const CarouselLayout& at = {}) {
  Transform* stage =
      &ui::MakePanel(w, panel, prefix + "Stage",
                     ui::At(0.5f, at.stageY, 0, 0, at.stageSize.x, at.stageSize.y), Color(0, 0, 0, 0))
           ->transform();
  for (int i = 0; i < count; ++i) {
    GameObject* model = ui::MakePanel(w, stage, prefix + "Model" + std::to_string(i),
                                      ui::At(0.5f, 0.5f, 0, 0, 360, 360), ItemColor(i), false);
    model->GetComponent<Image>()->sprite = prefix + "_" + std::to_string(i);
    c->CarModle.push_back(model);
    c->ShovelParticle.push_back(ui::MakePanel(w, stage, prefix + "Effect" + std::to_string(i),
                                              ui::At(0.5f, 0.5f, 0, 0, 460, 460), Color(1, 1, 0.6f, 0.25f),
                                              false));
    c->Price.push_back(i * priceStep);
  }
  auto* anim = stage->gameObject().AddComponent<Animation>();
  AnimationClipRef clip = MakeAnimationClip("Show", 0.4f);
  anim->AddClip(clip);
  anim->clip = clip;
  c->shovelAnimation = anim;

  ui::MakeButton(w, panel, prefix + "Previous", ui::At(0.2f, at.stageY, 0, 0, 140, 140), "<", c,
                 "PreviousModleBtn");
  ui::MakeButton(w, panel, prefix + "Next", ui::At(0.8f, at.stageY, 0, 0, 140, 140), ">", c, "NextModleBtn");
  c->SelectBtn = &ui::MakeButton(w, panel, prefix + "Select", ui::At(0.5f, 0, 0, 130, 320, 110), "Select", c,
                                 "CarSelect")
                      ->gameObject();
  Button* buy =
      ui::MakeButton(w, panel, prefix + "Buy", ui::At(0.5f, 0, -180, 130, 320, 110), "Buy", c, "Buy");
  c->BuyBtn = &buy->gameObject();
  c->PriceText =
      ui::MakeText(w, &buy->transform(), prefix + "PriceText", ui::At(0.5f, 1.f, 0, 40, 300, 60), "0");
  c->watchVideo = &ui::MakeButton(w, panel, prefix + "WatchVideo", ui::At(0.5f, 0, 180, 130, 320, 110),
                                  "Free", c, "OnPress_UnlockShovel")
                       ->gameObject();
  GameObject* noCash =
      ui::MakePanel(w, panel, prefix + "NoCash", at.noCash, Color(0.8f, 0.15f, 0.15f, 1.f), false);
  ui::MakeText(w, &noCash->transform(), prefix + "NoCashText", ui::Fill(), "Not enough cash");
  c->NoCash = noCash;
  c->MyCash = ui::MakeText(w, panel, prefix + "MyCash", ui::At(0.9f, 0.93f, 0, 0, 300, 70), "0");
}

// Each accessory's own video button is shown while that accessory is not owned; it follows a
// purchase or a video grant in the next frame.
class VideoButtonsWhileLocked : public Behaviour {
 public:
  std::string unlockedKey;
  std::vector<Handle<GameObject>> buttons;  // by item index
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh() const {
    for (size_t i = 0; i < buttons.size(); ++i) {
      GameObject* b = buttons[i].Get();
      const bool locked = Prefs::GetInt(unlockedKey + std::to_string(i)) != 1;
      if (b && b->activeSelf() != locked) b->SetActive(locked);
    }
  }
};

void BackButton(World& w, Transform* panel, Behaviour* menu, const std::string& name,
                const std::string& method) {
  if (menu) ui::MakeButton(w, panel, name, ui::At(0.07f, 0.93f, 0, 0, 160, 90), "Back", menu, method);
}

}  // namespace

HeroSelection* BuildHeroCarousel(World& w, Transform* panel, Behaviour* menu) {
  auto* c = panel->gameObject().AddComponent<HeroSelection>();
  BuildCommon(w, panel, c, "Hero", kHeroCount, 750);
  c->characterObject = ui::MakePanel(w, panel, "HeroCharacter", ui::At(0.5f, 0.55f, 0, -220, 200, 40),
                                     Color(0.2f, 0.2f, 0.2f, 0.6f), false);
  c->playerMat = std::make_shared<Material>("PlayerMat");
  for (int i = 0; i < kHeroCount; ++i) c->playerTexture.push_back("Hero_Skin_" + std::to_string(i));
  BackButton(w, panel, menu, "HeroBack", "OnHeroSelectionBack");
  return c;
}

CarSelections* BuildAccessoryCarousel(World& w, Transform* panel, Behaviour* menu) {
  auto* c = panel->gameObject().AddComponent<CarSelections>();
  // The pick strip takes the band above the Buy row, so the stage moves up and the notice
  // stands beside the Buy row.
  CarouselLayout at;
  at.stageY = 0.665f;
  at.stageSize = {600, 400};
  at.noCash = ui::At(0.5f, 0, -640, 130, 440, 90);
  BuildCommon(w, panel, c, "Accessory", kAccessoryCount, 300, at);
  c->playerModel = ui::MakePanel(w, panel, "AccessoryPlayerModel", ui::At(0.5f, at.stageY, 0, 0, 200, 380),
                                 Color(0.9f, 0.8f, 0.7f, 1.f), false);
  c->accessoriesObject =
      ui::MakePanel(w, panel, "AccessoriesObject", ui::At(0.5f, at.stageY, 0, -180, 200, 40),
                    Color(0.2f, 0.2f, 0.2f, 0.6f), false);
  c->kidMat = std::make_shared<Material>("KidMat");
  for (int i = 0; i < CarSelections::kSkinCount; ++i)
    c->kidTextures.push_back("skin_kid_" + std::to_string(i));  // the gameplay's skins
  // Each accessory's own pick button, and under it its video button while it is locked, in a
  // strip of two rows (one row of 18 would not fit a 4:3 screen with readable labels).
  constexpr int kPerRow = 9;
  constexpr float kPitchX = 200, kPitchY = 112;
  Transform* strip =
      &ui::MakePanel(w, panel, "AccessoryStrip", ui::At(0.5f, 0, 0, 390, 1820, 240), Color(0, 0, 0, 0.3f))
           ->transform();
  auto* videos = strip->gameObject().AddComponent<VideoButtonsWhileLocked>();
  videos->unlockedKey = "AccessoryUnlocked";
  for (int i = 0; i < kAccessoryCount; ++i) {
    const float x = kPitchX * (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.f);
    const float y = 84.f - kPitchY * static_cast<float>(i / kPerRow);  // pick centre above the strip's middle
    Button* pick = ui::MakeButton(w, strip, "AccessoryPick" + std::to_string(i),
                                  ui::At(0.5f, 0.5f, x, y, 180, 56), std::to_string(i), nullptr, "");
    pick->GetComponentInChildren<Text>(true)->fontSize = 32;
    pick->AddListener([h = Handle<CarSelections>(c), i] {
      if (CarSelections* s = h.Get()) s->OnPress_SelectAccessory(i);
    });
    Button* video = ui::MakeButton(w, strip, "AccessoryVideo" + std::to_string(i),
                                   ui::At(0.5f, 0.5f, x, y - 54, 180, 40), "Free", nullptr, "", false);
    video->GetComponentInChildren<Text>(true)->fontSize = 26;
    video->AddListener([h = Handle<CarSelections>(c), i] {
      if (CarSelections* s = h.Get()) s->OnPress_UnlockAccessory(i);
    });
    videos->buttons.push_back(&video->gameObject());
  }
  BackButton(w, panel, menu, "AccessoryBack", "OnPress_ShovelSelectionBack");
  return c;
}

CharacterSelection* BuildWeaponCarousel(World& w, Transform* panel, Behaviour* menu) {
  auto* c = panel->gameObject().AddComponent<CharacterSelection>();
  BuildCommon(w, panel, c, "Weapon", kWeaponCount, 500);
  c->characterObject = ui::MakePanel(w, panel, "WeaponCharacter", ui::At(0.5f, 0.55f, 0, -220, 200, 40),
                                     Color(0.2f, 0.2f, 0.2f, 0.6f), false);
  BackButton(w, panel, menu, "WeaponBack", "OnPress_WeaponSelectionBack");
  return c;
}

}  // namespace content
