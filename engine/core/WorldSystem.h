#pragma once
// A subsystem stepped by the world at fixed points of the frame (physics, navigation,
// animation, audio, input, rendering). Created on first use through World::GetOrAddSystem.

namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Order among systems within one phase; lower first.
  virtual int Order() const { return 0; }
  virtual void OnPlatformEvents(World&) {}
  // One fixed step of physics (dt = 0.02); after the behaviours' FixedUpdate.
  virtual void OnFixedStep(World&, float /*dt*/) {}
  // Tweens, animators, agents: after routines and delayed calls; skipped at dt 0 by each system.
  virtual void OnAnimate(World&, float /*dt*/) {}
  // After a scene's builder ran, before its objects are switched on (navigation bake).
  virtual void OnSceneBuilt(World&) {}
  virtual void OnSceneLoaded(World&) {}
  virtual void OnRender(World&) {}
};

}  // namespace engine
