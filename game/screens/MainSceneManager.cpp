/*
 * Waits for the configuration before doing any visible work: Start registers a callback, and that
 * callback opens the first panel, fills in the rating dialog's thresholds and then shows the
 * banner.
 */
#include "game/screens/MainSceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/ui/AUIManager.h"

namespace Nimbo::Scene::MainScene {

void MainSceneManager::Start()
{
    // The callback may outlive this manager, so it holds a weak reference and does nothing once
    // the manager is gone.
    GameConfig::RegisterOnInitializedCallback([weak = engine::Weak<MainSceneManager>(this)] {
        if (auto* self = weak.get()) self->OpenFirstPanel();
    });
    SetSceneReady();
}

void MainSceneManager::OpenFirstPanel()
{
    if (!panelToOpen) engine::Log::Error("First Panel is missing");
    else if (auto* ui = UI()) ui->OpenPanel(panelToOpen);

    const RateBoxSettings& settings = Session::config().ratebox;
    m_rateBox.minimumCustomEventCount = settings.minEventCount;
    m_rateBox.postponeCooldownInHours = static_cast<float>(settings.intervalBetweenShow);
    // Divided by 60 to reach hours, after the cast so the fraction survives: 90 becomes 1.5.
    m_rateBox.delayAfterInstallInHours = static_cast<float>(settings.delayFirstShow) / 60.f;
    m_rateBox.delayAfterLaunchInHours = static_cast<float>(settings.delayAfterLaunch) / 60.f;
    const auto now = engine::Clock::UtcNow();
    const auto firstLaunch = Session::datas().firstApplicationLaunchTime();
    // A stored time of 0 means no first launch is recorded, so now stands in.
    m_rateBox.Initialize(firstLaunch ? Session::ConvertTimeStampToDateTime(firstLaunch) : now, now);

    ShowBanner();
}

void MainSceneManager::OnQuit() { Session::Quit(); }

} // namespace Nimbo::Scene::MainScene
