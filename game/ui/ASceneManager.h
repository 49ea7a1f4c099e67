#pragma once
// The root of one scene's logic. It registers as the current scene, is the
// only way screens ask for a rewarded video (the game pauses behind a wait
// overlay while it plays) and is told when the player leaves the game.

#include "engine/core/Component.h"
#include "engine/core/ContextReset.h"
#include "engine/core/Event.h"
#include "game/services/RewardedVideoEvent.h"

#include <functional>
#include <string>

namespace Nimbo::UI {
class AUIManager;
}

namespace Nimbo::Scene {

class ASceneManager : public engine::Component {
public:
    enum class Scene { InitScene = 0, MainScene = 1 };
    static const char* SceneName(Scene scene);

    using RewardedVideoCallback = std::function<void(AdsManagement::RewardedVideoEvent)>;

    UI::AUIManager* m_UIManager = nullptr;

    virtual UI::AUIManager* UI() const { return m_UIManager; }
    void Awake() override;
    virtual void OnQuit() {}
    // A video still pending ends here: the game runs and sounds again, and
    // the agent's request is ended as Failed. Its caller belongs to the scene
    // going away and is not called.
    void OnDestroy() override;

    // False when no video can be watched: the callback is then never called.
    bool ShowRewardedVideo(RewardedVideoCallback _adEvent, const std::string& _placement);
    bool ShowInterstitial(const std::string& placement);
    void ShowBanner() {}
    void HideBanner();
    void SetSceneReady() { onSceneReady.Invoke(); }

    // A video is on screen and its result has not come back yet.
    bool isRewardedVideoPending() const { return m_rewardedVideoPending; }

    // The scene manager of the scene on screen; null between scenes.
    static ASceneManager* Current() { return s_current; }

    static inline engine::Event<> onSceneReady;
    // The one result each shown video hands back to the screen that asked.
    static inline engine::Event<AdsManagement::RewardedVideoEvent> onRewardedVideoEnd;

protected:
    // False when the services root is missing: the first scene is loaded instead.
    bool RegisterWithRoot();

private:
    void OnRewardedVideoResult(AdsManagement::RewardedVideoEvent result);

    RewardedVideoCallback m_rewardedAdCallback;
    bool m_rewardedVideoPending = false;

    static inline ASceneManager* s_current = nullptr;
    static inline engine::ContextReset s_currentReset{[] { s_current = nullptr; }};
};

} // namespace Nimbo::Scene
