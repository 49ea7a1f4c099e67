/*
 * Feeds raw pointer and key events to Input and checks the per-frame state that game code reads
 * back. Events are queued between frames and take effect at the next Step, which turns them into
 * touch phases, key edges and axes. Each test therefore alternates between sending events and
 * stepping.
 */
#include "support/EngineFixture.h"

#include "engine/input/Input.h"

using namespace engine::input;

using InputTouchesAndKeys = testsupport::EngineFixture;

// Down and up arrive before the same step, yet the phases are spread over two frames so that a
// reader polling once per frame misses neither. The touch disappears on the third.
TEST_F(InputTouchesAndKeys, TapWithinOneFrameBeginsThenEndsWithoutTouching)
{
    Input::PointerDown(Input::kMousePointer, {10, 20});
    Input::PointerUp(Input::kMousePointer, {10, 20});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouchesAndKeys, HeldStillIsStationaryAndDragsAreMoves)
{
    Input::PointerDown(7, {100, 100});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step(3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::PointerMove(7, {110, 95});
    // Both moves fall in one frame and merge: the delta runs from (100, 100) to the last position
    // (120, 90).
    Input::PointerMove(7, {120, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -10));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120, 90));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The release also carries a new position; it is taken over, but the phase is Ended rather
    // than Moved.
    Input::PointerUp(7, {125, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(125, 90));
}

TEST_F(InputTouchesAndKeys, TouchesKeepTheirOrderAndTakeTheSmallestFreeFinger)
{
    Input::PointerDown(Input::kMousePointer, {1, 1});
    Input::PointerDown(42, {2, 2});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::PointerUp(Input::kMousePointer, {1, 1});
    // The first step reports the touch as Ended, the second removes it.
    Step(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1); // the finger is touch 0 now
    // The new touch reuses the freed finger 0 but goes to the end of the list, so index and finger
    // id now differ.
    Input::PointerDown(43, {3, 3});
    Step();
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    // Moves and ups for unknown pointers change nothing.
    Input::PointerMove(99, {5, 5});
    Input::PointerUp(99, {5, 5});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTouchesAndKeys, BackKeyIsDownForOneFrameAndArrowsMakeRawAxes)
{
    Input::KeyDown(Key::Back);
    Input::KeyDown(Key::Right);
    Step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Horizontal), 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Vertical), 0.f);
    Step();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Back));
    // Right is still held, so Left cancels it: 1 - 1 = 0.
    Input::KeyDown(Key::Left);
    Input::KeyDown(Key::Down);
    Input::KeyUp(Key::Back);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Horizontal), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Vertical), -1.f);
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    // A press and release between two frames still shows as down once.
    Input::KeyDown(Key::Up);
    Input::KeyUp(Key::Up);
    Step();
    // Unlike a short tap, a short key press shows both edges in the same frame.
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
    Step();
    EXPECT_FALSE(Input::GetKey(Key::Up));
}
