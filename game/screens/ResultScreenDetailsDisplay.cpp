/*
 * Plays the end-of-level summary as one coroutine, with each stage waiting for its own delay
 * before the next appears. ResetToHiddenValues puts everything back to hidden and zero, the state
 * from which ShowInfoCR is meant to start. The sequence ends in FinishShow, reached directly when
 * there is no gauge to play or through the gauge's callback when there is.
 */
#include "game/screens/ResultScreenDetailsDisplay.h"

#include "engine/core/Node.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/MoveAndFadeRect.h"

namespace Nimbo::Scene::MainScene::UI {

void ResultScreenDetailsDisplay::ResetToHiddenValues()
{
    if (m_itemUnlockGaugeMoveAndFade) m_itemUnlockGaugeMoveAndFade->SetVisible(false, true);
    if (m_verticalLayoutMoveAndFade) m_verticalLayoutMoveAndFade->SetVisible(false, true);
    for (auto* m : m_otherContainerDisplayArray)
        if (m) m->SetVisible(false, true);
    for (auto* c : m_counterDisplayArray)
        if (c) {
            c->SetVisible(false, true);
            // Zeroed while hidden, so an old amount does not show at the next opening.
            c->SetCurrencyInstant(0.0);
        }
    if (m_currencyGainCounterDisplay) {
        m_currencyGainCounterDisplay->SetVisible(false, true);
        m_currencyGainCounterDisplay->SetCurrencyInstant(0.0);
    }
}

void ResultScreenDetailsDisplay::FinishShow()
{
    if (onFinishShowButtonsAction) onFinishShowButtonsAction();
}

engine::Routine ResultScreenDetailsDisplay::ShowInfoCR(bool showInstant, std::uint64_t amount)
{
    // Kept in a member because the gauge callback below needs it after this coroutine has moved
    // on.
    m_showInstant = showInstant;
    if (!showInstant) co_await engine::WaitForSeconds(m_verticalLayoutMoveDelay);
    if (m_verticalLayoutMoveAndFade) m_verticalLayoutMoveAndFade->SetVisible(true, false);
    // Waited in instant mode too, as are the gaps between counters. With the default delays, no
    // other containers and two counters, the gain appears after 0.5 + 0.3 = 0.8 s, against 2.1 s
    // in the normal mode.
    co_await engine::WaitForSeconds(m_verticalLayoutPostMoveDelay);

    if (!m_otherContainerDisplayArray.empty()) {
        if (showInstant) {
            for (auto* m : m_otherContainerDisplayArray)
                if (m) m->SetVisible(true, true);
        } else {
            co_await engine::WaitForSeconds(m_otherContainerDisplayShowDelay);
            for (auto* m : m_otherContainerDisplayArray) {
                if (m) m->SetVisible(true, false);
                // Null entries still take their gap.
                co_await engine::WaitForSeconds(m_otherContainerDisplayFrq);
            }
        }
    }
    if (!m_counterDisplayArray.empty()) {
        if (!showInstant) co_await engine::WaitForSeconds(m_counterDisplayShowDelay);
        for (auto* c : m_counterDisplayArray) {
            if (c) c->SetVisible(true, showInstant);
            co_await engine::WaitForSeconds(m_counterDisplayFrq);
        }
    }

    if (!showInstant) co_await engine::WaitForSeconds(m_currencyGainCounterShowDelay);
    if (Nimbo::UI::CurrencyCounter* gain = m_currencyGainCounterDisplay) {
        gain->SetVisible(true, showInstant);
        if (showInstant) gain->SetCurrencyInstant(static_cast<double>(amount));
        else gain->UpdateDisplay(static_cast<double>(amount), "", "", m_currencyGainCounterUpdateDuration, false, "0");
    }

    // Without a gauge, its manager or an active node, the buttons are released right away;
    // otherwise the screen would wait for a callback that is never set.
    if (!m_itemUnlockGaugeMoveAndFade || !m_itemUnlockGaugeMoveAndFade->node()->activeSelf() || !itemUnlockManager) {
        FinishShow();
        co_return;
    }
    if (!showInstant) co_await engine::WaitForSeconds(m_itemGaugeShowDelay);
    m_itemUnlockGaugeMoveAndFade->SetVisible(true, false);
    if (!showInstant) co_await engine::WaitForSeconds(m_itemGaugeUpdateDelay);
    // Set before AnimateGauge starts, so the end of the animation cannot be missed. FinishShow
    // comes after the optional hide.
    itemUnlockManager->onAnimationFinishAction = [this](bool) {
        if (m_itemGaugeHideOnFinish) m_itemUnlockGaugeMoveAndFade->SetVisible(false, m_showInstant);
        FinishShow();
    };
    itemUnlockManager->AnimateGauge();
}

} // namespace Nimbo::Scene::MainScene::UI
