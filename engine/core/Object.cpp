#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Slots() {
  static std::vector<Entry> slots(1);  // slot 0 is never used, so a default handle is none
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (const auto& e : Slots()) n += e.object != nullptr;
  return n;
}

Object::Object() {
  auto& slots = ObjectRegistry::Slots();
  auto& free = ObjectRegistry::FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  auto& slots = ObjectRegistry::Slots();
  auto& e = slots[slot_];
  e.object = nullptr;
  // A slot whose generation would wrap is retired rather than reused.
  if (++e.generation != 0) ObjectRegistry::FreeSlots().push_back(slot_);
}

}  // namespace engine
