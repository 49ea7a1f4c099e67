/*
 * Gives UI tests their own engine, a clock they move by hand and static builders for the node
 * trees they need. A test builds on Canvas(), then advances time with Step or StepSeconds, and
 * TapNamed sends taps to nodes found by name. Panels and popups come out of the builders inactive,
 * with a click blocker attached, so a manager or the test has to open them. A derived SetUp must
 * call the base one before it builds anything.
 */
#pragma once
// An engine with the game's frame systems (tweens) and a UI canvas on a
// fake clock; builders for panels, popups and buttons the tests drive by
// tapping them through the event system.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/runtime/Systems.h"
#include "engine/uikit/UI.h"
#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"

namespace uitest {

// Empty on purpose: the manager opens panels and popups by type, so each one a test tells apart
// needs its own class.
struct PanelA : Nimbo::UI::AUIPanel {};
struct PanelB : Nimbo::UI::AUIPanel {};
struct PanelC : Nimbo::UI::AUIPanel {};
struct LockedPanel : Nimbo::UI::AUIPanel {
    // Returning false refuses the back action, so a plain Back() leaves this panel open.
    bool OnBackAction() override { return false; }
};
struct PopupP : Nimbo::UI::AClosablePopup {};
struct PopupQ : Nimbo::UI::AClosablePopup {};
struct LockedPopup : Nimbo::UI::AUIPopup {};
struct Unregistered : Nimbo::UI::AUIPanel {};
struct UnregisteredPopup : Nimbo::UI::AUIPopup {};

struct TestUIManager : Nimbo::UI::AUIManager {
    int leaveRootCount = 0;
    // Counts the calls, so a test can check both that the root was asked and that it was not.
    void OnLeaveRootPanel() override { ++leaveRootCount; }
};

class UiGameFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override
    {
        engine::Clock::Set(&clock);
        engine::platform::InstallSystems(eng);
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
    }
    void TearDown() override
    {
        // The installed clock is a member of this fixture, so the global pointer must be cleared
        // before the fixture is destroyed.
        engine::Clock::Set(nullptr);
    }

    void Step(int frames = 1, float dt = kStep)
    {
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so the frame that follows already sees the new time.
            clock.Advance(dt);
            eng.Step(dt);
        }
    }
    // Rounds to the nearest frame. 0.3 seconds is 18 steps, but the float quotient may fall just
    // below that, and plain truncation would then lose a frame.
    void StepSeconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }

    engine::Node* Canvas(const std::string& name = "Canvas")
    {
        engine::Node* n = engine::Node::Create(name);
        n->AddComponent<engine::ui::Canvas>();
        return n;
    }

    // A node with a rectangle covering its parent.
    static engine::Node* Full(const std::string& name, engine::Node* parent)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Stretch();
        return n;
    }

    static engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, pos, size);
        return n;
    }

    template <class B = Nimbo::UI::PushButton>
    static B* Button(const std::string& name, engine::Node* parent, glm::vec2 pos = {0.f, 0.f}, glm::vec2 size = {300.f, 150.f})
    {
        engine::Node* n = Box(name, parent, pos, size);
        n->AddComponent<engine::ui::Image>();
        return n->AddComponent<B>();
    }

    template <class P>
    static P* Panel(const std::string& name, engine::Node* parent)
    {
        engine::Node* n = Full(name, parent);
        P* p = n->AddComponent<P>();
        engine::Node* blocker = Full(name + "Blocker", n);
        // Invisible, but it covers the panel to catch clicks. Children added after this call lie
        // above it unless the caller moves it to the end.
        blocker->AddComponent<engine::ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
        p->m_blockClickGO = blocker;
        n->SetActive(false);
        return p;
    }

    template <class P>
    static P* Popup(const std::string& name, engine::Node* parent)
    {
        engine::Node* n = Full(name, parent);
        // Half-transparent black on the popup's own node serves as the dimmed backdrop.
        n->AddComponent<engine::ui::Image>()->color({0.f, 0.f, 0.f, 0.5f});
        P* p = n->AddComponent<P>();
        engine::Node* blocker = Full(name + "Blocker", n);
        blocker->AddComponent<engine::ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
        p->m_blockClickGO = blocker;
        n->SetActive(false);
        return p;
    }

    engine::ui::EventSystem& events() { return engine::ui::UiSystem::Get().events(); }
    bool TapNamed(const std::string& name)
    {
        // Taps the first match, root by root, and returns what the event system reports. A name
        // that is not found also gives false, so an expected failure does not tell a blocked node
        // from a missing one.
        for (engine::Node* r : eng.roots())
            if (engine::Node* n = r->name() == name ? r : r->FindInDescendants(name)) return events().Tap(n);
        return false;
    }

    // Must stay above eng: the engine is built with a pointer to the clock and, as the later
    // member, is destroyed before it.
    engine::FakeClock clock;
    engine::Engine eng{&clock};
};

} // namespace uitest
