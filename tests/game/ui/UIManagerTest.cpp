/*
 * Drives a UI manager through panel history, the popup queue, the processing overlay and the back
 * action, on real nodes stepped by a fake clock. The fixture builds one canvas with every panel
 * and popup closed and registers them by filling the manager's lists, so each test first opens
 * what it needs. State such as the current panel can change at the request while the show and hide
 * sequences run over later frames. That is why the tests check once right after a call and again
 * after StepSeconds(0.5f), by which time the sequences used here have ended.
 */
#include "UiTestFixture.h"

#include "engine/input/Input.h"
#include "game/ui/AInfoPopup.h"
#include "game/ui/MoveAndFadeRect.h"

using namespace uitest;
using Nimbo::UI::AUIManager;
using Nimbo::UI::ProcessingPopup;
using Nimbo::UI::UIManagerError;

namespace {

struct InfoPopupI : Nimbo::AInfoPopup {};

class UiUIManager : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        // Lives until SetUp returns, so the whole tree is built and wired inside one construction
        // scope.
        engine::ConstructionScope scope;
        engine::Node* root = Canvas();
        manager = root->AddComponent<TestUIManager>();
        a = Panel<PanelA>("PanelA", root);
        b = Panel<PanelB>("PanelB", root);
        c = Panel<PanelC>("PanelC", root);
        locked = Panel<LockedPanel>("LockedPanel", root);
        // A panel part that slides and fades: lets the hide sequence be seen.
        engine::Node* part = Full("PartA", a->node());
        auto* move = part->AddComponent<Nimbo::UI::MoveAndFadeRect>();
        move->m_canvasGroup = part->AddComponent<engine::ui::CanvasGroup>();
        move->m_rectTfm = engine::ui::Rt(part);
        // The part slides 300 units down as it hides. This gives A a hide that lasts some frames,
        // which the tests use to catch A and B open together.
        move->m_HideOffset = {0.f, -300.f};
        a->m_containerMoveArray.push_back(move);
        auto* open = Button("OpenB", a->node(), {0.f, -600.f});
        // The subscription is kept in subs for the length of the test. subs belongs to the derived
        // fixture, so it is destroyed before the engine in the base class.
        subs.push_back(open->Subscribe([this] { manager->OpenPanel<PanelB>(); }));
        p = Popup<PopupP>("PopupP", root);
        q = Popup<PopupQ>("PopupQ", root);
        stuck = Popup<LockedPopup>("LockedPopup", root);
        p->m_closeButton = Button("CloseP", p->node(), {0.f, -400.f});
        // Popup() made the blocker before this button existed, so the button would lie above it
        // and take taps during the show. Moving the blocker to the end puts it back on top.
        p->m_blockClickGO->SetAsLastSibling();
        // An info popup: the modal is the popup's own image, the close
        // button sits in the container that grows from nothing.
        info = Popup<InfoPopupI>("InfoPopup", root);
        info->m_modalImg = info->node()->GetComponent<engine::ui::Image>();
        engine::Node* container = Box("InfoContainer", info->node(), {0.f, 0.f}, {800.f, 800.f});
        info->m_mainContainerRectTfm = engine::ui::Rt(container);
        info->m_closeButton = Button("CloseInfo", container, {0.f, -200.f});
        // Same order as for P: the blocker has to cover the container that was added after it.
        info->m_blockClickGO->SetAsLastSibling();
        engine::Node* wait = Full("Processing", root);
        processing = wait->AddComponent<ProcessingPopup>();
        processing->m_message = Full("Message", wait)->AddComponent<engine::ui::Text>();
        wait->SetActive(false);
        // Lookups by type search what is registered here. Unregistered and UnregisteredPopup are
        // left out on purpose, for the error test.
        manager->m_panels = {a, b, c, locked};
        manager->m_popups = {p, q, stuck, info};
        manager->m_processingPopup = processing;
    }

    static bool Open(const engine::Component* c) { return c->node()->activeSelf(); }

    TestUIManager* manager = nullptr;
    PanelA* a = nullptr;
    PanelB* b = nullptr;
    PanelC* c = nullptr;
    LockedPanel* locked = nullptr;
    PopupP* p = nullptr;
    PopupQ* q = nullptr;
    LockedPopup* stuck = nullptr;
    InfoPopupI* info = nullptr;
    ProcessingPopup* processing = nullptr;
    std::vector<engine::Subscription> subs;
};

