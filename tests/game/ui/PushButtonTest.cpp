/*
 * Drives PushButton with simulated pointers, taps and submits, then checks its scale, veils,
 * clicks and side effects. A press shrinks the button, a release over it clicks, and a hold can
 * repeat the click on a timer. The interactable state gates clicks and repeats, and the veil
 * objects mirror it unless they are frozen. The fixture counts clicks on one centred button, and
 * tests that need other buttons or callbacks add their own.
 */
#include "UiTestFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/Sequence.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/tasks/NimboTask.h"
#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskManager.h"

using namespace uitest;
using Nimbo::UI::PushButton;

namespace {

class UiPushButton : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        root = Canvas();
        button = Button("PlayButton", root);
        // The subscription is kept in subs so that it lasts as long as the fixture whose counter
        // it updates.
        subs.push_back(button->Subscribe([this] { ++clicks; }));
        Step();
    }

    // The middle of the 1080 by 1920 canvas, where the fixture's button sits.
    glm::vec2 Centre() const { return {540.f, 960.f}; }
    float Scale() const { return button->node()->localScale().x; }

    engine::Node* root = nullptr;
    PushButton* button = nullptr;
    int clicks = 0;
    std::vector<engine::Subscription> subs;
};

TEST_F(UiPushButton, PressReleaseAndClickScaleInRealTime)
{
    engine::Time::timeScale(0.f); // a paused game still animates its buttons
    events().PointerDown(0, Centre());
    Step(5);
    EXPECT_NEAR(Scale(), 0.85f, 0.01f);
    events().PointerUp(0, {10.f, 10.f}); // released elsewhere: no click, back to 1
    Step(5);
    EXPECT_NEAR(Scale(), 1.f, 0.01f);
    EXPECT_EQ(clicks, 0);

    ASSERT_TRUE(events().Tap(button->node()));
    Step();
    EXPECT_EQ(clicks, 1);
    float peak = 0.f;
    // The overshoot lasts only a few frames, so the scale is sampled after each one. A single look
    // at the end would find it back at 1.
    for (int i = 0; i < 12; ++i) {
        Step();
        peak = std::max(peak, Scale());
    }
    EXPECT_NEAR(peak, 1.1f, 0.02f) << "the click overshoots";
    EXPECT_NEAR(Scale(), 1.f, 0.01f);
    engine::Time::timeScale(1.f);
}

