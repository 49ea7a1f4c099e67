/*
 * Checks that the engine's systems act at the right point of a frame and end with their engine.
 * The fixture tests step one engine and look at the order of tweens and at the accessors. The
 * lifetime tests build an engine in an inner scope, so that leaving the scope destroys it, and
 * then look at what the process or a second engine still sees. Tests that install a process clock
 * set it back to null at the end, since the clock is a local of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ContextReset.h"
#include "engine/input/Input.h"
#include "engine/physics/World.h"
#include "engine/sdk/MainThread.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::tween::TweenManager;

struct Box {
    float value = 0.f;
};

// Process-wide state of the kind a game keeps, with its reset beside it.
int s_launchCount = 0;
// As an object at namespace scope it is in place before the tests run; the end of an engine then
// calls the lambda.
const engine::ContextReset kLaunchCountReset{[] { s_launchCount = 0; }};

// Reads the tweened box from Update and LateUpdate, so the log shows where
// in the frame the tweens moved.
struct Reader : engine::Component {
    Box* box = nullptr;
    std::vector<std::string>* log = nullptr;
    // The cast drops the fraction, so the log holds whole numbers that compare exactly as text.
    void Update() override { log->push_back("update " + std::to_string(static_cast<int>(box->value))); }
    void LateUpdate() override { log->push_back("late " + std::to_string(static_cast<int>(box->value))); }
};

class RuntimeEngineSystems : public testsupport::EngineFixture {};

TEST_F(RuntimeEngineSystems, GameTimeTweensMoveBetweenUpdateAndLateUpdate)
{
    Box box;
    std::vector<std::string> log;
    auto* reader = engine::Node::Create("reader")->AddComponent<Reader>();
    reader->box = &box;
    reader->log = &log;
    // Sixty units in one second at a linear ease make one unit per 1/60 s step, so the logged
    // number counts the steps the tween has made.
    engine::tween::To([&box] { return box.value; }, [&box](float v) { box.value = v; }, 60.f, 1.f)
        .SetEase(engine::tween::Ease::Linear);
    Step(2);
    // The first frame starts the tween (the start value is read then); the
    // second moves it by one step before LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"update 0", "late 1", "update 1", "late 2"}));
}

TEST_F(RuntimeEngineSystems, AccessorsReturnTheEnginesOwnSystems)
{
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Get();
    // A size set by hand marks this instance: a UI rebuilt by a frame would lose it as well as
    // change the address.
    ui.SetScreenSize(640, 480);
    Step(3);
    EXPECT_EQ(&engine::ui::UiSystem::Get(), &ui) << "no frame rebuilds the UI";
    EXPECT_EQ(engine::ui::UiSystem::Get().screenSize(), glm::ivec2(640, 480));
    EXPECT_EQ(&engine::ui::UiSystem::Get(), &engine.systems()->ui());
}

TEST(RuntimeEngineSystemsLifetime, StateEndsWithTheEngine)
{
    engine::FakeClock clock;
    engine::Clock::Set(&clock);
    // Declared outside the engine's scope because the tween's lambdas refer to it until the engine
    // ends.
    Box box;
    {
        engine::Engine first(&clock);
        // The tween lasts a second and the engine is stepped once, so it is still running when the
        // scope closes. The press below is likewise never released, which leaves both for the
        // engine's end to clear.
        engine::tween::To([&box] { return box.value; }, [&box](float v) { box.value = v; }, 1.f, 1.f);
        engine::input::Input::PointerDown(engine::input::Input::kMousePointer, {10.f, 10.f});
        first.Step(1.f / 60.f);
        ASSERT_EQ(engine::input::Input::touchCount(), 1);
    }
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0) << "the engine's tweens end with it";
    engine::Engine second(&clock);
    // The new engine gets a frame of its own, so a press left waiting from the first would show up
    // as a touch.
    second.Step(1.f / 60.f);
    EXPECT_EQ(engine::input::Input::touchCount(), 0) << "no touch carries over into the next engine";
    engine::Clock::Set(nullptr);
}

TEST(RuntimeEngineSystemsLifetime, ModulesSeeTheSystemsOfTheLiveEngineOnly)
{
    using engine::physics::detail::World;
    EXPECT_EQ(World::Current(), nullptr);
    {
        engine::Engine first;
        EXPECT_EQ(World::Current(), &first.systems()->physics());
    }
    EXPECT_EQ(World::Current(), nullptr) << "no module keeps the world of an engine that ended";
    // Built after the first has ended, this engine must supply its own world, so the pointer has
    // to follow the living engine and not the first one made.
    engine::Engine second;
    EXPECT_EQ(World::Current(), &second.systems()->physics());
    EXPECT_EQ(&engine::ui::UiSystem::Get(), &second.systems()->ui());
}

TEST(RuntimeEngineSystemsLifetime, OutsideAnswersKeepTheLiveEnginesClockThenThePumps)
{
    namespace MainThread = engine::sdk::MainThread;
    engine::FakeClock process;
    engine::Clock::Set(&process);
    int runs = 0;
    {
        engine::FakeClock own;
        engine::Engine first(&own);
        MainThread::PostAfter(0.5, [&] { ++runs; });
        // Two frames of 0.25 s bring the engine's own clock to the 0.5 s delay. The process clock
        // is never advanced, so a call timed by it would still be waiting.
        for (int i = 0; i < 2; ++i) {
            own.Advance(0.25);
            first.Step(0.25f);
            MainThread::Pump();
        }
        EXPECT_EQ(runs, 1) << "due by the engine's clock, though the process clock stood still";
    }
    MainThread::Post([&] { ++runs; });
    MainThread::Pump();
    EXPECT_EQ(runs, 2) << "without an engine each pump is a frame";
    engine::Clock::Set(nullptr);
}

TEST(RuntimeEngineSystemsLifetime, RegisteredResetsAndMixerVolumesEndWithTheEngine)
{
    engine::audio::Mixer& mixer = engine::audio::AudioSystem::mixer();
    engine::audio::GroupId group = mixer.FindGroup("LifetimeTest");
    // The mixer is not owned by an engine here and may still hold the group if the test is
    // repeated in one process, so the group is created when the search finds none.
    if (!group.valid()) group = mixer.CreateGroup("LifetimeTest");
    ASSERT_TRUE(mixer.ExposeParameter("LifetimeTestVolume", group));
    {
        engine::Engine first;
        s_launchCount = 3;
        ASSERT_TRUE(mixer.SetFloat("LifetimeTestVolume", -12.f));
        first.Step(1.f / 60.f);
        EXPECT_EQ(s_launchCount, 3) << "the state lives as long as its engine";
    }
    EXPECT_EQ(s_launchCount, 0) << "its reset ran when the engine ended";
    // Starts at neither the -12 set above nor the 0 expected below, so a GetFloat that left it
    // untouched would fail the check.
    float dB = -1.f;
    ASSERT_TRUE(mixer.GetFloat("LifetimeTestVolume", dB));
    EXPECT_FLOAT_EQ(dB, 0.f) << "a volume set under one engine does not reach the next";
}

} // namespace
