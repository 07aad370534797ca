#pragma once
// Methods callable by name (delayed calls, animation events, UI bindings).
// A class declares each such method once as a constant:
//   static constexpr engine::Method<Foo> kLoad = engine::Bind<&Foo::Load>("Load");
// so code that schedules it names the constant (a typo does not compile), and data that
// names it by string finds it through the class's Methods() list.
#include <span>
#include <string_view>

namespace engine {

class Behaviour;

struct MethodRef {
  std::string_view name;
  void (*call)(Behaviour&);
  // Checks the receiver's type before the call; null means any Behaviour.
  bool (*accepts)(const Behaviour&);
};

template <class T>
struct Method : MethodRef {};

namespace detail {
template <class F>
struct MethodClass;
template <class C>
struct MethodClass<void (C::*)()> {
  using type = C;
};
template <auto Fn>
void CallMethod(Behaviour& b) {
  using C = typename MethodClass<decltype(Fn)>::type;
  (static_cast<C&>(b).*Fn)();
}
template <class C>
bool Accepts(const Behaviour& b) {
  return dynamic_cast<const C*>(&b) != nullptr;
}
}  // namespace detail

template <auto Fn>
constexpr Method<typename detail::MethodClass<decltype(Fn)>::type> Bind(std::string_view name) {
  using C = typename detail::MethodClass<decltype(Fn)>::type;
  return {{name, &detail::CallMethod<Fn>, &detail::Accepts<C>}};
}

using MethodList = std::span<const MethodRef* const>;

}  // namespace engine
