#pragma once
// Stand-in for the Android Java bridge: static calls by class and method name, without
// arguments or results, on a registry of stand-in classes. The built-in "ANRSupervisor"
// (the app's watchdog for an unresponsive main thread) logs each call; its
// "generateANROnMainThreadTEST", which blocks the main thread on purpose, is refused outside
// debug builds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AndroidBridge {
 public:
  // Adds or replaces a stand-in's static method.
  static void Register(std::string_view className, std::string_view method, std::function<void()> fn);
  // False, with a warning, for a class or method with no stand-in.
  static bool CallStatic(std::string_view className, std::string_view method);
  // Every call that reached a stand-in, as "Class.method", in order.
  static const std::vector<std::string>& Calls();

  // Debug builds allow the hang test; tests may pretend either way.
  static bool DebugBuild();
  static void SetDebugBuild(bool debug);
  // How long the hang test blocks the calling thread (default 6 s, past the 5 s watchdog).
  static void SetTestHangSeconds(float seconds);
  // Back to the built-in stand-ins, no calls, the build's own debug flag.
  static void Reset();
};

}  // namespace engine
