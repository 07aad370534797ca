/*
 * Plays the story page by page: StartDialogue sets up the page at `index` and starts TypeText,
 * which reveals the text and then enables the continue button. NextDialogue moves the index on, or
 * ends the story after the marked last page. isTyping and the disabled button both hold back a
 * press while a page is being typed, so two typing routines do not write to the same text.
 * EndStory opens the menu, hides the panel and asks for the interstitial.
 */
#include "game/frontend/DialogueManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/MenuInterstitialSite.h"

namespace {

// Bytes of the UTF-8 sequence that starts at `lead`, and how many 16-bit units it makes.
size_t SequenceLength(unsigned char lead, int& units) {
  // Only four-byte sequences need two 16-bit units, so an emoji of that length takes two typing
  // steps while an accented letter takes one.
  units = 1;
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) {
    units = 2;
    return 4;
  }
  return 1;  // a stray byte is typed as it is
}

}  // namespace

engine::MethodList DialogueManager::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kNextDialogue};
  return list;
}

void DialogueManager::Start() {
  if (engine::Button* b = continueButton.Get()) {
    // The listener holds a handle rather than a bare pointer, so a press after this object is gone
    // does nothing.
    engine::Handle<DialogueManager> self = this;
    b->AddListener([self] {
      if (DialogueManager* d = self.Get()) d->NextDialogue();
    });
    b->SetInteractable(false);
  }
  if (engine::GameObject* ad = continueAdImage.Get()) ad->SetActive(false);
  StartDialogue();
  mediation = world().FindObjectOfType<Ads_Manager>();
}

const Dialogue* DialogueManager::Page(int i) const {
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (i < 0 || static_cast<size_t>(i) >= dialogues.size()) return nullptr;
  return &dialogues[static_cast<size_t>(i)];
}

void DialogueManager::StartDialogue() {
  const Dialogue* page = Page(index);
  if (!page) {
    // A story without a last-page mark runs out of pages: it ends here.
    engine::Log::Warning("Intro story has no page " + std::to_string(index) + "; the story ends");
    EndStory();
    return;
  }
  if (engine::Text* t = dialogueText.Get()) t->SetText("");
  if (engine::Image* img = backgroundImage.Get()) img->sprite = page->background;
  if (page->isLastDialogue)
    if (engine::GameObject* ad = continueAdImage.Get()) ad->SetActive(true);
  StartRoutine(TypeText(page->text));
}

// Takes the text by value so the routine owns its copy across waits, whatever happens to the page
// list.
engine::Routine DialogueManager::TypeText(std::string text) {
  isTyping = true;
  if (engine::Button* b = continueButton.Get()) b->SetInteractable(false);
  if (engine::AudioSource* s = audioSource.Get()) {
    s->SetClip(typingSound);
    s->SetLoop(true);
    s->Play();
  }
  if (engine::Text* t = dialogueText.Get()) t->SetText("");
  // Unit k of the text is due k x typingSpeed after the start and the page ends n x
  // typingSpeed after it, counted on one clock so frame lengths do not add up.
  const double start = world().time().time;
  // A zero or negative speed makes every unit due at once, so the page appears without waiting.
  const double speed = typingSpeed > 0.f ? typingSpeed : 0.0;
  // At 0.05 seconds per unit, unit 10 is due 0.5 seconds after the start. The small allowance
  // keeps rounding from costing an extra frame.
  auto due = [start, speed](int units) { return start + units * speed - 1e-6; };
  std::string typed;
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    while (world().time().time < due(units)) co_await engine::NextFrame{};
    int unitCount = 1;
    const size_t len =
        std::min(SequenceLength(static_cast<unsigned char>(text[i]), unitCount), text.size() - i);
    // Whole sequences are appended, so the label never shows half a character; the length is
    // capped at the bytes left in case the text ends inside one.
    typed.append(text, i, len);
    i += len;
    units += unitCount;
    if (engine::Text* t = dialogueText.Get()) t->SetText(typed);
  }
  while (world().time().time < due(units)) co_await engine::NextFrame{};
  if (engine::AudioSource* s = audioSource.Get()) s->Stop();
  // Cleared only after the last unit has had its full time, and before the button accepts presses,
  // or NextDialogue would ignore them.
  isTyping = false;
  if (engine::Button* b = continueButton.Get()) b->SetInteractable(true);
}

void DialogueManager::NextDialogue() {
  if (isTyping) return;
  const Dialogue* page = Page(index);
  // A missing page ends the story just like the marked last one.
  if (!page || page->isLastDialogue) {
    EndStory();
    return;
  }
  ++index;
  StartDialogue();
}

void DialogueManager::EndStory() {
  if (MainMenuHandler* menu = MainMenuHandler::Instance.Get()) menu->ShowMainMenuPanel();
  if (engine::GameObject* panel = dialoguePanel.Get()) panel->SetActive(false);
  ShowInterAd();
}

void DialogueManager::ShowInterAd() {
  MenuInterstitialSite::Show(mediation.Get(), RemoteConfigurationSetting::MainMenuAds_One,
                             RemoteConfigurationSetting::IsShowAdMobMenuAds_One);
}