TEST_F(UiUIManager, DefaultOpenClosesPreviousAndBackReturns)
{
    manager->OpenPanel<PanelA>();
    EXPECT_EQ(manager->rootPanel(), a);
    // Half a second is 30 steps, enough for A's show to end and its blocker to let clicks through.
    StepSeconds(0.5f);
    EXPECT_TRUE(a->CanClick());
    ASSERT_TRUE(TapNamed("OpenB"));
    Step();
    // B opens at once while A plays its hide sequence.
    EXPECT_EQ(manager->currentPanel(), b);
    EXPECT_TRUE(Open(a));
    EXPECT_TRUE(Open(b));
    EXPECT_FALSE(a->CanClick());
    ASSERT_EQ(manager->previousPanels().Count(), 1);
    // The history holds the panel's type, not a pointer to the instance.
    EXPECT_EQ(manager->previousPanels()[0], std::type_index(typeid(PanelA)));
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(a));

    // Back takes A off the history and makes it current at once, while B still has to play its
    // hide, so B is checked only after the wait.
    manager->Back();
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_TRUE(Open(a));
    EXPECT_EQ(manager->previousPanels().Count(), 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(b));
    EXPECT_TRUE(a->CanClick());

    // Back on the root panel asks the scene what to do.
    manager->Back();
    EXPECT_EQ(manager->leaveRootCount, 1);
    EXPECT_TRUE(Open(a));
}

TEST_F(UiUIManager, SequentialOpenWaitsForTheHideToEnd)
{
    manager->OpenPanel<PanelA>(0.f, true);
    // With these flags B waits its turn: A stays the current panel until its hide has ended. At
    // 0.3 seconds B is still shut, and by 0.5 seconds the two have changed places.
    manager->OpenPanel<PanelB>(0.f, false, true, false, false, false);
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_FALSE(Open(b));
    StepSeconds(0.3f);
    EXPECT_FALSE(Open(b));
    StepSeconds(0.2f);
    EXPECT_EQ(manager->currentPanel(), b);
    EXPECT_TRUE(Open(b));
    EXPECT_FALSE(Open(a));
}

TEST_F(UiUIManager, AdditiveOpenKeepsThePanelBelowAndClosingByHandLeavesHistory)
{
    manager->OpenPanel<PanelA>(0.f, true);
    // The fourth argument makes the open additive: A goes into the history but stays on screen
    // below B.
    manager->OpenPanel<PanelB>(0.f, false, true, true);
    StepSeconds(0.5f);
    EXPECT_TRUE(Open(a));
    EXPECT_TRUE(manager->HasMultiplePanelsOpen());
    manager->OpenPanel<PanelC>();
    ASSERT_EQ(manager->previousPanels().Count(), 2);
    // The history holds A, then B. Closing A by hand takes out its entry although it is not the
    // newest, which moves B to index 0. Here A has panels above it; with A alone the same call is
    // refused, as the next test shows.
    manager->ClosePanel<PanelA>();
    ASSERT_EQ(manager->previousPanels().Count(), 1);
    EXPECT_EQ(manager->previousPanels()[0], std::type_index(typeid(PanelB)));
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(a));
    // With pushHistory off nothing is closed or recorded.
    manager->OpenPanel<PanelA>(0.f, false, false);
    EXPECT_EQ(manager->previousPanels().Count(), 1);
    EXPECT_TRUE(Open(c));
}

