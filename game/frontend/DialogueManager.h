#pragma once
// The intro story: pages typed letter by letter with a looping typing sound; the continue
// button moves on once a page is typed; after the last page the menu opens and menu
// interstitial site one may show an interstitial.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/frontend/Dialogue.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Ads_Manager;

class DialogueManager : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> dialogueText;
  engine::Handle<engine::Button> continueButton;
  engine::Handle<engine::Image> backgroundImage;
  engine::Handle<engine::GameObject> dialoguePanel;
  engine::Handle<engine::GameObject> continueAdImage;
  engine::Handle<engine::AudioSource> audioSource;
  engine::AudioClipRef typingSound;
  std::vector<Dialogue> dialogues;
  float typingSpeed = 0.05f;
  engine::Handle<Ads_Manager> mediation;
  int index = 0;
  bool isTyping = false;

  void StartDialogue();
  engine::Routine TypeText(std::string text);
  void NextDialogue();
  void ShowInterAd();

  static constexpr engine::Method<DialogueManager> kNextDialogue =
      engine::Bind<&DialogueManager::NextDialogue>("NextDialogue");
  engine::MethodList Methods() const override;

 protected:
  void Start() override;

 private:
  const Dialogue* Page(int i) const;
  void EndStory();
};
