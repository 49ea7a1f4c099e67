#pragma once
// WinPanel: the reward screen of a won level. A title banner, the summary of
// the money earned, the gauge toward a bonus item, then the collect buttons:
// the money is credited once, counts down on the button, and the main panel
// opens behind the fade while the next level loads.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AUIPanel.h"

namespace engine::ui {
class Image;
class UIParticleSystem;
}

namespace Nimbo {
class ATitleBanner;
class UnlockableContent;
}

namespace Nimbo::UI {
class MoveAndFadeRect;
class PushButton;
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class ResultScreenDetailsDisplay;

class WinPanel : public Nimbo::UI::AUIPanel {
public:
    static constexpr const char* kFiveFoldPlacement = "RV_WinPanel_GaugeMultiplyReward";

    ATitleBanner* m_titleBanner = nullptr;
    engine::ui::Image* m_modalImg = nullptr;
    glm::vec4 m_modalColorOffOn[2]{{0.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f}};
    bool m_useWinPanelUnlockList = true;
    ResultScreenDetailsDisplay* m_resultScreenDetails = nullptr;
    float m_btnContainerShowDelay = 1.5f;
    Nimbo::UI::MoveAndFadeRect* m_btnContainerMove = nullptr;
    bool m_showSimpleCollectOnly = false;
    Nimbo::UI::SkinnedPushButton* m_normalCollectBtn = nullptr;
    Nimbo::UI::SkinnedPushButton* m_fiveFoldCollectBtn = nullptr;
    Nimbo::UI::PushButton* m_noThanksBtn = nullptr;
    engine::ui::UIParticleSystem* m_burstPS = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    engine::Routine ShowPanelCR(float _delay, bool _instant) override;
    engine::Routine HidePanelCR(float _delay, bool _instant) override;

    void Init() {}
    void OnClickCollect();
    void OnClickFiveFoldCollect();
    void OnClickNoThanks();

    std::uint64_t collectedCurrency() const { return m_collectedCurrency; }
    UnlockableContent* currentGaugeUnlockableReward() const { return m_currentGaugeUnlockableReward; }
    // The money a level pays, won here and lost on the lose popup: what it
    // collected, at least the default gain.
    static std::uint64_t CollectedCurrency(int softCollected, int defaultGain);
    // At least the given minutes of the player's income too, so the reward keeps
    // its worth as the grid grows; it stops at the balance's limit, never wraps.
    static std::uint64_t LevelReward(int softCollected, int defaultGain, double moneyPerMinute, float minutesOfIncome);

private:
    static constexpr std::uint64_t kFiveFold = 5;

    void SetCurrentUnlockableBonus();
    // The five-fold collect when a video can play, else the plain one at once.
    void ShowCollectButton();
    void ShowButtons();
    engine::Routine ButtonStepCR();
    engine::Routine NoThanksAppearCR();
    engine::Routine CollectCR(std::uint64_t amount, Nimbo::UI::SkinnedPushButton* button);
    engine::Routine NoThanksCR();
    void OpenNextPanel();
    void FadeModal(int colourIndex, float duration);
    static std::string MainCurrency();

    UnlockableContent* m_currentGaugeUnlockableReward = nullptr;
    std::uint64_t m_collectedCurrency = 0;
    bool m_showInstant = false;
    engine::tween::TweenHandle m_modalTween;
    engine::RoutineHandle m_noThanksRoutine;
    engine::Subscription m_collectClick, m_fiveFoldClick, m_noThanksClick;
};

} // namespace Nimbo::Scene::MainScene::UI
