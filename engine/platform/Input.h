#pragma once
// Polled input: axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), buttons ("Jump",
// "Sprint") and keys, fed by sources (keyboard and mouse, the on-screen touch controls,
// scripts and tests) and combined once per frame in the platform phase. Movement axes are
// the sum of the sources clamped to [-1, 1]; look axes ("Mouse X", "Mouse Y") are summed
// deltas; a button or key is down when any source holds it.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, A, B, C, D, E, F, R, S, W, Q, Space, LeftShift, Escape, Return, Left, Right, Up, Down };

enum class InputSource { KeyboardMouse = 0, Touch = 1, Script = 2 };

enum class CursorLockMode { None, Locked, Confined };

class Input {
 public:
  static float GetAxis(std::string_view axis);
  static bool GetButton(std::string_view button);
  static bool GetButtonDown(std::string_view button);  // went down this frame
  static bool GetButtonUp(std::string_view button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The scheme of the source that gave input most recently: "KeyboardMouse" or "Touch"
  // ("KeyboardMouse" until any input came).
  static const std::string& currentControlScheme();

  // The lock state of the touch controls' cursor, as the player's input component sets it
  // on focus changes. It is state only: the desktop pointer is never grabbed by it and mouse
  // looking does not depend on it.
  static CursorLockMode cursorLockState();
  static void SetCursorLockState(CursorLockMode mode);

  // --- feeding ----------------------------------------------------------------------------
  // A source's current value; it holds until the source changes or clears it. Look deltas
  // are per frame: the source writes each frame's delta (0 when the pointer did not move).
  static void SetAxis(InputSource source, std::string_view axis, float value);
  static void SetButton(InputSource source, std::string_view button, bool down);
  static void SetKey(InputSource source, KeyCode key, bool down);
  static void ClearSource(InputSource source);

  // Combines the sources into this frame's state and its edges; the world calls it first
  // thing in each frame.
  static void BeginFrame();
  // Everything released and cleared (tests, scene changes in tools).
  static void Reset();
};

}  // namespace engine
