#pragma once
// RatingDialog: the rate-the-app package. It holds four thresholds and decides
// when its dialog may be shown: enough custom events, long enough after the
// install and after the launch, and not within the postpone cooldown of the
// last time it was shown. Showing raises onShow for the game's own face.

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace engine::sdk {

class RatingDialog {
public:
    int minimumCustomEventCount = 0;
    float postponeCooldownInHours = 0.f;
    float delayAfterInstallInHours = 0.f;
    float delayAfterLaunchInHours = 0.f;

    // Starts the dialog; the install time is the first launch of the game.
    void Initialize(UtcTime installTime, UtcTime launchTime);
    bool isInitialized() const { return m_initialized; }

    void RegisterCustomEvent() { ++m_customEventCount; }
    int customEventCount() const { return m_customEventCount; }

    bool CanShow(UtcTime now) const;
    // Shows the dialog when CanShow allows it; returns whether it was shown.
    bool ShowIfReady(UtcTime now);
    bool isVisible() const { return m_visible; }
    // The player's answers close the dialog: positive and negative end the
    // prompts for good, neutral only dismisses it until the cooldown is over.
    void PressPositive() { Answer(true); }
    void PressNegative() { Answer(true); }
    void PressNeutral() { Answer(false); }
    bool answered() const { return m_answered; }

    Event<> onShow;

private:
    void Answer(bool final)
    {
        m_visible = false;
        m_answered = m_answered || final;
    }

    bool m_initialized = false;
    bool m_visible = false;
    bool m_answered = false;
    bool m_shownOnce = false;
    int m_customEventCount = 0;
    UtcTime m_installTime{};
    UtcTime m_launchTime{};
    UtcTime m_lastShown{};
};

} // namespace engine::sdk
