#pragma once
// An object template is a recipe: a named builder that makes an object tree.
// World::Instantiate runs it and then starts the lifecycle of what it built.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class World;

struct ObjectTemplate {
  std::string name;
  std::function<GameObject*(World&)> build;  // returns the root
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, std::function<GameObject*(World&)> build) {
  return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
}

}  // namespace engine