TEST_F(UiUIManager, ClosingTheRootByHandOnlyWarns)
{
    manager->OpenPanel<PanelA>(0.f, true);
    // Capture starts after A has opened, so the log holds what the close request writes.
    engine::LogCapture log;
    manager->ClosePanel<PanelA>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TestUIManager - You attempting to close manually the root panel"));
    // A hide started by mistake would need some frames to end, so A is checked after the time a
    // full hide takes.
    StepSeconds(0.5f);
    EXPECT_TRUE(Open(a));
}

TEST_F(UiUIManager, BackClosesOverlayThenPopupThenPanel)
{
    manager->OpenPanel<PanelA>(0.f, true);
    // LockedPanel answers false from OnBackAction, which is what makes the plain Back below stop
    // at it. Back(true) passes over that answer.
    manager->OpenPanel<LockedPanel>(0.f, true);
    manager->OpenPopup<PopupP>();
    manager->OpenProcessingPopup("Loading ad");
    EXPECT_EQ(processing->m_message->text(), "Loading ad");

    // One Back closes one layer. The overlay goes first, then the popup, and only then is the
    // panel asked.
    manager->Back();
    EXPECT_FALSE(Open(processing));
    EXPECT_TRUE(Open(p)) << "only the overlay goes";
    manager->Back();
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(p));
    manager->Back();
    EXPECT_EQ(manager->currentPanel(), locked) << "the panel refuses back";
    manager->Back(true);
    EXPECT_EQ(manager->currentPanel(), a);

    // A popup that is not closable stays, and nothing else happens.
    manager->OpenPopup<LockedPopup>();
    manager->Back();
    StepSeconds(0.5f);
    EXPECT_TRUE(Open(stuck));
    // A is the root and current again, yet the count stays 0: the open popup uses up the Back
    // before it can reach the panel.
    EXPECT_EQ(manager->leaveRootCount, 0);
}

TEST_F(UiUIManager, BackKeyGoesThroughInput)
{
    manager->OpenPanel<PanelA>(0.f, true);
    manager->OpenPopup<PopupP>(0.f, true);
    Step();
    // Press and release both arrive before the next step, so a tap of the key shorter than a frame
    // must still count as a Back.
    engine::input::Input::KeyDown(engine::input::Key::Back);
    engine::input::Input::KeyUp(engine::input::Key::Back);
    Step();
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(p));
}

TEST_F(UiUIManager, PopupQueueAndSecondRequest)
{
    manager->OpenPanel<PanelA>(0.f, true);
    manager->OpenPopup<PopupQ>();
    manager->OpenPopup<PopupP>();
    EXPECT_FALSE(Open(p)) << "queued behind Q";
    ASSERT_EQ(manager->succesivePopups().size(), 1u);
    // Closing the active popup is what drives the queue. Q's hide has to run before P can be seen
    // to replace it.
    manager->CloseActivePopup();
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(q));
    EXPECT_TRUE(Open(p)) << "closing Q releases P";
    EXPECT_TRUE(manager->succesivePopups().empty());

    // A second request while another popup is active shows it at once,
    // closing the other, and it stays queued.
    manager->ClosePopup<PopupP>(0.f, true);
    manager->OpenPopup<PopupQ>();
    manager->OpenPopup<PopupP>();
    // The second request opens P early but leaves its queue entry in place, hence size 1. When Q
    // has finished closing, that entry is released to a popup already open, so the queue empties
    // and P stays.
    manager->OpenPopup<PopupP>();
    EXPECT_TRUE(Open(p));
    EXPECT_EQ(manager->succesivePopups().size(), 1u);
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(q));
    EXPECT_TRUE(Open(p));
    EXPECT_TRUE(manager->succesivePopups().empty()) << "Q's close released the queued request";
}

