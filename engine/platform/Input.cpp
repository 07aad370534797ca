/*
 * Merges input from several sources into one state that stays fixed for a frame. The setters write
 * to their own source's record, and the axis, button and key getters read the merged state, so new
 * input shows up only after the next BeginFrame. That call must run once per frame, since it also
 * saves the last frame's buttons and keys, from which the down and up checks are worked out.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {

// Sizes the array that Source indexes with the InputSource value, so the two must grow together.
constexpr int kSources = 3;

struct SourceState {
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttons;
  std::set<KeyCode> keys;
  bool active = false;  // gave input since the last frame
};

struct State {
  std::array<SourceState, kSources> sources;
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttons, previousButtons;
  std::set<KeyCode> keys, previousKeys;
  std::string scheme = "KeyboardMouse";
  CursorLockMode cursor = CursorLockMode::None;
};

State& S() {
  static State s;
  return s;
}

bool IsLookAxis(std::string_view axis) { return axis == "Mouse X" || axis == "Mouse Y"; }

SourceState& Source(InputSource source) { return S().sources[static_cast<size_t>(source)]; }

}  // namespace

float Input::GetAxis(std::string_view axis) {
  auto it = S().axes.find(axis);
  return it == S().axes.end() ? 0.f : it->second;
}

bool Input::GetButton(std::string_view button) { return S().buttons.count(button) > 0; }
bool Input::GetButtonDown(std::string_view button) {
  // True for one frame per press: once BeginFrame copies the held button into previousButtons, the
  // second test fails.
  return S().buttons.count(button) > 0 && S().previousButtons.count(button) == 0;
}
bool Input::GetButtonUp(std::string_view button) {
  return S().buttons.count(button) == 0 && S().previousButtons.count(button) > 0;
}
bool Input::GetKey(KeyCode key) { return S().keys.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keys.count(key) > 0 && S().previousKeys.count(key) == 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keys.count(key) == 0 && S().previousKeys.count(key) > 0; }

const std::string& Input::currentControlScheme() { return S().scheme; }
CursorLockMode Input::cursorLockState() { return S().cursor; }
void Input::SetCursorLockState(CursorLockMode mode) { S().cursor = mode; }

void Input::SetAxis(InputSource source, std::string_view axis, float value) {
  SourceState& s = Source(source);
  if (!std::isfinite(value)) value = 0.f;  // NaN or infinity from a device never reaches the game
  s.axes[std::string(axis)] = value;
  // Zero does not count as activity, so a device reporting rest cannot change the control scheme.
  if (value != 0.f) s.active = true;
}

void Input::SetButton(InputSource source, std::string_view button, bool down) {
  SourceState& s = Source(source);
  if (down) {
    s.buttons.insert(std::string(button));
    s.active = true;
  } else {
    s.buttons.erase(std::string(button));
  }
}

void Input::SetKey(InputSource source, KeyCode key, bool down) {
  SourceState& s = Source(source);
  if (down) {
    s.keys.insert(key);
    s.active = true;
  } else {
    s.keys.erase(key);
  }
}

// Held buttons and keys vanish with the record, so the next BeginFrame makes them read as released
// unless another source still holds them.
void Input::ClearSource(InputSource source) { Source(source) = SourceState{}; }

void Input::BeginFrame() {
  State& st = S();
  // Must come before the clearing below, or the down and up checks would lose the last frame.
  st.previousButtons = st.buttons;
  st.previousKeys = st.keys;
  st.axes.clear();
  st.buttons.clear();
  st.keys.clear();
  for (int i = 0; i < kSources; ++i) {
    SourceState& src = st.sources[static_cast<size_t>(i)];
    for (const auto& [name, value] : src.axes) st.axes[name] += value;
    st.buttons.insert(src.buttons.begin(), src.buttons.end());
    st.keys.insert(src.keys.begin(), src.keys.end());
    if (src.active) {
      // When both sources were active in the same frame, the one with the higher index is handled
      // later and sets the scheme.
      if (i == static_cast<int>(InputSource::KeyboardMouse)) st.scheme = "KeyboardMouse";
      if (i == static_cast<int>(InputSource::Touch)) st.scheme = "Touch";
      src.active = false;
    }
  }
  // Clamping waits until the sources are summed: 0.8 and 0.7 give 1.5, cut to 1. The look axes
  // keep their full sum, so a Mouse X of 12 stays 12.
  for (auto& [name, value] : st.axes)
    if (!IsLookAxis(name)) value = std::clamp(value, -1.f, 1.f);
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
