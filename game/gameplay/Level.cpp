/*
 * Drives one level from global game events: Awake subscribes, the handlers switch cameras and
 * count earnings, and OnDestroy unsubscribes. Update feeds the income meter and then adjusts the
 * engine's time scale, the game speed that taps raise and time wears down. Planets arrive through
 * SpawnNewPlanet, which sets currentPlanet only when the growth tween ends. The three boosts are
 * coroutines that set shared state, wait out real seconds and put the normal value back. A time
 * scale of 0 means paused, and the speed changes here leave it alone.
 */
#include "game/gameplay/Level.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/NodeTweens.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/Collectible.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/InputManager.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/services/HapticPlayer.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

namespace {
// Falling from speed 2 to 1 takes 20 steps of 0.05, one per 0.5 seconds of deltaTime.
constexpr float kSpeedStep = 0.05f;
constexpr float kDecayInterval = 0.5f;
} // namespace

void Level::StartFinisher()
{
    if (GameFlow* gm = GameFlow::Current()) gm->gameState(GameFlow::GameState::InFinisher);
    SetGameVirtualCamera(m_finisherVirtualCamera);
    if (m_finisher) m_finisher->StartFinisher();
}

void Level::Awake()
{
    // The callbacks hold a bare this, so each needs its Unsubscribe in OnDestroy. Those that call
    // virtual handlers reach a derived level's overrides.
    m_onLevelStart = GameFlow::onLevelStart.Subscribe([this] { StartGame(); });
    m_onRevive = GameFlow::onRevive.Subscribe([this] { OnRevive(); });
    m_onLevelEnd = GameFlow::onLevelEnd.Subscribe([this](bool win) { OnLevelEnd(win); });
    m_onSoftCurrency = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { OnSoftCurrencyCollected(); });
    m_onPaid = MoneyWonNumber::onPaid.Subscribe(
        [this](MoneyWonNumber::Payer, std::uint64_t amount) { recentIncome.Paid(amount); });
    // Every landing shot floats its money: built with the level, not mid-play.
    if (Session::isInitialized()) engine::Prewarm(Session::assets().moneyWonNumber, kMoneyNumbersAhead);
}

void Level::OnDestroy()
{
    m_onLevelStart.Unsubscribe();
    m_onRevive.Unsubscribe();
    m_onLevelEnd.Unsubscribe();
    m_onSoftCurrency.Unsubscribe();
    m_onPaid.Unsubscribe();
}

void Level::OnSoftCurrencyCollected()
{
    const int gain = Session::settings().meta.mainGainPerCollectible;
    softCurrencyCollected += gain;
}

void Level::Start() { SetGameVirtualCamera(m_startVirtualCamera); }

void Level::StartGame() { SetGameVirtualCamera(m_levelVirtualCamera); }

void Level::OnRevive() { SetGameVirtualCamera(m_levelVirtualCamera); }

void Level::OnLevelEnd(bool _isWin)
{
    SetGameVirtualCamera(_isWin ? m_levelWonVirtualCamera : m_levelFailedVirtualCamera);
}

void Level::SetGameVirtualCamera(engine::gfx::VirtualCamera* camera)
{
    if (!camera) return;
    if (CameraManager* manager = CameraManager::Instance()) manager->ShowCamera(camera);
}

void Level::Update()
{
    // Unscaled time lets a sped-up game show a higher income: payments that come twice as fast
    // count double.
    if (engine::Time::timeScale() != 0.f) recentIncome.Advance(engine::Time::unscaledDeltaTime());
    UpdateGlobalTurretFireRate();
}

void Level::UpdateGlobalTurretFireRate()
{
    // A paused game (a popup or a video over it) stays paused.
    if (m_isAutoClicking || engine::Time::timeScale() == 0.f) return;
    if (InputControllers::InputManager::touchDown()) {
        engine::Time::timeScale(std::min(engine::Time::timeScale() + kSpeedStep * UpgradeRules::TapBoostMultiplier(), kMaxSpeed));
        HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    }
    // The timer runs on even at speed 1, so the first drop after a tap can come sooner than a full
    // interval.
    m_increaseFireRateTimer -= engine::Time::deltaTime();
    if (m_increaseFireRateTimer <= 0.f) {
        engine::Time::timeScale(std::max(engine::Time::timeScale() - kSpeedStep, 1.f));
        m_increaseFireRateTimer = kDecayInterval;
    }
}

