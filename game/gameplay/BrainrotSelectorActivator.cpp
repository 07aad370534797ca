/*
 * Keeps one entry of brainRotObject active. In mode 2 the index is drawn at random or given by the
 * caller and kept in currentActiveObject, where BrainrotData::NameIndexFor reads it to match the
 * name to the look. In other modes the stored mode number is itself the index.
 */
#include "game/gameplay/BrainrotSelectorActivator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/gameplay/Constants.h"

void BrainrotSelectorActivator::OnEnable() {
  const int mode = Constants::Getprefs(Constants::SelectedMode);
  if (mode == 2) {
    currentActiveObject = engine::Random::Range(0, static_cast<int>(brainRotObject.size()));
    Show(currentActiveObject);
  } else {
    Show(mode);
  }
  LogLook();
}

void BrainrotSelectorActivator::ObjectActivator(int index) {
  const int mode = Constants::Getprefs(Constants::SelectedMode);
  if (mode == 2) {
    currentActiveObject = index;
    Show(index);
  } else {
    // Outside mode 2 the caller's index is ignored and currentActiveObject is left as it was.
    Show(mode);
  }
  LogLook();
}

void BrainrotSelectorActivator::Show(int index) {
  // Everything goes off first, so whichever look was on before, just one remains.
  for (auto& look : brainRotObject)
    if (engine::GameObject* go = look.Get()) go->SetActive(false);
  if (brainRotObject.empty()) return;
  if (index < 0 || static_cast<size_t>(index) >= brainRotObject.size()) {
    engine::Log::Warning(gameObject().name() + ": no look " + std::to_string(index) + "; showing look 0");
    index = 0;
  }
  if (engine::GameObject* go = brainRotObject[static_cast<size_t>(index)].Get()) go->SetActive(true);
}

void BrainrotSelectorActivator::LogLook() {
  engine::Log::Info(gameObject().name() + " current active object: " + std::to_string(currentActiveObject));
}
