#pragma once
// GamePanel: the HUD while a level is played. The buy button and its price,
// the four powers with their locks and cooldowns, the three rewarded boosts,
// the destruction gauge that bursts the planet, the planet label, money per
// minute, the boss countdown, the home button, the four first-time steps,
// and the hand-over to the end-of-level screens. The fever gauge, the finisher hint, the key
// counter and the level-sequence variant are optional blocks for authoring.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/session/GameFlow.h"
#include "game/tasks/TaskCallback.h"
#include "game/ui/AUIPanel.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Slider;
class Text;
}

namespace Nimbo {
class CircularFeverGauge;
class HUDKey;
class MergeObject;
}

namespace Nimbo::InputControllers {
class SlideArea;
}

namespace Nimbo::Tasking {
class Sequence;
}

namespace Nimbo::UI {
class CurrencyCounter;
class MoveAndFadeRect;
class PushButton;
class SkinnedPushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class LevelGaugeProgression;
class LevelProgressionContainer;
class VsPlayerGauge;
class VsPlayerInfo;

class GamePanel : public Nimbo::UI::AUIPanel {
public:
    static constexpr const char* kBuyStep = "BUY STEP FTUE";
    static constexpr const char* kMergeStep = "MERGE STEP FTUE";
    static constexpr const char* kTapStep = "TAP STEP FTUE";
    static constexpr const char* kPowerStep = "POWER STEP FTUE";
    // Real seconds a rewarded boost lasts, and its button rests: a person's
    // video every twenty minutes or so keeps one running all the time.
    static constexpr float kBoostDuration = 1200.f;

    // Authored
    engine::ui::CanvasGroup* m_gamePanelGroup = nullptr;
    Nimbo::UI::PushButton* m_settingButton = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_rightContainerMoveAndFade = nullptr;
    engine::Node* m_powerContainer = nullptr;
    Nimbo::UI::SkinnedPushButton* m_needNewTurretButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_meteoriteButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_nukeButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_meteoriteRainButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_lightningButton = nullptr;
    std::vector<engine::Node*> m_lockedButtonNodes; // nuke, meteorite rain, lightning
    Nimbo::UI::SkinnedPushButton* m_fireRateMultRVButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_autoClickRVButton = nullptr;
    Nimbo::UI::SkinnedPushButton* m_moneyMultRVButton = nullptr;
    engine::ui::Slider* m_destructionGauge = nullptr;
    std::vector<engine::ui::Image*> m_powerGaugeImages; // meteorite, nuke, meteorite rain, lightning
    LevelProgressionContainer* m_levelProgressionContainer = nullptr;
    engine::ui::Text* m_moneyWonPerSecondLabel = nullptr;
    engine::ui::Text* m_levelText = nullptr;
    // The boss planet's countdown; hidden on the other planets.
    engine::ui::Text* m_bossCountdownText = nullptr;
    // What play is working toward, in words (the share of the planet left, the boss, the next power).
    // Under its own node, which moves it; a plate fitted to it there.
    engine::ui::Text* m_nextGoalText = nullptr;
    engine::ui::Image* m_nextGoalPlate = nullptr;
    // The countdown's backing and text, shown together; the text alone when unset.
    engine::Node* m_bossCountdownNode = nullptr;

    Nimbo::UI::MoveAndFadeRect* m_feverGaugeMoveAndFade = nullptr;
    CircularFeverGauge* m_circularFeverGauge = nullptr;
    Nimbo::UI::MoveAndFadeRect* m_finisherTutorialFade = nullptr;
    bool m_showFinisherTutorialOnFinisher = true;
    float m_showFinisherTutorialDelay = 1.f;
    float m_timeWithoutInputToTutorialFinisher = -1.f;
    Nimbo::UI::MoveAndFadeRect* m_keyContainerMoveAndFade = nullptr;
    std::vector<HUDKey*> m_hudKeys;
    bool m_keyRemainsOnGet = true;
    float m_hideKeyInHudDelay = 2.5f;
    Nimbo::UI::MoveAndFadeRect* m_tutorialFade = nullptr;
    InputControllers::SlideArea* m_slideArea = nullptr;
    bool m_showTutorialOnShowPanel = false;
    float m_showTutorialDelay = 1.f;
    float m_timeWithoutInputToTutorial = -1.f;
    LevelGaugeProgression* m_levelGaugeProgression = nullptr;
    VsPlayerInfo* m_vsPlayerInfo = nullptr;
    VsPlayerGauge* m_vsPlayerGaugeInfo = nullptr;
    Nimbo::UI::CurrencyCounter* m_currencyCounter = nullptr;
    Nimbo::UI::SkinnedPushButton* m_homeBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void ResetToHiddenValue() override;
    engine::Routine ShowPanelCR(float _delay, bool _instant) override;
    engine::Routine HidePanelCR(float _delay, bool _instant) override;
    bool OnBackAction() override;

    void Init() {}
    void Revive();
    // Starts play on the loaded level and the first-time steps that are due.
    void StartGame();
    void CheckForPowerUnlock();

    // Click handlers
    void OnSettingButtonClicked();
    void OnTurretButtonClicked();
    void OnMeteoriteButtonClicked();
    void OnNukeButtonClicked();
    void OnMeteoriteRainButtonClicked();
    void OnLightningRainButtonClicked();
    void OnClickRVFireRateMult();
    void OnClickRVAutoClick();
    void OnClickRVMoneyMult();

