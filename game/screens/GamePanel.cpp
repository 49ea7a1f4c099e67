#include "game/screens/GamePanel.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Text.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/Level.h"
#include "game/save/MathHelper.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/save/GameDatas.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/ui/TurretUnlockPopup.h"
#include "game/screens/WinPanel.h"
#include "game/tasks/Sequence.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/screens/SettingsPopup.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::Scene::MainScene::UI {

using Nimbo::UI::SkinnedPushButton;

namespace {
GameManager* Game() { return GameManager::Instance(); }
Level* CurrentLevel() { return Game() ? Game()->level() : nullptr; }
Planet* CurrentPlanet()
{
    Level* level = CurrentLevel();
    return level ? level->currentPlanet.get() : nullptr;
}
std::uint64_t Soft() { return ApplicationManager::datas().GetCurrencyValue("Soft"); }
} // namespace

SkinnedPushButton* GamePanel::PowerButton(int index) const
{
    const std::array<SkinnedPushButton*, 4> buttons{m_meteoriteButton, m_nukeButton, m_meteoriteRainButton, m_lightningButton};
    return index >= 0 && index < 4 ? buttons[static_cast<size_t>(index)] : nullptr;
}

bool GamePanel::IsTaskSaved(const std::string& description)
{
    return ApplicationManager::datas().savedDatas().taskSavesDictionary.ContainsKey(description);
}