// A popup released from the queue plays its show with the queued delay and
// instant flag, so its own close button can be tapped once it is shown.
TEST_F(UiUIManager, ReleasedPopupIsShownAndCanBeClosedByItsButton)
{
    struct Case {
        const char* name;
        Nimbo::UI::AUIPopup* popup;
        const char* closeButton;
        float delay;
        bool instant;
        // Both times are in seconds from the release out of the queue: at the first a tap on the
        // close button must fail, at the second it must work.
        float stillBlockedAt;
        float clickableAt;
    };
    // For the delayed case an instant show after 0.3 seconds is bracketed by taps at 0.2 and 0.4.
    // The info popup is tapped with no step at all, while its container has yet to grow.
    const Case cases[] = {
        {"animated show", p, "CloseP", 0.f, false, 0.3f, 0.5f},
        {"delayed instant show", p, "CloseP", 0.3f, true, 0.2f, 0.4f},
        {"info popup grows", info, "CloseInfo", 0.f, false, 0.f, 0.5f},
    };
    manager->OpenPanel<PanelA>(0.f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->OpenPopup<PopupQ>(0.f, true);
        // Uses the overload that takes the popup itself, since its type changes from case to case.
        manager->OpenPopup(c.popup, c.delay, c.instant);
        ASSERT_FALSE(Open(c.popup));
        manager->CloseActivePopup(true);
        ASSERT_FALSE(Open(q));
        ASSERT_TRUE(Open(c.popup)) << "closing Q releases the queued popup";

        StepSeconds(c.stillBlockedAt);
        EXPECT_FALSE(TapNamed(c.closeButton)) << "not before its show";
        // Steps only the remainder: 0.5 - 0.3 leaves 0.2 seconds, or 12 frames, for the first
        // case.
        StepSeconds(c.clickableAt - c.stillBlockedAt);
        if (c.popup == info) {
            EXPECT_FLOAT_EQ(info->m_mainContainerRectTfm->node()->localScale().x, 1.f);
        }
        ASSERT_TRUE(TapNamed(c.closeButton));
        Step();
        // P serves two cases, so it must be fully closed before the next round queues it again.
        StepSeconds(0.5f);
        EXPECT_FALSE(Open(c.popup)) << "its close button closed it";
    }
}

TEST_F(UiUIManager, PopupCloseDelayIsGameTimeButShowDelayIsNot)
{
    manager->OpenPanel<PanelA>(0.f, true);
    manager->OpenPopup<PopupP>(0.f, true);
    // At double speed 0.55 seconds of steps make 1.1 seconds of game time, which is past the close
    // delay of 1.
    engine::Time::timeScale(2.f);
    p->Close(1.f, true);
    StepSeconds(0.55f);
    EXPECT_FALSE(Open(p)) << "one second of game time passed in half a second";

    manager->OpenPopup<PopupP>(1.f, false);
    // Were the show delay scaled too, it would be over after half a second and P would be
    // clickable by now. Unscaled, it has only just run out and the show is still to play.
    StepSeconds(1.f);
    EXPECT_FALSE(p->CanClick());
    StepSeconds(0.45f);
    EXPECT_TRUE(p->CanClick());
    // The scale is set through a static call, so it goes back to 1 before the test ends.
    engine::Time::timeScale(1.f);
}

TEST_F(UiUIManager, UnregisteredClassesFailWithTheirNames)
{
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well: it
    // gives the manager's and the panel's class names without their namespace.
    try {
        manager->OpenPanel<Unregistered>();
        FAIL() << "no error";
    } catch (const UIManagerError& e) {
        EXPECT_STREQ(e.what(), "TestUIManager - Do not have panel [Unregistered].");
    }
    try {
        manager->OpenPopup<UnregisteredPopup>();
        FAIL() << "no error";
    } catch (const UIManagerError& e) {
        EXPECT_STREQ(e.what(), "TestUIManager - Do not have popup [UnregisteredPopup].");
    }
    EXPECT_THROW(manager->GetTopCanvas<Nimbo::UI::AUITopCanvas>(), UIManagerError);
    // The failed opens must leave no half-made state behind.
    EXPECT_EQ(manager->currentPanel(), nullptr);
}

} // namespace
