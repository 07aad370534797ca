/*
 * Holds an animator's parameters and layers and runs the state machine built from a controller.
 * SetController turns names into indices and drops transitions that can't work, so that stepping
 * needs no lookups or error handling. Advance then takes the layers in order: StepLayer picks a
 * transition with Holds, applies it with Fire, weighs the clips with BlendWeights and gathers the
 * events crossed, which are sent before the next layer is stepped. Parameters are shared by all
 * layers, so a change made by one layer or by an event receiver is seen by the layers after it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Unsigned, so bytes above 127 give the same hash whether or not plain char is signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  const int id = StringToHash(name);
  // The first declaration of a name wins; a later one is ignored even when its type or default
  // differs.
  if (Find(id)) return;
  if (!std::isfinite(defaultValue)) defaultValue = 0.f;
  parameters_.push_back(
      {std::move(name), id, type, type == AnimatorParameterType::Trigger ? 0.f : defaultValue});
}

void Animator::AddLayer(std::string name, float weight) {
  if (!std::isfinite(weight)) weight = 0.f;
  layers_.push_back({std::move(name), std::clamp(weight, 0.f, 1.f)});
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

// Gives an index and not a pointer, because parameters_ may reallocate as parameters are added
// while compiled conditions keep what they were given.
int Animator::IndexOf(std::string_view name) const {
  const int id = StringToHash(name);
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

void Animator::Set(int id, AnimatorParameterType type, float v) {
  // The type has to match as well: SetFloat on an Int parameter changes nothing. Get has no such
  // check and reads the stored float whatever the type.
  for (auto& p : parameters_)
    if (p.id == id && p.type == type) {
      p.value = v;
      return;
    }
}

float Animator::Get(int id) const {
  const Parameter* p = Find(id);
  return p ? p->value : 0.f;
}

float Animator::ValueAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < parameters_.size()
             ? parameters_[static_cast<size_t>(index)].value
             : 0.f;
}

void Animator::SetTrigger(int id) {
  for (auto& p : parameters_)
    if (p.id == id && p.type == AnimatorParameterType::Trigger) {
      p.value = 1.f;
      // Recorded on each accepted call, even when the trigger was already set and not yet
      // consumed.
      triggerHistory_.push_back(p.name);
      return;
    }
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int index) const {
  if (index < 0 || index >= layerCount()) return 0.f;
  return layers_[static_cast<size_t>(index)].weight;
}

void Animator::SetLayerWeight(int index, float weight) {
  if (index < 0 || index >= layerCount() || !std::isfinite(weight)) return;
  layers_[static_cast<size_t>(index)].weight = std::clamp(weight, 0.f, 1.f);
}

// ---------------------------------------------------------------------------------------
// The state machine

void Animator::SetController(AnimatorControllerRef controller) {
  // Counted up even for a null or identical controller, so Advance can tell that the machines it
  // was walking are gone.
  ++controllerVersion_;
  // The machines hold raw pointers into the old controller's states, so they go before the
  // reference that keeps that controller alive.
  machines_.clear();
  controller_ = std::move(controller);
  if (!controller_) return;
  const AnimatorController& c = *controller_;
  const std::string who = "Animator '" + gameObject().name() + "'";
  parameters_.clear();
  layers_.clear();
  // Parameters come before layers because the states and conditions below are resolved against
  // them with IndexOf.
  for (const AnimatorControllerParameter& p : c.parameters) AddParameter(p.name, p.type, p.defaultValue);

  for (const AnimatorControllerLayer& l : c.layers) {
    AddLayer(l.name, l.defaultWeight);
    // This reference is good for this turn of the loop only; the next emplace_back may move the
    // machines.
    Machine& m = machines_.emplace_back();
    for (const AnimatorState& s : l.states) {
      State& st = m.states.emplace_back();
      st.data = &s;
      st.motions = s.motions;
      // BlendWeights needs rising thresholds. The copy is sorted, since the controller is const
      // and may be shared.
      std::stable_sort(
          st.motions.begin(), st.motions.end(),
          [](const AnimatorMotion& a, const AnimatorMotion& b) { return a.threshold < b.threshold; });
      // An unknown name leaves -1, which later plays the first motion at full weight. For the
      // speed parameter below, -1 means no extra factor.
      if (!s.blendParameter.empty() && (st.blendParameter = IndexOf(s.blendParameter)) < 0)
        Log::Warning(who + ": state '" + s.name + "' blends on unknown parameter '" + s.blendParameter + "'");
      if (!s.speedParameter.empty() && (st.speedParameter = IndexOf(s.speedParameter)) < 0)
        Log::Warning(who + ": state '" + s.name + "' takes its speed from unknown parameter '" +
                     s.speedParameter + "'");
    }
    auto stateIndex = [&](std::string_view name) {
      for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int>(i);
      return -1;
    };
    for (const AnimatorTransition& t : l.transitions) {
      const std::string label = "transition '" + (t.from.empty() ? std::string("Any State") : t.from) +
                                "' -> '" + t.to + "' of layer '" + l.name + "'";
      Transition rt{t.from.empty() ? -1 : stateIndex(t.from),
                    stateIndex(t.to),
                    {},
                    t.hasExitTime,
                    t.exitTime,
                    t.canTransitionToSelf};
      // An index of -1 in `from` can mean any state or a name that wasn't found; only the empty
      // name tells them apart.
      bool ok = rt.to >= 0 && (t.from.empty() || rt.from >= 0);
      if (!ok) Log::Warning(who + ": " + label + " names an unknown state; dropped");
      for (const AnimatorCondition& cond : t.conditions) {
        const int p = IndexOf(cond.parameter);
        if (p < 0 || !std::isfinite(cond.threshold)) {
          // Only the first problem of a transition is logged; the loop goes on but stays quiet.
          if (ok)
            Log::Warning(who + ": " + label + " tests unknown parameter '" + cond.parameter + "'; dropped");
          ok = false;
          continue;
        }
        rt.conditions.push_back({cond.mode, static_cast<size_t>(p), cond.threshold});
      }
      // With nothing to wait for, such a transition would hold on every step and keep its source
      // state from playing.
      if (ok && rt.conditions.empty() && !rt.hasExitTime) {
        Log::Warning(who + ": " + label + " has neither a condition nor an exit time; dropped");
        ok = false;
      }
      if (ok && (!std::isfinite(rt.exitTime))) {
        Log::Warning(who + ": " + label + " has a bad exit time; dropped");
        ok = false;
      }
      if (ok) m.transitions.push_back(std::move(rt));
    }
    // An unknown default state falls back to the first one. A layer without states stays at -1,
    // and StepLayer skips it.
    m.current = stateIndex(l.defaultState);
    if (m.current < 0 && !m.states.empty()) m.current = 0;
  }
}

std::string_view Animator::GetCurrentStateName(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= machines_.size()) return {};
  const Machine& m = machines_[static_cast<size_t>(layer)];
  // The view points into the controller's own data, so it must not be kept past a change of
  // controller.
  return m.current >= 0 ? std::string_view(m.states[static_cast<size_t>(m.current)].data->name)
                        : std::string_view();
}

double Animator::GetCurrentStateNormalizedTime(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= machines_.size()) return 0.0;
  const Machine& m = machines_[static_cast<size_t>(layer)];
  return m.current >= 0 ? m.time : 0.0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  for (size_t li = 0; li < machines_.size(); ++li) {
    if (layer >= 0 && li != static_cast<size_t>(layer)) continue;
    Machine& m = machines_[li];
    for (size_t si = 0; si < m.states.size(); ++si)
      if (m.states[si].data->name == stateName) {
        m.current = static_cast<int>(si);
        // A start past 1 is accepted; negative and non-finite values become 0.
        m.time = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.0;
        return;
      }
  }
  Log::Warning("Animator '" + gameObject().name() + "': no state '" + std::string(stateName) + "' to play");
}

bool Animator::Holds(const Transition& t, const Machine& m) const {
  // A named source must be the current state. The next test keeps an any-state transition from
  // restarting its own target on each step while its condition stays true.
  if (t.from >= 0 && t.from != m.current) return false;
  if (t.from < 0 && t.to == m.current && !t.toSelf) return false;
  // Time counts on past 1, so an exit time of 0.75 still holds at 1.2 and needn't be hit exactly.
  if (t.hasExitTime && m.time < t.exitTime) return false;
  for (const Condition& c : t.conditions) {
    // The index needs no check: parameters are only appended, except in SetController, which
    // rebuilds the conditions too.
    const float v = parameters_[c.parameter].value;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0.f;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0.f;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Fire(const Transition& t, Machine& m) {
  // Consumes each trigger this transition tests, whatever the mode, and leaves other triggers set.
  // Layers are stepped in order, so a later layer no longer sees a trigger used up here.
  for (const Condition& c : t.conditions)
    if (parameters_[c.parameter].type == AnimatorParameterType::Trigger) parameters_[c.parameter].value = 0.f;
  m.current = t.to;
  m.time = 0.0;
}

void Animator::BlendWeights(const State& s, std::vector<float>& out) const {
  const size_t n = s.motions.size();
  out.assign(n, 0.f);
  if (n == 0) return;
  if (n == 1 || s.blendParameter < 0) {
    out[0] = 1.f;
    return;
  }
  const float v = ValueAt(s.blendParameter);
  // The negated test also sends a NaN parameter to the first motion, so one weight is still set.
  if (!(v > s.motions.front().threshold)) {
    out.front() = 1.f;
    return;
  }
  if (v >= s.motions.back().threshold) {
    out.back() = 1.f;
    return;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float lo = s.motions[i].threshold;
    const float hi = s.motions[i + 1].threshold;
    // Stops at the first threshold above v. With thresholds 0, 2 and 6 and v = 3, the pair is 2
    // and 6, f = (3 - 2) / (6 - 2) = 0.25, and the weights are 0, 0.75 and 0.25.
    if (v >= hi) continue;
    const float f = hi > lo ? (v - lo) / (hi - lo) : 1.f;
    out[i] = 1.f - f;
    out[i + 1] = f;
    return;
  }
}

void Animator::StepLayer(Machine& m, float dt, std::vector<AnimationEvent>& events) {
  if (m.current < 0) return;
  // At most one transition per step, any-state ones first, each list in its order.
  for (int pass = 0; pass < 2; ++pass) {
    const Transition* fired = nullptr;
    for (const Transition& t : m.transitions)
      if ((pass == 0) == (t.from < 0) && Holds(t, m)) {
        fired = &t;
        break;
      }
    if (fired) {
      Fire(*fired, m);
      break;
    }
  }

  const State& s = m.states[static_cast<size_t>(m.current)];
  std::vector<float> weights;
  BlendWeights(s, weights);
  // The blended length: clips of 1 s and 0.6 s at weights 0.75 and 0.25 last 0.75 + 0.15 = 0.9 s.
  // All motions share one normalized clock, so they stay in phase whatever their own lengths.
  double duration = 0.0;
  for (size_t i = 0; i < s.motions.size(); ++i)
    if (s.motions[i].clip) duration += static_cast<double>(weights[i]) * s.motions[i].clip->length;
  float rate = speed * s.data->speed;
  if (s.speedParameter >= 0) rate *= ValueAt(s.speedParameter);
  // A zero or negative rate freezes the clock and raises no events, but the transition above has
  // already been taken.
  if (!std::isfinite(rate) || rate <= 0.f) return;

  const double from = m.time;
  // A state with no length ends at once; its events (all at time 0) are raised on entry.
  const double to = duration > 0.0 ? from + static_cast<double>(dt) * rate / duration : std::max(from, 1.0);
  // Not clamped, even for a clip that doesn't loop: EventsBetween raises an end event only in the
  // step that goes from below 1 to 1 or more. The next step starts exactly here, so the half-open
  // ranges neither repeat nor skip an event.
  m.time = to;
  std::vector<const AnimationEvent*> met;
  for (size_t i = 0; i < s.motions.size(); ++i) {
    const AnimationClipRef& clip = s.motions[i].clip;
    if (!clip || weights[i] <= 0.f) continue;
    met.clear();
    clip->EventsBetween(from, to, met);
    for (const AnimationEvent* e : met) {
      // A copy, because the clip's events are shared and const and the weight belongs to this step
      // alone.
      AnimationEvent raised = *e;
      raised.clipWeight = weights[i];
      raised.clipName = clip->name;
      events.push_back(std::move(raised));
    }
  }
}

void Animator::Advance(float dt) {
  if (!(dt > 0.f) || !std::isfinite(dt) || machines_.empty()) return;
  const uint64_t version = controllerVersion_;
  std::vector<AnimationEvent> events;
  // Layer weights play no part here: a layer at weight 0 still changes state and raises its
  // events.
  for (size_t li = 0; li < machines_.size(); ++li) {
    events.clear();
    StepLayer(machines_[li], dt, events);
    // Sent only once the layer has been stepped, from a local list, so a receiver may call Play or
    // set parameters without disturbing the step. Events already gathered are still delivered
    // after a Play.
    for (const AnimationEvent& e : events) {
      SendAnimationEvent(gameObject(), e);
      // A receiver swapped the controller: the rest of this step belongs to the old one.
      if (controllerVersion_ != version || IsPendingDestroy()) return;
    }
  }
}

void Animator::OnEnable() { AnimatorSystem::Of(world()).Register(*this); }
void Animator::OnDisable() {
  // Looks the system up and accepts that there may be none, in which case there is nothing to
  // leave.
  if (AnimatorSystem* s = world().GetSystem<AnimatorSystem>()) s->Unregister(*this);
}

}  // namespace engine
