/*
 * Runs the in-game HUD: turret buying, powers, video boosts, the destruction gauge, the goal line,
 * the boss countdown and the income label. Awake subscribes to buttons and to static game events;
 * their handlers and the per-frame Update refresh the display from the session's save data and the
 * current level. Destruction grows with projectile impacts, is saved as it grows and is read back
 * when the panel is enabled or a planet spawns. Cooldowns and boosts are kept as deadlines in
 * unscaled time, so a re-enabled panel or a newly started level can pick them up.
 */
#include "game/screens/GamePanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Text.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Rebirth.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GoalTracker.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/screens/GoalWords.h"
#include "game/screens/ProgressWords.h"
#include "game/services/RewardedVideoEvent.h"
#include "game/save/GameDatas.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/LeaveLevelPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/MainPanel.h"
#include "game/screens/TurretUnlockPopup.h"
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
// How far the goal line moves down to make room for the boss countdown.
constexpr float kGoalBossDrop = 80.f;
constexpr float kGoalPlatePadding = 48.f;
GameFlow* Game() { return GameFlow::Current(); }
Level* CurrentLevel() { return Game() ? Game()->level() : nullptr; }
Planet* CurrentPlanet()
{
    Level* level = CurrentLevel();
    return level ? level->currentPlanet.get() : nullptr;
}
std::uint64_t Soft() { return Session::datas().GetCurrencyValue("Soft"); }
} // namespace

// The order 0 meteorite, 1 nuke, 2 meteorite rain, 3 lightning is shared with the click handlers,
// m_powerReadyAt and m_powerGaugeImages. An index outside 0 to 3 gives null, and so does a button
// that was not set.
SkinnedPushButton* GamePanel::PowerButton(int index) const
{
    const std::array<SkinnedPushButton*, 4> buttons{m_meteoriteButton, m_nukeButton, m_meteoriteRainButton, m_lightningButton};
    return index >= 0 && index < 4 ? buttons[static_cast<size_t>(index)] : nullptr;
}

// A first-time step counts as done once its description is a key in the saved dictionary; the
// value stored with it is not looked at.
bool GamePanel::IsTaskSaved(const std::string& description)
{
    return Session::datas().savedDatas().taskSavesDictionary.ContainsKey(description);
}

