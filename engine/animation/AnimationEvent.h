#pragma once
// A point in a clip that calls a method by name on the behaviours of the animated object.
// A receiver method either takes no argument (listed in Behaviour::Methods(), as for
// delayed calls) or takes the event itself, to read the weight of the clip that raised it:
//   class Foo : public engine::Behaviour, public engine::AnimationEventReceiver {
//     void OnStep(const engine::AnimationEvent& e);
//     static constexpr engine::AnimationEventMethod<Foo> kOnStep =
//         engine::BindAnimationEvent<&Foo::OnStep>("OnStep");
//     engine::AnimationEventMethodList AnimationEventMethods() const override;
//   };
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Behaviour;
class GameObject;

struct AnimationEvent {
  std::string functionName;
  float time = 0.f;  // seconds from the start of the clip
  // Filled in when the event is raised.
  float clipWeight = 0.f;  // blend weight of the raising clip in its state, 0..1
  std::string clipName;
};

struct AnimationEventMethodRef {
  std::string_view name;
  void (*call)(Behaviour&, const AnimationEvent&);
  bool (*accepts)(const Behaviour&);  // the receiver's type check; null means any
};

template <class T>
struct AnimationEventMethod : AnimationEventMethodRef {};

namespace detail {
template <class F>
struct EventMethodClass;
template <class C>
struct EventMethodClass<void (C::*)(const AnimationEvent&)> {
  using type = C;
};
template <auto Fn>
void CallEventMethod(Behaviour& b, const AnimationEvent& e) {
  using C = typename EventMethodClass<decltype(Fn)>::type;
  (static_cast<C&>(b).*Fn)(e);
}
template <class C>
bool AcceptsEventReceiver(const Behaviour& b) {
  return dynamic_cast<const C*>(&b) != nullptr;
}
}  // namespace detail

template <auto Fn>
constexpr AnimationEventMethod<typename detail::EventMethodClass<decltype(Fn)>::type> BindAnimationEvent(
    std::string_view name) {
  using C = typename detail::EventMethodClass<decltype(Fn)>::type;
  return {{name, &detail::CallEventMethod<Fn>, &detail::AcceptsEventReceiver<C>}};
}

using AnimationEventMethodList = std::span<const AnimationEventMethodRef* const>;

// Mixed into a behaviour whose event methods take the event.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual AnimationEventMethodList AnimationEventMethods() const = 0;
};

// Calls the event's method on every behaviour of the object that has it (event methods
// first, then plain named methods), enabled or not. Logs an error when none has it.
// Returns the number of calls.
int SendAnimationEvent(GameObject& object, const AnimationEvent& event);

}  // namespace engine
