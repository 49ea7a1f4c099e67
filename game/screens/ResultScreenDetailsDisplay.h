/*
 * Holds the parts and timings of the summary as public fields with defaults, to be filled in from
 * outside. Null parts are skipped during the show, so a screen can leave out those it does not
 * have.
 */
#pragma once
// ResultScreenDetailsDisplay: the animated summary of an end-of-level
// screen: the summary block, its other containers and counters one by one,
// the money gained counting up, then the bonus gauge when it is shown.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Nimbo::UI {
class CurrencyCounter;
class MoveAndFadeRect;
}

namespace Nimbo::Scene::MainScene::UI {

class ItemUnlockGauge;

class ResultScreenDetailsDisplay : public engine::Component {
public:
    Nimbo::UI::MoveAndFadeRect* m_verticalLayoutMoveAndFade = nullptr;
    float m_verticalLayoutMoveDelay = 0.3f;
    // Also waited when the summary is shown instantly, unlike the move delay above.
    float m_verticalLayoutPostMoveDelay = 0.5f;
    std::vector<Nimbo::UI::MoveAndFadeRect*> m_otherContainerDisplayArray;
    float m_otherContainerDisplayShowDelay = 0.5f;
    // Gap after each container, the last included: three of them take 0.45 s.
    float m_otherContainerDisplayFrq = 0.15f;
    std::vector<Nimbo::UI::CurrencyCounter*> m_counterDisplayArray;
    float m_counterDisplayShowDelay = 0.5f;
    // Gap after each counter, kept in instant mode as well.
    float m_counterDisplayFrq = 0.15f;
    Nimbo::UI::CurrencyCounter* m_currencyGainCounterDisplay = nullptr;
    float m_currencyGainCounterShowDelay = 0.5f;
    float m_currencyGainCounterUpdateDuration = 0.3f;
    Nimbo::UI::MoveAndFadeRect* m_itemUnlockGaugeMoveAndFade = nullptr;
    // The gauge stage needs both this and the rect above; if either is null the summary ends after
    // the money gained.
    ItemUnlockGauge* itemUnlockManager = nullptr;
    float m_itemGaugeShowDelay = 2.f;
    float m_itemGaugeUpdateDelay = 2.f;
    bool m_itemGaugeHideOnFinish = true;
    // Called when the summary is over; may be left empty.
    std::function<void()> onFinishShowButtonsAction;

    void ResetToHiddenValues();
    engine::Routine ShowInfoCR(bool showInstant, std::uint64_t amount);

    Nimbo::UI::MoveAndFadeRect* VerticalLayoutMoveAndFade() const { return m_verticalLayoutMoveAndFade; }
    Nimbo::UI::CurrencyCounter* CurrencyGainCounterDisplay() const { return m_currencyGainCounterDisplay; }

private:
    void FinishShow();
    // Copy of the last ShowInfoCR argument, read when the gauge animation ends.
    bool m_showInstant = false;
};

} // namespace Nimbo::Scene::MainScene::UI
