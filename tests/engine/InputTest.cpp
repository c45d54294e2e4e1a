// Input: what one frame shows for the events fed since the last one.
#include "engine/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Input is reached through static calls, so it is reset on both sides of a test to keep leftover
// touches or keys from leaking into the next. The tests queue events with the Inject calls and
// then call NewFrame, which turns them into what the getters report for that frame.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static TouchPhase phaseOf(int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) return t.phase;
        // Marks the test failed without stopping it, so a value still has to be returned.
        ADD_FAILURE() << "no touch " << finger;
        return TouchPhase::Canceled;
    }
};

}  // namespace

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::NewFrame();
    // No event came for this finger, yet it is still down, so it stays listed as Stationary.
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Moved, {110, 200});
    Input::InjectTouch(3, TouchPhase::Moved, {130, 190});
    Input::NewFrame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);  // two moves add up
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, -10);
    // rawPosition keeps the point where the touch began, whatever moves follow.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).rawPosition.x, 100);
    Input::InjectTouch(3, TouchPhase::Ended, {130, 190});
    Input::NewFrame();
    // The lifted finger stays listed for one frame with Ended, then drops out.
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended);
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range reads a blank touch
}

TEST_F(InputTest, QuickTapWithinOneFrameIsStillSeen) {
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectTouch(0, TouchPhase::Moved, {20, 10});
    Input::InjectTouch(0, TouchPhase::Ended, {20, 10});
    Input::InjectTouch(0, TouchPhase::Began, {50, 50});  // a second tap in the same frame
    Input::InjectTouch(0, TouchPhase::Ended, {50, 50});
    // A touch shows one phase per frame, so later events wait their turn: five events from one
    // frame spread over four, and the move between down and up gets no frame of its own.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase want : expected) {
        Input::NewFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, want);
    }
    // The pointer follows finger 0, and the second tap leaves it at 50 instead of 20.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 50);
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseIsTouchZeroAndTouchZeroIsTheMouse) {
    Input::InjectMouseButton(0, true, {5, 6});
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectMouseMove({15, 26});
    // With the button held, a pointer move reads as touch 0 moving.
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 26);
    Input::InjectMouseButton(0, false, {15, 26});
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A finger 0 from a touch screen reads as the mouse too; other fingers do not.
    Input::InjectTouch(1, TouchPhase::Began, {1, 1});
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::InjectTouch(0, TouchPhase::Began, {300, 400});
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300);
    // Finger 1 is still down from before, so finger 0 makes two.
    EXPECT_EQ(Input::touchCount(), 2);
    // Moving the mouse with no button down only moves the pointer.
    Input::Reset();
    Input::InjectMouseMove({7, 8});
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 7);
}

TEST_F(InputTest, StrayEventsForUnknownFingersAreIgnored) {
    // Without a Began there is no touch to move or end, so neither event creates one.
    Input::InjectTouch(4, TouchPhase::Moved, {1, 1});
    Input::InjectTouch(5, TouchPhase::Ended, {1, 1});
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectTouch(2, TouchPhase::Began, {1, 1});
    Input::NewFrame();
    Input::InjectTouch(2, TouchPhase::Began, {9, 1});  // lost up: still one touch, moved
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::InjectTouch(2, TouchPhase::Canceled, {9, 1});
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, KeysWheelAndText) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectWheel({0, 1});
    Input::InjectWheel({0, 2});
    Input::InjectText("é");
    Input::InjectText("a");
    Input::NewFrame();
    // Down and up arrived in the same frame, so the release is held back until the next one;
    // otherwise a quick press would not be seen as held at all.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // Wheel steps add up, 1 + 2 = 3, and texts are joined in order; both start empty again next
    // frame.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3);
    EXPECT_EQ(Input::inputString(), "éa");
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_EQ(Input::inputString(), "");
    // Key repeat from a held key is not a second press.
    Input::InjectKey(KeyCode::Space, true);
    Input::NewFrame();
    Input::InjectKey(KeyCode::Space, true);
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // None does not read as pressed even while another key is held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
    // Right button is its own state, not a touch.
    Input::InjectMouseButton(1, true, {3, 3});
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}
