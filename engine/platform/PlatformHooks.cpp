#include "engine/platform/PlatformHooks.h"

#include "engine/core/detail/AppListener.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

// The store is written when the application may not come back: focus lost, paused, quit.
struct SaveOnLeave final : AppListener {
  void OnFocusChanged(World&, bool focused) override {
    if (!focused) Prefs::Save();
  }
  void OnPauseChanged(World&, bool paused) override {
    if (paused) Prefs::Save();
  }
  void OnQuit(World&) override { Prefs::Save(); }
};

// Every world combines the input sources once per frame, first thing in its platform phase.
struct InputFrameStart final : AppListener {
  void OnFrameStart(World&) override { Input::BeginFrame(); }
};

}  // namespace

void AddPlatformHooks() {
  static SaveOnLeave saveOnLeave;
  static InputFrameStart frameStart;
  AddAppListener(frameStart);
  AddAppListener(saveOnLeave);
}

}  // namespace engine
