#pragma once
// The whole game with its popups, played through taps. A popup's buttons
// are reached inside the popup's root, since other screens reuse names
// such as "NoThanksBtn".

#include "ScreensFixture.h"

#include "engine/sdk/Reachability.h"
#include "game/ui/AUIPopup.h"

namespace screenstest {

class PopupsFixture : public ScreensFixture {
protected:
    static void PastAllSteps()
    {
        for (const char* id : {GamePanel::kBuyStep, GamePanel::kMergeStep, GamePanel::kTapStep, GamePanel::kPowerStep}) SaveTask(id);
    }
    // Boots with the save at a world's boss and a short countdown, then plays.
    void PlayBoss(float countdown = 3.f)
    {
        Boot([countdown] {
            PastAllSteps();
            datas().CurrentPlanetIndex(3);
            config().game.bossCountdownDuration = countdown;
        });
        StartPlaying();
    }

    engine::Node* In(const char* popup, const char* name) const
    {
        engine::Node* root = harness->Find(popup);
        return root ? root->FindInDescendants(name) : nullptr;
    }
    bool ShownIn(const char* popup, const char* name) const
    {
        engine::Node* n = In(popup, name);
        return n && n->activeInHierarchy();
    }
    bool TapIn(const char* popup, const char* name)
    {
        engine::Node* n = In(popup, name);
        const bool hit = n && engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    template <class T> T* PopupOf(const char* popup) const { return Component<T>(popup); }
    // Until the popup is on screen and takes taps.
    bool WaitForPopup(const char* popup, double seconds = 5.0)
    {
        return harness->StepUntil(
            [this, popup] {
                auto* p = Component<Nimbo::UI::AUIPopup>(popup);
                return p && Shown(popup) && p->CanClick();
            },
            seconds);
    }
    static void Offline() { engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable); }
    bool VideoScreenShown() const { return Shown("Skip") && Shown("Close"); }
};

} // namespace screenstest
