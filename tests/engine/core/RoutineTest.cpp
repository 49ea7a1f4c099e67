/*
 * Runs coroutines on a component and steps frames to see when they resume and what ends them.
 * Host's routines write to a log or count ticks, so a test can tell the exact frame of a wake-up.
 * Waits by frames, by game time, by real time and by condition are covered, then stopping by
 * handle, by the routine itself, by deactivation and by destruction.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    // Both parameters are taken by value, so they live in the coroutine's own frame. References to
    // the caller's temporaries would dangle by the time the wait ends.
    Routine Waits(std::string tag, detail::WaitAwaiter wait)
    {
        co_await std::move(wait);
        log.push_back(tag + "@" + std::to_string(Time::frameCount()));
    }
    Routine Child()
    {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent()
    {
        log.push_back("parent-start");
        // The child runs at once up to its first wait, and the parent goes on in the same frame in
        // which the child ends.
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Forever()
    {
        for (;;) {
            // Counted before the wait, so starting the routine already gives one tick.
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

class CoreRoutines : public testsupport::EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = Node::Create("host")->AddComponent<Host>();
    }
};
} // namespace

TEST_F(CoreRoutines, RunsAtOnceThenNextFrame)
{
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(CoreRoutines, GameTimeWaitsFollowTimeScaleRealTimeDoesNot)
{
    struct Case {
        float scale;
        int gameFrames; // frames until a 1 s game-time wait ends
    };
    for (Case c : {Case{1.f, 60}, Case{2.f, 30}}) {
        host->log.clear();
        Time::timeScale(c.scale);
        const int start = Time::frameCount();
        host->StartCoroutine(host->Waits("game", WaitForSeconds(1.f)));
        host->StartCoroutine(host->Waits("real", WaitForSecondsRealtime(1.f)));
        // Long enough for the slower wait: one second is 60 frames here, and at scale 2 game time
        // needs 30. At scale 1 both end in the same frame, and the one started first logs first.
        Step(70);
        ASSERT_EQ(host->log.size(), 2u) << c.scale;
        EXPECT_EQ(host->log[0], "game@" + std::to_string(start + c.gameFrames)) << c.scale;
        EXPECT_EQ(host->log[1], "real@" + std::to_string(start + 60)) << c.scale;
    }
    host->log.clear();
    Time::timeScale(0.f);
    host->StartCoroutine(host->Waits("game", WaitForSeconds(0.5f)));
    host->StartCoroutine(host->Waits("real", WaitForSecondsRealtime(0.5f)));
    Step(120);
    // The game-time wait cannot end at scale 0. Half a real second is 30 frames, so after 120
    // steps the other wait ended 90 frames ago.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real@" + std::to_string(Time::frameCount() - 90)}));
    Time::timeScale(1.f);
}

TEST_F(CoreRoutines, FramesUntilAndWhile)
{
    bool flag = false;
    const int start = Time::frameCount();
    host->StartCoroutine(host->Waits("frames", WaitFrames(3)));
    // The conditions read flag by reference, so setting it later releases both waits on the next
    // step.
    host->StartCoroutine(host->Waits("until", WaitUntil([&] { return flag; })));
    host->StartCoroutine(host->Waits("while", WaitWhile([&] { return !flag; })));
    Step(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frames@" + std::to_string(start + 3)}));
    flag = true;
    Step();
    EXPECT_EQ(host->log.size(), 3u);
}

TEST_F(CoreRoutines, DeactivationStopsRoutinesDisablingDoesNot)
{
    host->StartCoroutine(host->Forever());
    Step(2);
    host->SetEnabled(false);
    Step(2);
    // One tick at the start, two from the enabled steps and two while disabled make 5.
    EXPECT_EQ(host->ticks, 5);
    host->SetEnabled(true);
    host->node()->SetActive(false);
    Step(2);
    EXPECT_EQ(host->ticks, 5);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    host->node()->SetActive(true);
    Step(2);
    // Reactivation does not revive a stopped routine; it would have to be started again.
    EXPECT_EQ(host->ticks, 5);
}

TEST_F(CoreRoutines, StopByHandleSelfStopAndDestroyedOwner)
{
    RoutineHandle h = host->StartCoroutine(host->Forever());
    host->StopCoroutine(h);
    host->StopCoroutine(h); // stale: ignored
    Step();
    EXPECT_EQ(host->ticks, 1);

    struct SelfStopper : Component {
        int after = 0;
        Routine Run()
        {
            co_await NextFrame();
            // The routine stops itself while it is running and must not be resumed after its next
            // wait, so after stays 0.
            StopAllCoroutines();
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = Node::Create("s")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Step(3);
    EXPECT_EQ(s->after, 0);

    host->StartCoroutine(host->Forever());
    // Host goes with its node, so from here on the test asks the engine and leaves the pointer
    // alone.
    Destroy(host->node());
    Step(2);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(CoreRoutines, InvokeByNameAndCancel)
{
    int a = 0;
    int b = 0;
    host->Invoke("a", 0.5f, [&] { ++a; });
    host->Invoke("b", 0.5f, [&] { ++b; });
    EXPECT_TRUE(host->IsInvoking("a"));
    host->CancelInvoke("b");
    StepSeconds(0.6f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(host->IsInvoking("a"));
}

TEST_F(CoreRoutines, StartOnInactiveNodeIsRefused)
{
    LogCapture capture;
    host->node()->SetActive(false);
    // The returned handle converts to false when the routine was not started.
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}
