#pragma once
// Plays the real gameplay scene through input only: the stick, the buttons and UI clicks.
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "tests/support/GameplayFixture.h"

namespace testsupport {

class InputDriver {
 public:
  explicit InputDriver(GameplayFixture& f) : f_(f) {}

  engine::GameObject& Player() const { return *f_.hub->player.Get(); }
  engine::Vector3 Position() const { return Player().transform().position(); }

  // Pushes the stick toward a world point (relative to the camera's yaw, as the movement
  // controller reads it) until the player is within `radius` of it on the ground plane;
  // `eachFrame` runs before every look at where he is.
  bool WalkTo(engine::Vector3 target, float radius = 0.6f, float maxSeconds = 60.f, bool sprint = true,
              const std::function<void()>& eachFrame = {}) {
    engine::Input::SetButton(engine::InputSource::Script, "Sprint", sprint);
    const bool ok = f_.t.RunUntil(
        [&] {
          if (eachFrame) eachFrame();
          const engine::Vector3 p = Position();
          const float dx = target.x - p.x, dz = target.z - p.z;
          if (dx * dx + dz * dz <= radius * radius) return true;
          Steer(dx, dz);
          return false;
        },
        maxSeconds);
    Release();
    return ok;
  }
  // Walks a route of points in order.
  bool Route(std::initializer_list<engine::Vector3> points, float radius = 0.6f) {
    for (const auto& p : points)
      if (!WalkTo(p, radius)) return false;
    return true;
  }
  void Steer(float dx, float dz) {
    const float heading = std::atan2(dx, dz) * engine::Mathf::Rad2Deg;
    engine::Camera* cam = engine::Camera::main();
    const float camYaw = cam ? cam->transform().eulerAngles().y : 0.f;
    const float a = (heading - camYaw) * engine::Mathf::Deg2Rad;
    engine::Input::SetAxis(engine::InputSource::Script, "Horizontal", std::sin(a));
    engine::Input::SetAxis(engine::InputSource::Script, "Vertical", std::cos(a));
  }
  void Release() {
    engine::Input::SetAxis(engine::InputSource::Script, "Horizontal", 0.f);
    engine::Input::SetAxis(engine::InputSource::Script, "Vertical", 0.f);
    engine::Input::SetButton(engine::InputSource::Script, "Sprint", false);
  }
  // Holds the stick forward for a while (climbing stairs).
  void HoldForward(float seconds) {
    engine::Input::SetAxis(engine::InputSource::Script, "Vertical", 1.f);
    f_.t.RunSeconds(seconds);
    Release();
  }
  // Clicks a UI button by name the way the pointer would: refused when it is hidden.
  bool Click(const std::string& button) {
    engine::Button* b = f_.ButtonNamed(button);
    return b && b->Click();
  }
  bool Visible(const std::string& button) const {
    engine::GameObject* go = f_.Named(button);
    return go && go->activeInHierarchy();
  }
  // Waits until a button shows.
  bool WaitFor(const std::string& button, float maxSeconds) {
    return f_.t.RunUntil([&] { return Visible(button); }, maxSeconds);
  }

 private:
  GameplayFixture& f_;
};

}  // namespace testsupport
