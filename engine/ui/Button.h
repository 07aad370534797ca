#pragma once
// A clickable UI element. Clicks come from the input layer (or tests) through Click();
// they reach the methods bound in scene data first, then the code listeners, each in the
// order added. A button that is hidden (object inactive in hierarchy, or the button
// switched off), being destroyed or not interactable gets no click. Clicks do not depend
// on game time, so they work at time scale 0.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Image;

class Button : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Code listeners; the id removes one. An empty function is refused (id 0).
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);  // an unknown id does nothing
  void RemoveAllListeners();    // code listeners only; scene bindings stay
  size_t ListenerCount() const { return listeners_.size(); }

  // A scene-data binding: the method is looked up by name on the target at click time. An
  // unknown name logs an error naming the button and the method; a target that is gone is
  // skipped with a warning.
  void BindMethod(Handle<Behaviour> target, std::string method);
  size_t BoundMethodCount() const { return bindings_.size(); }

  // Delivers a click; false when it was refused. Listeners added during a click wait for
  // the next one; listeners removed during it are not called any more. The click ends
  // early if a listener removes the button outright.
  bool Click();

  // Tints applied over the target graphic's colour by the backend.
  Handle<Image> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The tint for the pointer state: disabled wins, then pressed, then highlighted.
  Color CurrentTint(bool highlighted, bool pressed) const;

 private:
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  struct Binding {
    Handle<Behaviour> target;
    std::string method;
  };
  bool HasListener(int id) const;
  void CallBinding(const Binding& binding);

  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  bool interactable_ = true;
};

}  // namespace engine
