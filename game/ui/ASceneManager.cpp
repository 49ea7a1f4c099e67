/*
 * Registers the manager of the running scene and carries a rewarded video from request to result.
 * ShowRewardedVideo pauses time and sound behind a wait popup; OnRewardedVideoResult or OnDestroy
 * starts them again, depending on whether the result or the end of the scene comes first.
 * m_rewardedVideoPending tells OnDestroy whether there is anything to undo.
 */
#include "game/ui/ASceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/session/Session.h"
#include "game/services/AAdsAgent.h"
#include "game/sound/SoundManager.h"
#include "game/ui/AUIManager.h"

namespace Nimbo::Scene {

const char* ASceneManager::SceneName(Scene scene)
{
    return scene == Scene::InitScene ? "InitScene" : "MainScene";
}

void ASceneManager::Awake() { RegisterWithRoot(); }

bool ASceneManager::RegisterWithRoot()
{
    if (!Session::isInitialized()) {
        if (auto* engine = engine::Engine::Instance()) engine->LoadScene(SceneName(Scene::InitScene));
        return false;
    }
    s_current = this;
    if (m_UIManager) m_UIManager->SetSceneManager(this);
    return true;
}

bool ASceneManager::ShowRewardedVideo(RewardedVideoCallback _adEvent, const std::string& _placement)
{
    m_rewardedAdCallback = std::move(_adEvent);
    if (!Session::CanWatchRewardedVideo(_placement)) return false;
    // Set before the agent is called, so an answer given within that call clears it for good.
    m_rewardedVideoPending = true;
    if (m_UIManager) m_UIManager->OpenProcessingPopup("Loading ad");
    engine::Time::timeScale(0.f);
    if (auto* sounds = SoundManager::Instance()) sounds->PauseAllSounds();
    // The agent outlives scenes; this manager may not be there to hear back.
    engine::Weak<ASceneManager> self(this);
    Session::adsAgent()->ShowRewardedVideo(
        [self](AdsManagement::RewardedVideoEvent result) {
            if (ASceneManager* manager = self.get()) manager->OnRewardedVideoResult(result);
        },
        _placement);
    return true;
}

void ASceneManager::OnDestroy()
{
    // A newer scene may have registered already, and its entry must stay.
    if (s_current == this) s_current = nullptr;
    if (!m_rewardedVideoPending) return;
    m_rewardedVideoPending = false;
    // Dropped before the agent is cancelled, so the result of cancelling finds no one to call.
    m_rewardedAdCallback = nullptr;
    engine::Time::timeScale(1.f);
    if (auto* sounds = SoundManager::Instance()) sounds->PlayAllSounds();
    if (auto* agent = Session::adsAgent()) agent->CancelRewardedVideo();
}

void ASceneManager::OnRewardedVideoResult(AdsManagement::RewardedVideoEvent result)
{
    m_rewardedVideoPending = false;
    if (m_UIManager) m_UIManager->CloseProcessingPopup();
    engine::Time::timeScale(1.f);
    if (auto* sounds = SoundManager::Instance()) sounds->PlayAllSounds();
    // Moved to a local and cleared first, because the callback may ask for another video and store
    // a new callback in the member.
    RewardedVideoCallback callback = std::move(m_rewardedAdCallback);
    m_rewardedAdCallback = nullptr;
    if (!callback) return;
    onRewardedVideoEnd.Invoke(result);
    callback(result);
}

bool ASceneManager::ShowInterstitial(const std::string&) { return false; }

void ASceneManager::HideBanner()
{
    if (auto* agent = Session::adsAgent()) agent->HideBanner();
}

} // namespace Nimbo::Scene
