/*
 * Keeps a table of functions under "Class.method" keys and runs them by name. The operations work
 * on one shared BridgeState, built with its default entries on first use and put back to them by
 * Reset. A call looks up its key, is recorded, and then runs on the caller's thread.
 */
#include "engine/services/AndroidBridge.h"

#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

#ifdef NDEBUG
constexpr bool kBuiltDebug = false;
#else
constexpr bool kBuiltDebug = true;
#endif

struct BridgeState {
  std::map<std::string, std::function<void()>, std::less<>> methods;
  std::vector<std::string> calls;
  bool debug = kBuiltDebug;
  float hangSeconds = 6.f;
};

std::string Key(std::string_view className, std::string_view method) {
  std::string k(className);
  k += '.';
  k += method;
  return k;
}

// Declared early because the hang test below needs it; that lambda calls State() only when run, by
// which time the static has been built.
BridgeState& State();

void InstallBuiltIns(BridgeState& s) {
  s.methods[Key("ANRSupervisor", "create")] = [] { Log::Info("ANRSupervisor: create"); };
  s.methods[Key("ANRSupervisor", "start")] = [] { Log::Info("ANRSupervisor: start"); };
  s.methods[Key("ANRSupervisor", "generateANROnMainThreadTEST")] = [] {
    const BridgeState& st = State();
    if (!st.debug) {
      Log::Warning("ANRSupervisor: generateANROnMainThreadTEST refused outside debug builds");
      return;
    }
    Log::Info("ANRSupervisor: generateANROnMainThreadTEST blocks the main thread");
    std::this_thread::sleep_for(std::chrono::duration<float>(st.hangSeconds));
  };
}

BridgeState& State() {
  static BridgeState s = [] {
    BridgeState init;
    InstallBuiltIns(init);
    return init;
  }();
  return s;
}

}  // namespace

void AndroidBridge::Register(std::string_view className, std::string_view method, std::function<void()> fn) {
  State().methods[Key(className, method)] = std::move(fn);
}

bool AndroidBridge::CallStatic(std::string_view className, std::string_view method) {
  BridgeState& s = State();
  std::string key = Key(className, method);
  auto it = s.methods.find(key);
  // An entry registered with an empty function counts as missing, since calling it would throw.
  if (it == s.methods.end() || !it->second) {
    Log::Warning("AndroidBridge: no static method " + key);
    return false;
  }
  // Recorded before running, so a hang test refused outside debug still shows up in Calls() and
  // returns true.
  s.calls.push_back(key);
  std::function<void()> fn = it->second;  // a stand-in may re-register itself
  fn();
  return true;
}

const std::vector<std::string>& AndroidBridge::Calls() { return State().calls; }

bool AndroidBridge::DebugBuild() { return State().debug; }
void AndroidBridge::SetDebugBuild(bool debug) { State().debug = debug; }

void AndroidBridge::SetTestHangSeconds(float seconds) {
  // The negated comparison also turns away NaN, for which >= is false; 0 and 60 are accepted, -1
  // and 61 are not.
  if (!(seconds >= 0.f) || seconds > 60.f) {
    Log::Warning("AndroidBridge: hang of " + std::to_string(seconds) + " s refused");
    return;
  }
  State().hangSeconds = seconds;
}

void AndroidBridge::Reset() {
  BridgeState& s = State();
  s.methods.clear();
  s.calls.clear();
  s.debug = kBuiltDebug;
  s.hangSeconds = 6.f;
  InstallBuiltIns(s);
}

}  // namespace engine
