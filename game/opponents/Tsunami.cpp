/*
 * Starts and stops a wave's tweened move and reports its completion through the stored callback.
 */
#include "game/opponents/Tsunami.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

void Tsunami::Activate(engine::Vector3 spawnPos, engine::Vector3 destination, float duration,
                       FinishedCallback finishedCallback) {
  transform().SetPosition(spawnPos);
  gameObject().SetActive(true);
  onFinished = std::move(finishedCallback);
  // Ends the earlier move first, so two tweens never pull on the same transform.
  moveTween_.Kill();
  // The completion lambda holds a handle instead of a raw pointer, so it can detect that the wave
  // is gone and do nothing.
  moveTween_ = engine::Tween::Move(transform(), destination, duration)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self = engine::Handle<Tsunami>(this)] {
                     Tsunami* wave = self.Get();
                     if (!wave || !wave->onFinished) return;
                     // A copy: the callback may hand the wave a new one while it runs.
                     FinishedCallback finished = wave->onFinished;
                     finished(*wave);
                   });
}

void Tsunami::Deactivate() {
  moveTween_.Kill();
  gameObject().SetActive(false);
}
