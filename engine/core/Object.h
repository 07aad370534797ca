#pragma once
// Base of everything a handle can point at (game objects and components).
// Each object takes a slot in one process-wide table; a handle stores the slot and its
// generation, so it reads as none once the object is removed, even after the slot is reused.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True from Destroy() until the object is removed at the end of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 protected:
  std::string name_;

 private:
  friend class ObjectLifecycle;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool pendingDestroy_ = false;
};

// The slot table behind handles. Main thread only.
class ObjectRegistry {
 public:
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    auto& s = Slots();
    if (slot >= s.size()) return nullptr;
    const Entry& e = s[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static size_t LiveCount();

 private:
  friend class Object;
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Entry>& Slots();
  static std::vector<uint32_t>& FreeSlots();
};

}  // namespace engine
