#pragma once
// The idle waves of one kind, first in first out. The pool owns every wave it makes: they
// are children of its object. Made up front at creation; one more whenever none is idle.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/opponents/TsunamiConfig.h"

class Tsunami;

class TsunamiPool : public engine::Behaviour {
 public:
  // More than this many waves up front is taken as a data error.
  static constexpr int kMaxPoolSize = 1000;

  TsunamiPool() = default;
  explicit TsunamiPool(TsunamiConfigRef cfg) : config(std::move(cfg)) {}

  TsunamiConfigRef config;

  // The oldest idle wave, or a new one (switched off, not queued) when none is idle.
  // Null (logged) when the kind has no usable template.
  Tsunami* Get();
  // Switches the wave off and queues it at the back.
  void Return(Tsunami& tsunami);

  size_t IdleCount() const { return pool_.size(); }
  // Waves made by this pool that still exist.
  size_t OwnedCount() const;

 protected:
  void Awake() override;

 private:
  Tsunami* Make();

  std::deque<engine::Handle<Tsunami>> pool_;
  std::vector<engine::Handle<Tsunami>> owned_;
};
