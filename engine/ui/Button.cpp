/*
 * Holds scene bindings and code listeners in two lists and runs copies of both on a click.
 * Bindings find their method by name through CallBinding; a listener from the copy is checked
 * against the live list by HasListener just before its call. Ids count up from 1 and are not
 * reused, so a stale id can't remove a newer listener.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

int Button::AddListener(std::function<void()> fn) {
  if (!fn) {
    Log::Warning("Button '" + gameObject().name() + "': empty click listener refused");
    return 0;
  }
  // Tested before the increment, which would overflow at the largest int; that value itself is not
  // handed out.
  if (nextListenerId_ == std::numeric_limits<int>::max()) {
    Log::Error("Button '" + gameObject().name() + "': out of listener ids; listener refused");
    return 0;
  }
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

bool Button::HasListener(int id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
}

void Button::BindMethod(Handle<Behaviour> target, std::string method) {
  bindings_.push_back({target, std::move(method)});
}

void Button::CallBinding(const Binding& binding) {
  Behaviour* target = binding.target.Get();
  if (!target) {
    Log::Warning("Button '" + gameObject().name() + "': target of '" + binding.method + "' is gone; skipped");
    return;
  }
  const MethodRef* method = target->FindMethod(binding.method);
  if (!method || (method->accepts && !method->accepts(*target))) {
    Log::Error("Button '" + gameObject().name() + "': no method '" + binding.method + "' on '" +
               target->gameObject().name() + "'");
    return;
  }
  // The call comes last because it may destroy this button; no member is touched after it.
  method->call(*target);
}

bool Button::Click() {
  if (!isActiveAndEnabled() || IsPendingDestroy() || !interactable_) return false;
  // Listeners may add, remove, destroy or load scenes: work from copies and re-check.
  const Handle<Button> self(this);
  const std::vector<Binding> bindings = bindings_;
  const std::vector<Listener> listeners = listeners_;
  for (const Binding& b : bindings) {
    CallBinding(b);
    // Still true: the click was accepted, and only the remaining calls are dropped. Going on would
    // use a destroyed button.
    if (!self) return true;
  }
  for (const Listener& l : listeners) {
    // The copy still holds listeners that an earlier call removed, so the live list decides.
    if (!HasListener(l.id)) continue;
    l.fn();
    if (!self) return true;
  }
  return true;
}

Color Button::CurrentTint(bool highlighted, bool pressed) const {
  if (!interactable_ || !enabled()) return disabledColor;
  if (pressed) return pressedColor;
  if (highlighted) return highlightedColor;
  return normalColor;
}

}  // namespace engine