    // Notification handlers
    void OnProjectileHit(int _nbrProjectile);
    void OnNewPlanetSpawned();
    void ReadDestruction();
    void OnLevelEnd(bool _win);
    void CheckIfUnlockTurretPopupIsNeeded();

    // Optional blocks
    void OnEnableFeverGauge();
    void ResetToHiddenValueFeverGauge();
    void ShowPanelCRFeverGauge(bool _instant);
    void HidePanelCRFeverGauge(bool _instant);
    void UpdateFeverGauge();
    void AwakeFinisher();
    void ResetToHiddenValueFinisher();
    void HidePanelCRFinisher(bool _instant);
    void OnReachFinisher();
    void AwakeKeys();
    void ResetToHiddenValueKeys();
    void ShowPanelKeys(bool _instant);
    void HidePanelCRKeys(bool _instant);
    void OnKeyCollected();
    void OnLevelEndKeys(bool _win);
    void AwakeMLS();
    void OnEnableMLS();
    void ResetToHiddenValueMLS();
    void ShowPanelMLS(bool _instant);
    void HidePanelCRMLS(bool _instant);
    void OnCurrencyUpdate(std::uint64_t _valueInc);
    void OnScoreChanged(bool _isPlayer, int _scoreInc);
    void OnLevelProgressionUpdate(float _value);
    void OnClickHomeBtn();

    // State the tests and the bot read.
    int turretPrice() const { return m_turretPrice; }
    float destructionPercentage() const { return m_destructionPercentage; }
    bool hasValidatedTapStep() const { return m_hasValidatedTapStep; }
    int keyCollectedInLevel() const { return m_keyCollectedInLevel; }
    const std::array<int, 2>& scores() const { return m_scores; }

    // Price of the next turret once n turrets were bought: the first is free.
    static int TurretPrice(int n) { return n == 0 ? 0 : 30 * n - 10; }
    // "BOSS 0:37": whole seconds rounded up, so 0:00 shows only at the end.
    static std::string BossCountdownText(float secondsLeft);
    static bool IsTaskSaved(const std::string& description);

private:
    void SetTurretPrice(int price);
    void RefreshAffordability();
    void StartStepsFor(int n);
    // Starts a step and keeps it until the HUD closes.
    void Run(const std::shared_ptr<Tasking::Sequence>& step);
    // A step still running when the HUD closes is dropped, so its modal never
    // covers another screen; it starts again with the next level.
    void CancelRunningSteps();
    void StartBuyStepFTUE();
    void StartMergeStepFTUE();
    void StartTapStepFTUE();
    void StartPowerStepFTUE();
    engine::Routine TapStepCR();
    void LaunchPower(int index, float cooldown, const std::function<void()>& launch);
    engine::Routine PowerCooldownCR(int index);
    // A boost runs on the level; one that outlasts it goes on with the next.
    enum class Boost { FireRate, AutoClick, Money };
    void AskBoost(int boost, const char* placement);
    engine::Routine BoostCooldownCR(int boost);
    Nimbo::UI::SkinnedPushButton* BoostButton(int boost) const;
    void StartBoost(Boost boost, float seconds);
    void ResumeBoosts();
    // Cooldowns run on the clock, not on the panel: a power or boost used
    // before leaving the level is still cooling down on the way back.
    void ResumeCooldowns();
    void RefreshMoneyPerMinute();
    // In play, and the planet has not begun to burst.
    bool PlanetInPlay() const;
    void RefreshBossCountdown();
    void RefreshNextGoal();
    void HideFinisherHint();
    void OnStateEnter(GameFlow::GameState state);
    void BackToMainPanel();
    // The leave was confirmed: home behind a fade, the level reloaded.
    void LeaveLevel();
    engine::Routine FinisherHintCR();
    engine::Routine OpenTurretUnlockPopupCR();
    void OnInputDoneResetFinisherTutorialTimer();
    engine::Routine IdleHintCR();
    void OnInputDoneResetTutorialTimer();
    engine::Routine KeyCollectedCR();
    Nimbo::UI::SkinnedPushButton* PowerButton(int index) const;

    int m_turretPrice = 0;
    float m_destructionPercentage = 0.f;
    std::vector<MergeObject*> m_allTurrets;
    bool m_hasValidatedTapStep = false;
    int m_keyCollectedInLevel = 0;
    std::uint64_t m_currentCurrencyGained = 0;
    std::array<int, 2> m_scores{};
    float m_tutorialTimer = 0.f;
    float m_tutorialFinisherTimer = 0.f;
    engine::RoutineHandle m_tutorialRoutine;
    engine::RoutineHandle m_tutorialFinisherRoutine;
    std::array<engine::RoutineHandle, 4> m_powerCooldowns;
    // Unscaled time at which each power and each boost is ready again, and
    // each power's cooldown length (what its gauge empties over).
    std::array<double, 4> m_powerReadyAt{};
    std::array<float, 4> m_powerCooldownLength{};
    std::array<double, 3> m_boostReadyAt{};
    engine::tween::TweenHandle m_levelTextPunch;
    std::int64_t m_moneyPerMinute = -1; // the shown value; -1 before the first
    int m_goalPlanet = -1;               // what the goal line shows: -1 before the first
    int m_goalLeft = -1;
    std::uint64_t m_goalRevision = 0;    // the goal tracker's counts the line was made from
    float m_nextGoalBaseY = 0.f;
    std::vector<engine::Subscription> m_subscriptions;
    Tasking::TaskCallback m_onMergeSuccess;
    std::vector<std::shared_ptr<Tasking::Sequence>> m_runningSteps;
};

} // namespace Nimbo::Scene::MainScene::UI
