#pragma once
// The main menu's hub. Only the flag that the gameplay's Home button sets lives here until
// the menu itself is built.
class MainMenuHandler {
 public:
  // False at launch; true once the player came back from gameplay. Never reset.
  static inline bool gameplayback = false;
};