TEST_F(UiPushButton, VeilsFollowTheInteractableState)
{
    engine::Node* veil = Full("Veil", button->node());
    engine::Node* glow = Full("Glow", button->node());
    button->m_blackVeilGOArray = {veil};
    button->m_activeGOArray = {glow};
    // Without this flag the veil would not take the active objects down with it, and glow is
    // expected to go off.
    button->m_disableActiveGOArrayWhenBV = true;
    std::vector<bool> changes;
    button->onInteractableChangeAction = [&](bool v) { changes.push_back(v); };

    button->isInteractable(false);
    EXPECT_TRUE(veil->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    button->isInteractable(false);
    EXPECT_EQ(changes, std::vector<bool>{false}) << "no change, no event";
    events().PointerDown(0, Centre());
    events().PointerUp(0, Centre());
    Step();
    EXPECT_EQ(clicks, 0);

    button->isInteractable(true);
    EXPECT_FALSE(veil->activeSelf());
    EXPECT_TRUE(glow->activeSelf());

    button->ForceBlackVeilInvisible(true);
    // Drops the events recorded so far, so that an empty list proves the frozen button sent none.
    // The state itself still changes underneath, which is why lifting the freeze shows the veil
    // straight away.
    changes.clear();
    button->isInteractable(false);
    EXPECT_FALSE(veil->activeSelf()) << "frozen in its interactable look";
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(button->isInteractable());
    button->ForceBlackVeilInvisible(false);
    EXPECT_TRUE(veil->activeSelf());
}

TEST_F(UiPushButton, ClickRunsCallbackThenSendsEventAndHaptic)
{
    // The process id keeps test runs on the same machine from sharing a log file.
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "analytics.jsonl";
    engine::sdk::EngineAnalytics::Open(file);
    auto read = [&] {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Starts as true so that the test also fails if the callback never runs.
    bool eventBeforeCallback = true;
    subs.push_back(button->Subscribe([&] { eventBeforeCallback = read().find("button_clicked") != std::string::npos; }));
    ASSERT_TRUE(events().Tap(button->node()));
    Step();
    EXPECT_FALSE(eventBeforeCallback);
    // Read before Close, so the event has to be in the file by the end of the step after the tap.
    const std::string lines = read();
    EXPECT_NE(lines.find("\"name\":\"button_clicked\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"button_name\":\"PlayButton\""), std::string::npos) << lines;
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::Selection), 1u);
    // The log is closed before its directory is deleted, as some platforms refuse to remove an
    // open file.
    engine::sdk::EngineAnalytics::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(UiPushButton, HoldRepeatsAfterTheDelayUntilReleased)
{
    button->m_repeatOnHold = true;
    button->m_holdDelay = 0.5f;
    button->m_holdFrequency = 0.1f;
    events().PointerDown(0, Centre());
    StepSeconds(0.45f);
    EXPECT_EQ(clicks, 0);
    StepSeconds(0.55f);
    // The frequency is a gap in seconds, not a rate. Repeats fall at about 0.5, 0.6, 0.7, 0.8, 0.9
    // and 1.0 s, and the range of 4 to 6 allows for frame steps.
    EXPECT_GE(clicks, 4);
    EXPECT_LE(clicks, 6);
    const int held = clicks;
    events().PointerUp(0, Centre());
    StepSeconds(0.5f);
    EXPECT_LE(clicks, held + 1) << "the release may add its click, then the repeats stop";
    EXPECT_FALSE(button->isHolding());
}

// A held button that goes out of play (its own flag or a canvas group above
// it) stops repeating at once, and its release ends the hold for good.
TEST_F(UiPushButton, HoldEndsWhenTheButtonStopsBeingInteractable)
{
    struct Case {
        const char* name;
        bool skinned;
        bool byGroup;
    };
    const Case cases[] = {
        {"own flag", false, false},
        {"canvas group above", false, true},
        {"skinned, own flag", true, false},
        {"skinned, canvas group above", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* holder = Full(std::string("Holder ") + c.name, root);
        auto* group = holder->AddComponent<engine::ui::CanvasGroup>();
        // The cast gives both branches the type PushButton*, which the conditional operator needs.
        // The offset of 500 keeps this button clear of the fixture's own, whose count must still
        // be 0 at the end.
        PushButton* held = c.skinned ? static_cast<PushButton*>(Button<Nimbo::UI::SkinnedPushButton>("Held", holder, {0.f, 500.f}))
                                     : Button("Held", holder, {0.f, 500.f});
        held->m_repeatOnHold = true;
        held->m_holdDelay = 0.2f;
        held->m_holdFrequency = 0.1f;
        int repeats = 0;
        engine::Subscription sub = held->Subscribe([&] { ++repeats; });
        auto setPlayable = [&](bool on) {
            if (c.byGroup) group->interactable = on;
            else held->isInteractable(on);
        };
        const auto corners = engine::ui::Rt(held->node())->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the centre of the button.
        const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;

        events().PointerDown(0, at);
        StepSeconds(0.5f);
        ASSERT_GT(repeats, 0) << "the hold repeats";
        setPlayable(false);
        const int before = repeats;
        StepSeconds(0.5f);
        EXPECT_EQ(repeats, before) << "no repeat while out of play";
        EXPECT_FALSE(held->isHolding());
        events().PointerUp(0, at);
        Step();
        setPlayable(true);
        // One second is well past the 0.2 s delay and several 0.1 s gaps, so a hold that had
        // survived the release would show up here.
        StepSeconds(1.f);
        EXPECT_EQ(repeats, before) << "back in play after the release: still no repeat";
        EXPECT_FALSE(held->isHolding());
        // Each case puts its button in the same place, so the finished one is switched off before
        // it can catch the next pointer press.
        holder->SetActive(false);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPushButton, SubmitClicksOnlyWhenInteractable)
{
    EXPECT_TRUE(events().Submit(button->node()));
    EXPECT_EQ(clicks, 1);
    button->isInteractable(false);
    // Only the click count is checked here, not what Submit returns for a button that is out of
    // play.
    events().Submit(button->node());
    EXPECT_EQ(clicks, 1);
}

} // namespace

TEST_F(UiPushButton, TutorialStepOnTheButtonCompletesOnTap)
{
    using namespace Nimbo::Tasking;
    // The manager is created before the task starts. The final count of 1 shows that the task
    // observes the tap without taking the click away from other subscribers.
    engine::Node::Create("TaskManager")->AddComponent<TaskManager>();
    auto step = NimboTask::CreateTask(*button);
    TaskExtensions::Start(step);
    Step();
    EXPECT_FALSE(step->isCompleted);
    ASSERT_TRUE(events().Tap(button->node()));
    Step();
    EXPECT_TRUE(step->isCompleted);
    EXPECT_EQ(clicks, 1);
}