std::string GamePanel::BossCountdownText(float secondsLeft)
{
    const int s = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    const int sec = s % 60;
    return "BOSS " + std::to_string(s / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

void GamePanel::Awake()
{
    AUIPanel::Awake();
    auto click = [this](Nimbo::UI::PushButton* button, void (GamePanel::*handler)()) {
        if (button) m_subscriptions.push_back(button->Subscribe([this, handler] { (this->*handler)(); }));
    };
    click(m_settingButton, &GamePanel::OnSettingButtonClicked);
    click(m_needNewTurretButton, &GamePanel::OnTurretButtonClicked);
    click(m_meteoriteButton, &GamePanel::OnMeteoriteButtonClicked);
    click(m_nukeButton, &GamePanel::OnNukeButtonClicked);
    click(m_meteoriteRainButton, &GamePanel::OnMeteoriteRainButtonClicked);
    click(m_lightningButton, &GamePanel::OnLightningRainButtonClicked);
    click(m_fireRateMultRVButton, &GamePanel::OnClickRVFireRateMult);
    click(m_autoClickRVButton, &GamePanel::OnClickRVAutoClick);
    click(m_moneyMultRVButton, &GamePanel::OnClickRVMoneyMult);
    click(m_homeBtn, &GamePanel::OnClickHomeBtn);

    m_subscriptions.push_back(Projectile::onProjectileImpact.Subscribe([this](int n) { OnProjectileHit(n); }));
    m_subscriptions.push_back(Level::onNewPlanetSpawned.Subscribe([this] { OnNewPlanetSpawned(); }));
    m_subscriptions.push_back(GameManager::onLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(GameManager::onLevelStart.Subscribe([this] { ResumeBoosts(); }));
    m_subscriptions.push_back(GameManager::OnStateEnter.Subscribe([this](GameManager::GameState s) { OnStateEnter(s); }));
    m_onMergeSuccess = Tasking::TaskCallback([this] { CheckIfUnlockTurretPopupIsNeeded(); });
    MergeTile::onMergeSuccess += m_onMergeSuccess;

    for (engine::ui::Image* gauge : m_powerGaugeImages)
        if (gauge) gauge->fillAmount(0.f);
    const GameSettings& game = gameConfig();
    const int unlocks[3] = {game.levelUnlockNuke, game.levelUnlockMeteoriteRain, game.levelUnlockLightning};
    for (size_t i = 0; i < m_lockedButtonNodes.size() && i < 3; ++i)
        if (m_lockedButtonNodes[i])
            if (auto* label = m_lockedButtonNodes[i]->GetComponentInChildren<engine::ui::Text>(true))
                label->text(std::to_string(unlocks[i]));
    CheckForPowerUnlock();
    AwakeFinisher();
    ResetToHiddenValue();
    // A level loaded while the HUD is on screen is played at once; from the
    // main panel, START does it.
    m_subscriptions.push_back(GameManager::onLevelLoaded.Subscribe([this] {
        if (node()->activeInHierarchy()) StartGame();
    }));
}

void GamePanel::OnDestroy()
{
    m_subscriptions.clear();
    MergeTile::onMergeSuccess -= m_onMergeSuccess;
    m_levelTextPunch.Kill();
}

void GamePanel::OnEnable()
{
    OnEnableFeverGauge();
    if (m_levelProgressionContainer && m_levelProgressionContainer->node()->activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    // Cooldowns stop with the panel: a power is ready again when it reopens...
    for (int i = 0; i < 4; ++i) {
        if (SkinnedPushButton* b = PowerButton(i)) b->isInteractable(true);
        if (static_cast<size_t>(i) < m_powerGaugeImages.size() && m_powerGaugeImages[static_cast<size_t>(i)])
            m_powerGaugeImages[static_cast<size_t>(i)]->fillAmount(0.f);
    }
    // ...but a boost still running rests its button until it ends: the same
    // boost twice at once would end early.
    const double now = engine::Time::unscaledTimeAsDouble();
    SkinnedPushButton* boosts[3] = {m_fireRateMultRVButton, m_autoClickRVButton, m_moneyMultRVButton};
    for (int i = 0; i < 3; ++i) {
        if (!boosts[i]) continue;
        const double left = m_boostEnds[i] - now;
        boosts[i]->isInteractable(left <= 0.0);
        if (left > 0.0) StartCoroutine(BoostCooldownCR(boosts[i], left));
    }
    RefreshBossCountdown();
}

void GamePanel::Revive()
{
    if (Game()) Game()->Revive();
}

void GamePanel::StartGame()
{
    if (Game()) Game()->StartGame();
    StartBuyStepFTUE();
    StartStepsFor(ApplicationManager::datas().nbrOfMergeObjectSpawned());
}

void GamePanel::CheckForPowerUnlock()
{
    const int p = ApplicationManager::datas().CurrentPlanetIndex();
    const GameSettings& game = gameConfig();
    const std::array<std::pair<SkinnedPushButton*, int>, 3> powers{
        {{m_nukeButton, game.levelUnlockNuke}, {m_meteoriteRainButton, game.levelUnlockMeteoriteRain},
         {m_lightningButton, game.levelUnlockLightning}}};
    for (size_t i = 0; i < powers.size(); ++i) {
        const bool unlocked = SpecialProjectileManager::IsPowerUnlocked(p, powers[i].second);
        if (i < m_lockedButtonNodes.size() && m_lockedButtonNodes[i]) m_lockedButtonNodes[i]->SetActive(!unlocked);
        if (powers[i].first) powers[i].first->node()->SetActive(unlocked);
    }
}

void GamePanel::ResetToHiddenValue()
{
    AUIPanel::ResetToHiddenValue();
    ResetToHiddenValueFinisher();
    ResetToHiddenValueFeverGauge();
}

engine::Routine GamePanel::ShowPanelCR(float _delay, bool _instant)
{
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (m_levelText) m_levelText->text("PLANET " + std::to_string(ApplicationManager::datas().CurrentPlanetIndex() + 1));
    SetContainerVisible(true, _instant);
    ShowPanelCRFeverGauge(_instant);
    if (m_rightContainerMoveAndFade) m_rightContainerMoveAndFade->SetVisible(IsTaskSaved(kTapStep), true);
    if (m_powerContainer) m_powerContainer->SetActive(IsTaskSaved(kPowerStep));
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    const int n = ApplicationManager::datas().nbrOfMergeObjectSpawned();
    SetTurretPrice(TurretPrice(n));
    if (m_needNewTurretButton && Soft() < static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(false);
}

engine::Routine GamePanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    CancelRunningSteps();
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    SetContainerVisible(false, _instant);
    HidePanelCRFinisher(_instant);
    HidePanelCRFeverGauge(_instant);
    if (UIManager()) UIManager()->HideTopCanvas<MoneyTopCanvas>();
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

bool GamePanel::OnBackAction()
{
    if (m_homeBtn && m_homeBtn->node()->activeInHierarchy() && CanClick() && m_homeBtn->isInteractable()) OnClickHomeBtn();
    return false;
}

void GamePanel::SetTurretPrice(int price)
{
    m_turretPrice = price;
    if (m_needNewTurretButton) m_needNewTurretButton->CounterText(std::to_string(price));
}

void GamePanel::RefreshAffordability()
{
    if (m_needNewTurretButton && Soft() >= static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(true);
}

void GamePanel::OnTurretButtonClicked()
{
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    Level* level = CurrentLevel();
    if (!area || area->AvailableSpawnTiles().empty() || (level && !level->canInteractWithMap)) return;
    if (Soft() < static_cast<std::uint64_t>(m_turretPrice)) return;
    area->TrySpawnNewObjectWithForcedLevel(area->BuyForcedLevel());
    ApplicationManager::RemoveCurrency("Soft", static_cast<std::uint64_t>(m_turretPrice));
    const int n = ApplicationManager::datas().nbrOfMergeObjectSpawned();
    SetTurretPrice(TurretPrice(n));
    if (m_needNewTurretButton && Soft() < static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(false);
    StartStepsFor(n);
}

void GamePanel::OnProjectileHit(int _nbrProjectile)
{
    Planet* planet = CurrentPlanet();
    if (planet && !planet->isDestroyed) {
        m_destructionPercentage += planet->DestructionShareOf(_nbrProjectile);
        if (m_destructionGauge) m_destructionGauge->value(m_destructionPercentage);
        // Shots knock off their targets uncounted: a planet stripped bare
        // before its measure fills would otherwise stand for ever.
        if (m_destructionPercentage >= 1.f || !planet->HasAttachedFragments())
            planet->StartCoroutine(planet->PlayPlanetDestroyedCR());
    }
    RefreshAffordability();
}

void GamePanel::OnNewPlanetSpawned()
{
    m_destructionPercentage = 0.f;
    if (m_destructionGauge) m_destructionGauge->value(0.f);
    if (m_levelText) {
        m_levelTextPunch.Kill(true);
        m_levelTextPunch = engine::tween::PunchScale(*m_levelText->node(), glm::vec3(0.15f), 0.33f, 10, 1.f)
                               .SetUpdate(engine::tween::UpdateMode::RealTime);
        const bool fullName = appConfig().showFullLevelName && Game();
        m_levelText->text(fullName ? Game()->levelName()
                                   : "PLANET " + std::to_string(ApplicationManager::datas().CurrentPlanetIndex() + 1));
    }
    if (m_levelProgressionContainer && m_levelProgressionContainer->node()->activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    CheckForPowerUnlock();
}

void GamePanel::Update()
{
    RefreshMoneyPerMinute();
    RefreshBossCountdown();
}

void GamePanel::RefreshMoneyPerMinute()
{
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    m_allTurrets.clear();
    if (area) area->GetAllCurrentMergeObjects(m_allTurrets);
    float perSecond = 0.f;
    for (MergeObject* mo : m_allTurrets)
        if (auto* turret = mo ? mo->GetComponent<Turret>() : nullptr) perSecond += turret->GetMoneyGeneratedPerSecond();
    const auto perMinute = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(perSecond) * 60.0));
    if (perMinute == m_moneyPerMinute) return;
    m_moneyPerMinute = perMinute;
    if (m_moneyWonPerSecondLabel) m_moneyWonPerSecondLabel->text(MathHelper::ConvertToEngineeringNotation(perMinute, 3, 3) + "/min");
}

void GamePanel::RefreshBossCountdown()
{
    if (!m_bossCountdownText) return;
    GameManager* gm = Game();
    const bool fighting = gm && gm->IsBossPlanet() &&
                          (gm->gameState() == GameManager::GameState::InGame || gm->gameState() == GameManager::GameState::InFinisher);
    if (m_bossCountdownText->node()->activeSelf() != fighting) m_bossCountdownText->node()->SetActive(fighting);
    if (fighting) {
        std::string text = BossCountdownText(gm->BossTimeRemaining());
        if (text != m_bossCountdownText->text()) m_bossCountdownText->text(std::move(text));
    }
}

void GamePanel::LaunchPower(int index, float cooldown, const std::function<void()>& launch)
{
    SkinnedPushButton* button = PowerButton(index);
    if (!SpecialProjectileManager::Instance() || (button && !button->isInteractable())) return;
    launch();
    if (button) button->isInteractable(false);
    StopCoroutine(m_powerCooldowns[static_cast<size_t>(index)]);
    m_powerCooldowns[static_cast<size_t>(index)] = StartCoroutine(PowerCooldownCR(index, cooldown));
}

engine::Routine GamePanel::PowerCooldownCR(int index, float cooldown)
{
    engine::ui::Image* gauge =
        static_cast<size_t>(index) < m_powerGaugeImages.size() ? m_powerGaugeImages[static_cast<size_t>(index)] : nullptr;
    float fill = 1.f;
    if (gauge) gauge->fillAmount(fill);
    while (fill > 0.f) {
        co_await engine::NextFrame();
        fill -= cooldown > 0.f ? engine::Time::unscaledDeltaTime() / cooldown : 1.f;
        if (gauge) gauge->fillAmount(std::max(0.f, fill));
    }
    if (SkinnedPushButton* button = PowerButton(index)) button->isInteractable(true);
}

void GamePanel::OnMeteoriteButtonClicked()
{
    LaunchPower(0, UpgradeRules::PowerCooldown(0), [] { SpecialProjectileManager::Instance()->LaunchMeteorite(); });
}

void GamePanel::OnNukeButtonClicked()
{
    LaunchPower(1, UpgradeRules::PowerCooldown(1), [] { SpecialProjectileManager::Instance()->LaunchNuke(); });
}

void GamePanel::OnMeteoriteRainButtonClicked()
{
    LaunchPower(2, UpgradeRules::PowerCooldown(2), [] { SpecialProjectileManager::Instance()->LaunchMeteoriteRain(); });
}

void GamePanel::OnLightningRainButtonClicked()
{
    LaunchPower(3, UpgradeRules::PowerCooldown(3), [] { SpecialProjectileManager::Instance()->LaunchLightning(); });
}

void GamePanel::AskBoost(SkinnedPushButton* button, const char* placement, const std::function<void()>& grant)
{
    if (!CanClick()) return;
    CanClick(false);
    ASceneManager* scene = ApplicationManager::currentSceneManager();
    auto onResult = [self = engine::Weak<GamePanel>(this), button = engine::Weak<SkinnedPushButton>(button),
                     grant](AdsManagement::RewardedVideoEvent result) {
        GamePanel* panel = self.get();
        if (!panel) return;
        if (result == AdsManagement::RewardedVideoEvent::Rewarded) {
            grant();
            if (SkinnedPushButton* b = button.get()) {
                b->isInteractable(false);
                panel->StartCoroutine(panel->BoostCooldownCR(b, kBoostDuration));
            }
        }
        panel->CanClick(true);
    };
    if (!scene || !scene->ShowRewardedVideo(onResult, placement)) CanClick(true);
}

engine::Routine GamePanel::BoostCooldownCR(SkinnedPushButton* button, double seconds)
{
    engine::Weak<SkinnedPushButton> weak(button);
    for (double t = 0.0; t < seconds; t += engine::Time::unscaledDeltaTime()) co_await engine::NextFrame();
    if (SkinnedPushButton* b = weak.get()) b->isInteractable(true);
}

void GamePanel::OnClickRVFireRateMult()
{
    AskBoost(m_fireRateMultRVButton, AdsManagement::Placement::GamePanelFireRateMult,
             [this] { StartBoost(Boost::FireRate, kBoostDuration); });
}

void GamePanel::OnClickRVAutoClick()
{
    AskBoost(m_autoClickRVButton, AdsManagement::Placement::GamePanelAutoClick,
             [this] { StartBoost(Boost::AutoClick, kBoostDuration); });
}

void GamePanel::OnClickRVMoneyMult()
{
    AskBoost(m_moneyMultRVButton, AdsManagement::Placement::GamePanelMoneyMult,
             [this] { StartBoost(Boost::Money, kBoostDuration); });
}

void GamePanel::StartBoost(Boost boost, float seconds)
{
    Level* level = CurrentLevel();
    if (!level) return;
    m_boostEnds[static_cast<int>(boost)] = engine::Time::unscaledTimeAsDouble() + seconds;
    switch (boost) {
    case Boost::FireRate: level->ActivateFireRateMultForDuration(seconds); break;
    case Boost::AutoClick: level->ActivateAutoClickForDuration(seconds); break;
    case Boost::Money: level->ActivateMoneyMultForDuration(seconds); break;
    }
}

// Each world loads a level of its own, and a boost's routine ends with the old one.
void GamePanel::ResumeBoosts()
{
    const double now = engine::Time::unscaledTimeAsDouble();
    for (Boost boost : {Boost::FireRate, Boost::AutoClick, Boost::Money}) {
        const double left = m_boostEnds[static_cast<int>(boost)] - now;
        if (left > 0.0) StartBoost(boost, static_cast<float>(left));
    }
}

void GamePanel::CheckIfUnlockTurretPopupIsNeeded()
{
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    if (!area) return;
    GameDatas& d = ApplicationManager::datas();
    if (area->GetHighestMergeObjectLvl() <= d.CurrentHighestTurretLevel()) return;
    d.CurrentHighestTurretLevel(area->GetHighestMergeObjectLvl());
    StartCoroutine(OpenTurretUnlockPopupCR());
}

engine::Routine GamePanel::OpenTurretUnlockPopupCR()
{
    co_await engine::NextFrame();
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    MergeObject* highest = area ? area->GetHighestMergeObject() : nullptr;
    Turret* turret = highest ? highest->node()->GetComponent<Turret>() : nullptr;
    if (!turret || !UIManager()) co_return;
    const int perMinute = static_cast<int>(std::nearbyint(turret->GetFixedMoneyGeneratedPerSecond() * 60.f));
    UIManager()->OpenPopup<Nimbo::UI::TurretUnlockPopup>()->Init(area->GetHighestMergeObjectLvl() - 2, perMinute);
}

void GamePanel::OnSettingButtonClicked()
{
    if (UIManager()) UIManager()->OpenPopup<SettingsPopup>(0.f, false)->Init();
}

void GamePanel::OnStateEnter(GameManager::GameState state)
{
    if (state == GameManager::GameState::InFinisher && node()->activeInHierarchy()) OnReachFinisher();
}

void GamePanel::OnLevelEnd(bool _win)
{
    if (!UIManager() || !node()->activeInHierarchy()) return;
    if (_win) {
        UIManager()->OpenPanel<WinPanel>(0.f, false, true, false, false, true)->Init();
        return;
    }
    // A first-time step left running would hold its modal over the popup.
    CancelRunningSteps();
    UIManager()->OpenPopup<LosePopup>()->Init(false);
}

void GamePanel::BackToMainPanel()
{
    CanClick(false);
    UIManager()->OpenPanelWithFade<MainPanel>([] {
        if (GameManager* gm = GameManager::Instance()) gm->SetTargetLevelAndLoadLevel();
    });
}

void GamePanel::OnClickHomeBtn()
{
    if (!UIManager()) return;
    if (Game()) Game()->LeaveGame();
    BackToMainPanel();
}

} // namespace Nimbo::Scene::MainScene::UI
