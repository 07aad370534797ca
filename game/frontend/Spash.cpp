/*
 * Branches on the stored "gdprok" flag: once it is set, the start goes straight to the loading
 * view and the delayed scene change. Until then the consent panel waits for AcceptPrivicy, which
 * stores the flag and joins the same path.
 */
#include "game/frontend/Spash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/gameplay/Constants.h"

engine::MethodList Spash::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kAcceptPrivicy, &kPrivicyLink};
  return list;
}

void Spash::Start() {
  if (Constants::Getprefs("gdprok") != 0) {
    SetActive(Loading, true);
    StartRoutine(LoadScene());
    return;
  }
  // Every launch before consent starts with the first-run wallet.
  Constants::SetPref(Constants::Cash, 1000);
  SetActive(Privicy, true);
  SetActive(Loading, false);
}

void Spash::AcceptPrivicy() {
  Constants::SetPref("gdprok", 1);
  SetActive(Privicy, false);
  SetActive(Loading, true);
  StartRoutine(LoadScene());
}

void Spash::PrivicyLink() { engine::Device::OpenURL(privacyPolicyUrl); }

engine::Routine Spash::LoadScene() {
  // Waiting inside a routine lets frames go on, so the loading view stays on screen meanwhile.
  co_await engine::WaitForSeconds{8.0f};
  world().LoadScene("MainMenu");
}
