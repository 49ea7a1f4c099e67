/*
 * Checks a driver that plays taps and drags as touches, spread over frames. Tap, DragScreen and
 * DragWorld start a gesture, the fixture's Step has to run for the touch to appear in Input, and
 * busy tells whether the driver still has work. The tests record the phases and positions frame by
 * frame and compare them with the expected sequence. Targets are found by name or projected
 * through the camera, and a start that the UI covers is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/runtime/InputDriver.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/uikit/UiFixture.h"

using engine::input::Input;
using engine::input::TouchPhase;
using engine::platform::InputDriver;

namespace {
class RuntimeInputDriver : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        driver = std::make_unique<InputDriver>(engine);
    }
    void TearDown() override
    {
        // The driver was built on the fixture's engine, so it goes before the fixture is torn
        // down.
        driver.reset();
        UiFixture::TearDown();
    }
    // The phases of the first touch over the frames until the driver is done.
    std::vector<TouchPhase> PlayOut()
    {
        std::vector<TouchPhase> phases;
        // An empty list keeps the loop going until the touch first appears, and the touch count
        // keeps it going through the release after the driver is done. The limit of 60 frames ends
        // it if no touch ever comes.
        for (int i = 0; i < 60 && (driver->busy() || Input::touchCount() > 0 || phases.empty()); ++i) {
            Step();
            if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        }
        return phases;
    }
    std::unique_ptr<InputDriver> driver;
};
} // namespace

TEST_F(RuntimeInputDriver, TapByNameClicksThroughEngineInputAndRespectsCovers)
{
    int hidden = 0, shown = 0, covered = 0;
    // The inactive button is made first and bears the same name, so a search that took the first
    // match without looking at its state would pick the wrong one.
    MakeButton("Play", canvasNode, {-300.f, 0.f}, {200.f, 200.f}, &hidden)->node()->SetActive(false);
    MakeButton("Play", canvasNode, {0.f, 0.f}, {200.f, 200.f}, &shown);
    MakeButton("Covered", canvasNode, {0.f, 400.f}, {200.f, 200.f}, &covered);
    // Made after the button, on the same centre and 300 wide against 200, so it leaves no part of
    // the button open to a tap.
    Box("Cover", canvasNode, {0.f, 400.f}, {300.f, 300.f})->AddComponent<engine::ui::Image>();

    engine::Node* play = InputDriver::FindActive(engine, "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->activeInHierarchy()) << "the inactive namesake is skipped";
    ASSERT_TRUE(driver->Tap(play));
    EXPECT_TRUE(driver->busy());
    const auto phases = PlayOut();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended})) << "a finger, not a queued UI event";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);

    EXPECT_FALSE(InputDriver::TapPoint(InputDriver::FindActive(engine, "Covered")).has_value());
    EXPECT_FALSE(driver->Tap(InputDriver::FindActive(engine, "Covered")));
    EXPECT_FALSE(driver->busy());
    EXPECT_FALSE(driver->Tap(nullptr));
    // A few more frames give a press that was queued in spite of the refusal time to land before
    // the count is read.
    Step(4);
    EXPECT_EQ(covered, 0);
}

TEST_F(RuntimeInputDriver, DragPressesMovesOverFramesHoldsAndReleases)
{
    // Four moves cover (200, 400), so each goes (50, 100) further: x runs 100, 150, 200, 250, 300.
    // The third touching frame, index 2, is therefore at (200, 300).
    driver->DragScreen({100.f, 100.f}, {300.f, 500.f}, 4);
    std::vector<glm::vec2> positions;
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Frames without a touch add no entry, so the indices below count touching frames and not
        // engine frames.
        if (Input::touchCount() == 0) continue;
        phases.push_back(Input::GetTouch(0).phase);
        positions.push_back(Input::GetTouch(0).position);
    }
    // The four moves are followed by one frame held still at the drop point, and the release comes
    // after it.
    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
        TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
    EXPECT_EQ(phases, expected);
    ASSERT_EQ(positions.size(), expected.size());
    EXPECT_EQ(positions.front(), glm::vec2(100.f, 100.f));
    EXPECT_EQ(positions[2], glm::vec2(200.f, 300.f));
    EXPECT_EQ(positions[5], glm::vec2(300.f, 500.f)) << "the last touching frame is at the drop point";
    EXPECT_FALSE(driver->busy());
}

TEST_F(RuntimeInputDriver, WorldDragGoesThroughTheMainCameraAndNeverStartsOnTheUi)
{
    // Gives the UI the size the platform screen reports, so that the test for UI under the start
    // point and the camera's projection work in the same pixels.
    engine::ui::UiSystem::Get().SetScreenSize(engine::platform::Screen::width(), engine::platform::Screen::height());
    engine::Node* camNode = engine::Node::Create("Camera");
    camNode->SetPosition({0.f, 10.f, -20.f});
    camNode->tag = "MainCamera";
    camNode->AddComponent<engine::gfx::Camera>();
    Step();

    const glm::vec3 from(-2.f, 0.f, 0.f), to(3.f, 1.f, 2.f);
    const auto fromScreen = InputDriver::WorldToScreen(from);
    const auto toScreen = InputDriver::WorldToScreen(to);
    ASSERT_TRUE(fromScreen && toScreen);
    // The camera stands at z -20 without rotation and sees the points near z 0, so z -40 lies at
    // its back and has no place on screen.
    EXPECT_FALSE(InputDriver::WorldToScreen({0.f, 10.f, -40.f}).has_value()) << "behind the camera";
    ASSERT_TRUE(driver->DragWorld(from, to, 3));
    std::vector<glm::vec2> positions;
    for (int i = 0; i < 10; ++i) {
        Step();
        if (Input::touchCount() > 0) positions.push_back(Input::GetTouch(0).position);
    }
    // Three moving frames make one press, three moves, one hold and one release, which is six
    // positions.
    ASSERT_EQ(positions.size(), 6u);
    EXPECT_NEAR(positions.front().x, fromScreen->x, 1e-3f);
    EXPECT_NEAR(positions.front().y, fromScreen->y, 1e-3f);
    EXPECT_NEAR(positions.back().x, toScreen->x, 1e-3f);
    EXPECT_NEAR(positions.back().y, toScreen->y, 1e-3f);

    // A panel over the start point takes the press: the drag is refused.
    engine::Node* panel = Box("Panel", canvasNode, {0.f, 0.f}, {4000.f, 4000.f});
    panel->AddComponent<engine::ui::Image>();
    // The start point is checked before anything is pressed, so a refused drag leaves the driver
    // idle.
    EXPECT_FALSE(driver->DragWorld(from, to));
    EXPECT_FALSE(driver->busy());
}
