/*
 * Start chooses the tab buttons from the stored mode, and each enabling of the view returns it to
 * the weapon panel.
 */
#include "game/gameplay/ItemsChanger.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/Constants.h"

void ItemsChanger::Start() {
  const int mode = Constants::Getprefs(Constants::SelectedMode);
  if (mode < 0 || mode > 2) return;  // an unknown mode leaves the tabs as laid out
  SetActive(weaponButton, true);
  SetActive(heroButton, true);
  // Mode 0 shows the brainrot tab, 1 the car tab and 2 both.
  SetActive(brainrotButton, mode == 0 || mode == 2);
  SetActive(carButton, mode == 1 || mode == 2);
}

void ItemsChanger::OnEnable() {
  SetActive(heroPanel, false);
  SetActive(weaponPanel, false);
  SetActive(carPanel, false);
  SetActive(brainrotPanel, false);
  OnPress_Panel(weaponPanel);
}

void ItemsChanger::OnPress_Panel(const ObjectRef& currentPanel) {
  SetActive(weaponPanel, false);
  SetActive(carPanel, false);
  SetActive(brainrotPanel, false);
  SetActive(heroPanel, false);
  // Comes last, since the chosen panel was just hidden with the others.
  SetActive(currentPanel, true);
}
