#pragma once
// Engine-private: the slots behind tween handles and the stepping rules (docs/tween.md).
// Shared with the handles through a weak pointer, so a handle that outlives its world is inert.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

enum class TweenKind { Move, Rotate };

struct TweenRecord {
  uint64_t generation = 1;
  bool alive = false;
  TweenKind kind = TweenKind::Move;
  Handle<Transform> target;
  Vector3 fromPosition;
  Quaternion fromRotation;
  Vector3 to;  // a position, or Euler degrees
  bool relative = false;
  float duration = 0.f;
  float elapsed = 0.f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // negative: endless
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
};

class TweenStore {
 public:
  // Loop ends handled in one step at most; more wait for the next frame.
  static constexpr int kMaxLoopEndsPerStep = 1000;

  std::pair<uint32_t, uint64_t> Add(TweenKind kind, Transform& target, Vector3 to, float duration);
  // The live record of that slot and generation, or null.
  TweenRecord* Find(uint32_t slot, uint64_t generation);
  bool IsRunning(uint32_t slot, uint64_t generation);
  void Kill(uint32_t slot, uint64_t generation, bool complete);
  int KillTarget(const Transform& target, bool complete);
  void Step(float dt);
  size_t ActiveCount() const;

 private:
  static bool TargetAlive(const TweenRecord& r);
  static void Apply(TweenRecord& r, float progress);
  static void NextLoop(TweenRecord& r);
  // Frees the slot (its handles go stale) and hands back the completion callback.
  std::function<void()> Release(uint32_t slot);
  void Compact();

  std::vector<TweenRecord> slots_;
  std::vector<uint32_t> free_;
  std::vector<std::pair<uint32_t, uint64_t>> order_;  // running tweens, in creation order
};

}  // namespace engine::detail
