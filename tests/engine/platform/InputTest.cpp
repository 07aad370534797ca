/*
 * Feeds Input from two sources and steps the world to see how a frame combines them. Values set
 * between frames stay pending until the next Step, and button edges last one frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

TEST(Input, SourcesCombineOncePerFrameWithEdges) {
  engine::testing::TestWorld t;
  Input::SetAxis(InputSource::KeyboardMouse, "Horizontal", 1.f);
  Input::SetAxis(InputSource::Touch, "Horizontal", 0.6f);
  Input::SetAxis(InputSource::KeyboardMouse, "Mouse X", 3.f);
  Input::SetAxis(InputSource::Touch, "Mouse X", 2.f);
  Input::SetButton(InputSource::Touch, "Jump", true);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f) << "nothing changes before the next frame";
  t.Step(1);
  // 1 + 0.6 is cut to 1, while the look axis below keeps its full 3 + 2 = 5.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f) << "movement is clamped";
  EXPECT_EQ(Input::GetAxis("Mouse X"), 5.f) << "look deltas add up";
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(Input::currentControlScheme(), "Touch");
  t.Step(1);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  Input::SetButton(InputSource::Touch, "Jump", false);
  Input::SetKey(InputSource::KeyboardMouse, KeyCode::B, true);
  t.Step(1);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  // The scheme has moved to the source of the new key press.
  EXPECT_EQ(Input::currentControlScheme(), "KeyboardMouse");
  // NaN must read as 0 and not spread into the sum.
  Input::SetAxis(InputSource::Touch, "Vertical", std::numeric_limits<float>::quiet_NaN());
  Input::ClearSource(InputSource::KeyboardMouse);
  t.Step(1);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  // With the keyboard's 1 gone, the touch value that was still held shows through.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.6f);
}
