#pragma once
// Scenes by name: each is a builder registered once. A load unloads every object that is
// not persistent, runs the builder inside a build, tells the systems (the navigation bake)
// and switches the new objects on.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class ObjectLifecycle;
class SystemRegistry;
class World;

using SceneBuilder = std::function<void(World&)>;

class SceneManager {
 public:
  SceneManager(World& world, ObjectLifecycle& objects, SystemRegistry& systems)
      : world_(world), objects_(objects), systems_(systems) {}

  void Register(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
  // The last request of a frame wins; false (and an error) for an unknown name.
  bool Request(std::string_view name);
  // Loads a requested scene, if any.
  void LoadRequested();
  bool LoadNow(std::string_view name);
  const std::string& active() const { return active_; }
  uint64_t loadCount() const { return loads_; }

 private:
  bool Known(std::string_view name) const;
  void Load(const std::string& name);

  World& world_;
  ObjectLifecycle& objects_;
  SystemRegistry& systems_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string active_;
  std::string requested_;
  uint64_t loads_ = 0;
};

}  // namespace engine