void Level::Initialize() { SpawnNewPlanet(); }

void Level::SpawnNewPlanet()
{
    // A growing planet is not in currentPlanet yet, so both handles are checked; otherwise a quick
    // second spawn would leave two planets.
    if (Planet* old = currentPlanet.get()) engine::Destroy(old->node());
    if (engine::Node* growing = m_growingPlanet.get()) engine::Destroy(growing);
    m_growingPlanet.reset();
    if (!Session::isInitialized()) return;
    const auto& planets = Session::assets().planets;
    if (planets.empty()) return;
    const int count = static_cast<int>(planets.size());
    // The double modulo keeps a negative index in range: with 4 planets, 5 gives 1 and -1 gives 3.
    const int index = ((Session::datas().CurrentPlanetIndex() % count) + count) % count;
    const glm::vec3 at = m_planetSpawnTransform ? m_planetSpawnTransform->position() : node()->position();
    engine::Node* planetNode =
        engine::Instantiate(planets[static_cast<size_t>(index)], node(), at, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (planetNode) {
        planetNode->SetLocalScale(glm::vec3(0.f));
        m_growingPlanet.reset(planetNode);
        // Weak handles, because the planet or the level may be gone when the tween completes.
        engine::Weak<Planet> planet(planetNode->GetComponent<Planet>());
        engine::Weak<Level> self(this);
        engine::tween::ScaleTo(*planetNode, 10.f, 0.5f)
            .SetEase(engine::tween::Ease::Linear)
            .OnComplete([planetNode, planet, self] {
                engine::tween::PunchScale(*planetNode, glm::vec3(0.3f), 0.5f, 10, 1.f);
                if (Level* level = self.get()) {
                    level->currentPlanet = planet;
                    // A later spawn may have put its own node here, which must stay.
                    if (level->m_growingPlanet.get() == planetNode) level->m_growingPlanet.reset();
                }
            });
    }
    // Fires as the growth starts, so listeners cannot read the new planet from currentPlanet yet.
    onNewPlanetSpawned.Invoke();
}

void Level::ActivateFireRateMultForDuration(float _duration) { StartCoroutine(FireRateMultCR(_duration)); }
void Level::ActivateAutoClickForDuration(float _duration) { StartCoroutine(AutoClickCR(_duration)); }
void Level::ActivateMoneyMultForDuration(float _duration) { StartCoroutine(MoneyMultCR(_duration)); }

engine::Routine Level::FireRateMultCR(float duration)
{
    globalTurretFireRateMultiplier = 0.5f;
    for (float t = 0.f; t < duration; t += engine::Time::unscaledDeltaTime()) co_await engine::NextFrame();
    // Writes 1 outright, so of two overlapping boosts the first to end would cut the other short.
    globalTurretFireRateMultiplier = 1.f;
}

engine::Routine Level::AutoClickCR(float duration)
{
    // While set, UpdateGlobalTurretFireRate returns early, so neither taps nor decay work against
    // the ramp.
    m_isAutoClicking = true;
    for (float t = 0.f; t < duration; t += engine::Time::unscaledDeltaTime()) {
        // Raising a scale of 0 would unpause the game. The boost's own time still runs down during
        // a pause.
        if (engine::Time::timeScale() != 0.f)
            engine::Time::timeScale(std::min(engine::Time::timeScale() + kSpeedStep, kMaxSpeed));
        co_await engine::NextFrame();
    }
    m_isAutoClicking = false;
    if (engine::Time::timeScale() != 0.f) engine::Time::timeScale(1.f);
}

engine::Routine Level::MoneyMultCR(float duration)
{
    globalMoneyMultiplier = 2.f;
    for (float t = 0.f; t < duration; t += engine::Time::unscaledDeltaTime()) co_await engine::NextFrame();
    globalMoneyMultiplier = 1.f;
}

} // namespace Nimbo