std::string GamePanel::BossCountdownText(float secondsLeft)
{
    // Rounded up, so the clock does not read 0:00 before the time is up: 75.2 becomes 76 and
    // prints BOSS 1:16, 4.3 prints BOSS 0:05. Negative time is held at 0.
    const int s = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    const int sec = s % 60;
    return "BOSS " + std::to_string(s / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

void GamePanel::Awake()
{
    AUIPanel::Awake();
    // Remembered once as the resting height. RefreshNextGoal offsets from it and not from the
    // current position, so the boss drop cannot add up.
    if (m_nextGoalText && m_nextGoalText->node()->parent())
        m_nextGoalBaseY = engine::ui::Rt(m_nextGoalText->node()->parent())->anchoredPosition().y;
    // Skips buttons that are not set and keeps each subscription in m_subscriptions, so that
    // OnDestroy can end them together.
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

    // These events belong to classes, not to this panel, so the handlers would go on being called
    // with a dead this if the subscriptions outlived it.
    m_subscriptions.push_back(Projectile::onProjectileImpact.Subscribe([this](int n) { OnProjectileHit(n); }));
    m_subscriptions.push_back(Level::onNewPlanetSpawned.Subscribe([this] { OnNewPlanetSpawned(); }));
    m_subscriptions.push_back(GameFlow::onLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); }));
    m_subscriptions.push_back(GameFlow::onLevelStart.Subscribe([this] { ResumeBoosts(); }));
    m_subscriptions.push_back(GameFlow::OnStateEnter.Subscribe([this](GameFlow::GameState s) { OnStateEnter(s); }));
    // This event is joined with += and left with -=, so the callback is kept as a member for
    // OnDestroy to remove the same one.
    m_onMergeSuccess = Tasking::TaskCallback([this] { CheckIfUnlockTurretPopupIsNeeded(); });
    MergeTile::onMergeSuccess += m_onMergeSuccess;

    for (engine::ui::Image* gauge : m_powerGaugeImages)
        if (gauge) gauge->fillAmount(0.f);
    const GameSettings& game = gameConfig();
    // Follows the order of m_lockedButtonNodes, which CheckForPowerUnlock also relies on: nuke,
    // meteorite rain, lightning. The meteorite has no lock.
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
    m_subscriptions.push_back(GameFlow::onLevelLoaded.Subscribe([this] {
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
    // Works from the stored deadlines, so a power that became ready while the panel was off is
    // enabled at once and the others go on with the time they have left.
    ResumeCooldowns();
    // A relaunch grows the planet before the HUD listens.
    ReadDestruction();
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
    StartStepsFor(Session::datas().nbrOfMergeObjectSpawned());
}

void GamePanel::CheckForPowerUnlock()
{
    const int p = Session::datas().CurrentPlanetIndex();
    const GameSettings& game = gameConfig();
    const std::array<std::pair<SkinnedPushButton*, int>, 3> powers{
        {{m_nukeButton, game.levelUnlockNuke}, {m_meteoriteRainButton, game.levelUnlockMeteoriteRain},
         {m_lightningButton, game.levelUnlockLightning}}};
    for (size_t i = 0; i < powers.size(); ++i) {
        // Lock and button swap places, one shown while the other is hidden. The answer depends on
        // the planet index, which is why the check is repeated on each new planet.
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
    // With no delay and _instant set, no wait is reached and the panel is fully shown in one go.
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (m_levelText) m_levelText->text(ProgressWords::Planet(Session::datas().CurrentPlanetIndex()));
    SetContainerVisible(true, _instant);
    ShowPanelCRFeverGauge(_instant);
    if (m_rightContainerMoveAndFade) m_rightContainerMoveAndFade->SetVisible(IsTaskSaved(kTapStep), true);
    if (m_powerContainer) m_powerContainer->SetActive(IsTaskSaved(kPowerStep));
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    const int n = Session::datas().nbrOfMergeObjectSpawned();
    SetTurretPrice(TurretPrice(n));
    // Turns the button off if money is short; RefreshAffordability turns it back on.
    if (m_needNewTurretButton && Soft() < static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(false);
}

engine::Routine GamePanel::HidePanelCR(float _delay, bool _instant)
{
    // Clicks and first-time steps are shut off before the delay, not after it, so they do not run
    // on into the hiding.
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
    // Back stands in for the home button, so it acts when that button is visible and could be
    // clicked.
    if (m_homeBtn && m_homeBtn->node()->activeInHierarchy() && CanClick() && m_homeBtn->isInteractable()) OnClickHomeBtn();
    return false;
}

void GamePanel::SetTurretPrice(int price)
{
    m_turretPrice = price;
    if (!m_needNewTurretButton) return;
    // The first turret is a gift: it reads FREE, without a coin.
    m_needNewTurretButton->CounterText(price == 0 ? std::string("FREE") : std::to_string(price));
    if (engine::Node* coin = m_needNewTurretButton->node()->FindInDescendants("CoinParent")) coin->SetActive(price != 0);
}

void GamePanel::RefreshAffordability()
{
    // Enables but does not disable. Turning the button off is left to ShowPanelCR and
    // OnTurretButtonClicked, right after they set the price.
    if (m_needNewTurretButton && Soft() >= static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(true);
}

void GamePanel::OnTurretButtonClicked()
{
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    Level* level = CurrentLevel();
    // A free tile is required before anything is charged. With no level at all the map lock does
    // not apply.
    if (!area || area->AvailableSpawnTiles().empty() || (level && !level->canInteractWithMap)) return;
    // Tested again because the button state is refreshed at certain moments and may lag behind the
    // balance.
    if (Soft() < static_cast<std::uint64_t>(m_turretPrice)) return;
    area->TrySpawnNewObjectWithForcedLevel(area->BuyForcedLevel());
    Session::RemoveCurrency("Soft", static_cast<std::uint64_t>(m_turretPrice));
    // Read after the spawn, so that a count raised by it gives the price of the next turret.
    const int n = Session::datas().nbrOfMergeObjectSpawned();
    SetTurretPrice(TurretPrice(n));
    if (m_needNewTurretButton && Soft() < static_cast<std::uint64_t>(m_turretPrice)) m_needNewTurretButton->isInteractable(false);
    StartStepsFor(n);
}

void GamePanel::OnProjectileHit(int _nbrProjectile)
{
    Planet* planet = CurrentPlanet();
    if (planet && !planet->isDestroyed) {
        // The sum may pass 1, as it is not capped here; ReadDestruction clamps it when the record
        // is read.
        m_destructionPercentage += planet->DestructionShareOf(_nbrProjectile);
        if (m_destructionGauge) m_destructionGauge->value(m_destructionPercentage);
        PlanetProgress& progress = Session::datas().savedDatas().planetProgress;
        // The record is written if it belongs to the current planet; without the test, progress
        // would be booked on another one.
        if (progress.planetIndex == Session::datas().CurrentPlanetIndex()) {
            progress.destruction = m_destructionPercentage;
            Session::SaveGameDatas();
        }
        // Shots knock off their targets uncounted: a planet stripped bare
        // before its measure fills would otherwise stand for ever.
        if (m_destructionPercentage >= 1.f || !planet->HasAttachedFragments())
            planet->StartCoroutine(planet->PlayPlanetDestroyedCR());
    }
    RefreshAffordability();
}

// The planet took back what its record says was off; the measure follows.
void GamePanel::ReadDestruction()
{
    const PlanetProgress& progress = Session::datas().savedDatas().planetProgress;
    const bool resumed = progress.planetIndex == Session::datas().CurrentPlanetIndex();
    // A record for another planet means nothing is known of this one, so the gauge starts at 0. A
    // saved 1.03 is read as 1.
    m_destructionPercentage = resumed ? std::clamp(progress.destruction, 0.f, 1.f) : 0.f;
    if (m_destructionGauge) m_destructionGauge->value(m_destructionPercentage);
}

void GamePanel::OnNewPlanetSpawned()
{
    ReadDestruction();
    if (m_levelText) {
        // The previous punch ends before the next begins, so two tweens do not pull on the same
        // scale.
        m_levelTextPunch.Kill(true);
        m_levelTextPunch = engine::tween::PunchScale(*m_levelText->node(), glm::vec3(0.15f), 0.33f, 10, 1.f)
                               .SetUpdate(engine::tween::UpdateMode::RealTime);
        const bool fullName = appConfig().showFullLevelName && Game();
        m_levelText->text(fullName ? Game()->levelName()
                                   : ProgressWords::Planet(Session::datas().CurrentPlanetIndex()));
    }
    if (m_levelProgressionContainer && m_levelProgressionContainer->node()->activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    CheckForPowerUnlock();
}

void GamePanel::Update()
{
    // Each of these compares with the last state before writing, so a frame without change leaves
    // the labels alone.
    RefreshMoneyPerMinute();
    RefreshBossCountdown();
    RefreshNextGoal();
}

void GamePanel::RefreshMoneyPerMinute()
{
    // A paused game (settings, a video) earns nothing for the moment; the
    // label keeps what the grid makes while it plays.
    if (engine::Time::timeScale() <= 0.f) return;
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    m_allTurrets.clear();
    if (area) area->GetAllCurrentMergeObjects(m_allTurrets);
    float perSecond = 0.f;
    for (MergeObject* mo : m_allTurrets)
        if (auto* turret = mo ? mo->GetComponent<Turret>() : nullptr) perSecond += turret->GetMoneyGeneratedPerSecond();
    // Rounded to whole units before the comparison, so tiny changes do not rebuild the label: 2.51
    // per second gives 150.6 and shows as 151.
    const auto perMinute = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(perSecond) * 60.0));
    if (perMinute == m_moneyPerMinute) return;
    m_moneyPerMinute = perMinute;
    if (m_moneyWonPerSecondLabel) m_moneyWonPerSecondLabel->text(MathHelper::ConvertToEngineeringNotation(perMinute, 3, 3) + "/min");
}

void GamePanel::RefreshNextGoal()
{
    if (!m_nextGoalText || !m_nextGoalText->node()->parent()) return;
    // Only while there is a planet to break: not over the end of a level.
    engine::Node* line = m_nextGoalText->node()->parent();
    const bool shown = PlanetInPlay();
    if (line->activeSelf() != shown) line->SetActive(shown);
    if (!shown) return;
    const int planet = Session::datas().CurrentPlanetIndex();
    // Per cent left, rounded up, so it reaches 0 when the measure is full and not before: 0.75
    // destroyed leaves 25, 0.996 leaves 1.
    const int left = static_cast<int>(std::ceil((1.f - m_destructionPercentage) * 100.f));
    const GoalTracker* tracker = GoalTracker::Instance();
    const std::uint64_t goals = tracker ? tracker->revision() : 0;
    // Planet, per cent left and the tracker's revision form the key; while the three stay the same
    // the line is not rebuilt.
    if (planet == m_goalPlanet && left == m_goalLeft && goals == m_goalRevision) return;
    m_goalPlanet = planet;
    m_goalLeft = left;
    m_goalRevision = goals;
    // On the boss the countdown takes the line's place, and the line goes under it.
    if (auto* rt = engine::ui::Rt(line)) {
        glm::vec2 at = rt->anchoredPosition();
        at.y = m_nextGoalBaseY - (GameFlow::IsBossPlanet(planet) ? kGoalBossDrop : 0.f);
        rt->anchoredPosition(at);
    }
    // The word functions fill this stack buffer and return a length, so the view below needs no
    // terminating zero.
    std::array<char, 64> words{};
    // A goal within reach names itself, except on a boss, which comes first.
    std::size_t n = 0;
    if (tracker && !GameFlow::IsBossPlanet(planet))
        n = GoalWords::NearGoal(GoalTracker::Book(), Session::datas().savedDatas().goals.missions, words);
    // Also reached without a tracker and on a boss, since n then stays 0.
    if (n == 0) {
        const GameDatas& d = Session::datas();
        const ProgressWords::RebirthGoal rebirth{Rebirth::FirstPlanet(), Rebirth::WorthTaking(d), Rebirth::ShardsOnOffer(d)};
        n = ProgressWords::NextGoal(planet, m_destructionPercentage, gameConfig(), rebirth, words);
    }
    m_nextGoalText->assignText(std::string_view(words.data(), n));
    // The plate hugs the line, so it reads over the brightest planet.
    if (m_nextGoalPlate) {
        engine::ui::RectTransform* plate = m_nextGoalPlate->rectTransform();
        // Set after the text, because the preferred size follows from it. The height is kept.
        plate->sizeDelta({m_nextGoalText->preferredSize().x + kGoalPlatePadding, plate->sizeDelta().y});
    }
}

bool GamePanel::PlanetInPlay() const
{
    GameFlow* gm = Game();
    if (!gm || (gm->gameState() != GameFlow::GameState::InGame && gm->gameState() != GameFlow::GameState::InFinisher))
        return false;
    // A bursting planet is beaten: a boss's clock and its call to tap are over.
    const Planet* planet = gm->level() ? gm->level()->currentPlanet.get() : nullptr;
    // A level that has no planet at the moment still counts as in play; a destroyed planet ends
    // it.
    return !planet || !planet->isDestroyed;
}

void GamePanel::RefreshBossCountdown()
{
    const bool inPlay = PlanetInPlay();
    if (!inPlay) HideFinisherHint();
    if (!m_bossCountdownText) return;
    GameFlow* gm = Game();
    // gm needs no test of its own: PlanetInPlay returns false without a game flow, and && then
    // stops before the call.
    const bool fighting = inPlay && gm->IsBossPlanet();
    engine::Node* shown = m_bossCountdownNode ? m_bossCountdownNode : m_bossCountdownText->node();
    if (shown->activeSelf() != fighting) shown->SetActive(fighting);
    if (fighting) {
        std::string text = BossCountdownText(gm->BossTimeRemaining());
        if (text != m_bossCountdownText->text()) m_bossCountdownText->text(std::move(text));
    }
}

void GamePanel::LaunchPower(int index, float cooldown, const std::function<void()>& launch)
{
    SkinnedPushButton* button = PowerButton(index);
    // The launch functions use SpecialProjectileManager::Instance() without a test and rely on
    // this one. A button that is not set does not block the power; one that is resting does.
    if (!SpecialProjectileManager::Instance() || (button && !button->isInteractable())) return;
    launch();
    if (button) button->isInteractable(false);
    const auto i = static_cast<size_t>(index);
    m_powerCooldownLength[i] = cooldown;
    // An absolute time and not a remaining count, so ResumeCooldowns can tell what is left after
    // the panel was off.
    m_powerReadyAt[i] = engine::Time::unscaledTimeAsDouble() + cooldown;
    // An earlier routine for this slot would otherwise go on driving the same gauge.
    StopCoroutine(m_powerCooldowns[i]);
    m_powerCooldowns[i] = StartCoroutine(PowerCooldownCR(index));
}

engine::Routine GamePanel::PowerCooldownCR(int index)
{
    const auto i = static_cast<size_t>(index);
    engine::ui::Image* gauge = i < m_powerGaugeImages.size() ? m_powerGaugeImages[i] : nullptr;
    for (;;) {
        const double left = m_powerReadyAt[i] - engine::Time::unscaledTimeAsDouble();
        const float length = m_powerCooldownLength[i];
        // Share of the cooldown still to run: 2.5 s left of 10 fills 0.25. The length test avoids
        // a division by zero, and the last pass empties the gauge before the break.
        if (gauge) gauge->fillAmount(left > 0.0 && length > 0.f ? std::min(1.f, static_cast<float>(left / length)) : 0.f);
        if (left <= 0.0) break;
        co_await engine::NextFrame();
    }
    if (SkinnedPushButton* button = PowerButton(index)) button->isInteractable(true);
}

void GamePanel::ResumeCooldowns()
{
    const double now = engine::Time::unscaledTimeAsDouble();
    for (int index = 0; index < 4; ++index) {
        const auto i = static_cast<size_t>(index);
        const bool cooling = m_powerReadyAt[i] > now;
        // Set in both directions, since a routine that was cut short would have left its button
        // off.
        if (SkinnedPushButton* b = PowerButton(index)) b->isInteractable(!cooling);
        if (cooling) m_powerCooldowns[i] = StartCoroutine(PowerCooldownCR(index));
        else if (i < m_powerGaugeImages.size() && m_powerGaugeImages[i]) m_powerGaugeImages[i]->fillAmount(0.f);
    }
    for (int boost = 0; boost < 3; ++boost) {
        const bool cooling = m_boostReadyAt[static_cast<size_t>(boost)] > now;
        if (SkinnedPushButton* b = BoostButton(boost)) b->isInteractable(!cooling);
        if (cooling) StartCoroutine(BoostCooldownCR(boost));
    }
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

SkinnedPushButton* GamePanel::BoostButton(int boost) const
{
    // The order must match the numeric values of Boost, because callers cast the enum to this
    // index and m_boostReadyAt is indexed the same way.
    const std::array<SkinnedPushButton*, 3> buttons{m_fireRateMultRVButton, m_autoClickRVButton, m_moneyMultRVButton};
    return boost >= 0 && boost < 3 ? buttons[static_cast<size_t>(boost)] : nullptr;
}

void GamePanel::AskBoost(int boost, const char* placement)
{
    if (!CanClick()) return;
    // Locked until the video reports back, so a second boost cannot be asked for meanwhile.
    CanClick(false);
    ASceneManager* scene = Nimbo::Scene::ASceneManager::Current();
    // A weak handle, because the panel may be gone when the video ends.
    auto onResult = [self = engine::Weak<GamePanel>(this), boost](AdsManagement::RewardedVideoEvent result) {
        GamePanel* panel = self.get();
        if (!panel) return;
        if (result == AdsManagement::RewardedVideoEvent::Rewarded) {
            panel->StartBoost(static_cast<Boost>(boost), kBoostDuration);
            // Turned off before the routine starts. If StartBoost found no level and set no
            // deadline, the routine ends at once and turns the button back on.
            if (SkinnedPushButton* b = panel->BoostButton(boost)) b->isInteractable(false);
            panel->StartCoroutine(panel->BoostCooldownCR(boost));
        }
        panel->CanClick(true);
    };
    // If the video could not be shown, the lock is lifted here instead of in the callback.
    if (!scene || !scene->ShowRewardedVideo(onResult, placement)) CanClick(true);
}

engine::Routine GamePanel::BoostCooldownCR(int boost)
{
    while (m_boostReadyAt[static_cast<size_t>(boost)] > engine::Time::unscaledTimeAsDouble()) co_await engine::NextFrame();
    if (SkinnedPushButton* b = BoostButton(boost)) b->isInteractable(true);
}

void GamePanel::OnClickRVFireRateMult()
{
    AskBoost(static_cast<int>(Boost::FireRate), AdsManagement::Placement::GamePanelFireRateMult);
}

void GamePanel::OnClickRVAutoClick()
{
    AskBoost(static_cast<int>(Boost::AutoClick), AdsManagement::Placement::GamePanelAutoClick);
}

void GamePanel::OnClickRVMoneyMult()
{
    AskBoost(static_cast<int>(Boost::Money), AdsManagement::Placement::GamePanelMoneyMult);
}

// A boost runs on the level, and its button rests for as long as it runs.
void GamePanel::StartBoost(Boost boost, float seconds)
{
    Level* level = CurrentLevel();
    // Without a level no deadline is recorded either, so the button does not rest for a boost that
    // is not running.
    if (!level) return;
    m_boostReadyAt[static_cast<size_t>(boost)] = engine::Time::unscaledTimeAsDouble() + seconds;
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
        const double left = m_boostReadyAt[static_cast<size_t>(boost)] - now;
        // The remaining time goes in, so StartBoost writes practically the same deadline again and
        // the boost is not lengthened: 40 s left gives now plus 40.
        if (left > 0.0) StartBoost(boost, static_cast<float>(left));
    }
}

void GamePanel::CheckIfUnlockTurretPopupIsNeeded()
{
    MergeArea* area = Game() ? Game()->mergeArea : nullptr;
    if (!area) return;
    GameDatas& d = Session::datas();
    if (area->GetHighestMergeObjectLvl() <= d.CurrentHighestTurretLevel()) return;
    // Recorded before the popup opens, so another merge to the same level does not open it again.
    d.CurrentHighestTurretLevel(area->GetHighestMergeObjectLvl());
    StartCoroutine(OpenTurretUnlockPopupCR());
}

engine::Routine GamePanel::OpenTurretUnlockPopupCR()
{
    co_await engine::NextFrame();
    // Looked up after the wait, since the area or its highest object may have changed in the frame
    // between.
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

void GamePanel::OnStateEnter(GameFlow::GameState state)
{
    if (state == GameFlow::GameState::InFinisher && node()->activeInHierarchy()) OnReachFinisher();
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
    HideFinisherHint();
    UIManager()->OpenPopup<LosePopup>()->Init(false);
}

void GamePanel::BackToMainPanel()
{
    CanClick(false);
    // The lambda holds no pointer to the panel and asks for the game flow when it runs, so it does
    // not depend on either outliving the fade.
    UIManager()->OpenPanelWithFade<MainPanel>([] {
        if (GameFlow* gm = GameFlow::Current()) gm->SetTargetLevelAndLoadLevel();
    });
}

void GamePanel::OnClickHomeBtn()
{
    if (!UIManager() || !CanClick()) return;
    auto* ask = UIManager()->OpenPopup<LeaveLevelPopup>();
    // Weak, so confirming after the panel is gone does nothing.
    ask->onConfirm = [self = engine::Weak<GamePanel>(this)] {
        if (GamePanel* panel = self.get()) panel->LeaveLevel();
    };
}

void GamePanel::LeaveLevel()
{
    if (!UIManager()) return;
    if (Game()) Game()->LeaveGame();
    BackToMainPanel();
}

} // namespace Nimbo::Scene::MainScene::UI
