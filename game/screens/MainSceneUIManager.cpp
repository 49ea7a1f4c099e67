#include "game/screens/MainSceneUIManager.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/screens/MainSceneManager.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"

namespace Nimbo::Scene::MainScene::UI {

void MainSceneUIManager::Awake()
{
    AUIManager::Awake();
    m_fpsSwitch = GameDatas::onFPSCounterVisibilityUpdated.Subscribe([this] { UpdateFpsCounter(); });
}

void MainSceneUIManager::OnDestroy()
{
    m_fpsSwitch.Unsubscribe();
    AUIManager::OnDestroy();
}

void MainSceneUIManager::Start()
{
    AUIManager::Start();
    const bool useUIPopup = Session::settings().game.useUIPopup;
    if (m_popUpCanvasGroup) {
        m_popUpCanvasGroup->alpha = useUIPopup ? 1.f : 0.f;
        m_popUpCanvasGroup->interactable = useUIPopup;
        m_popUpCanvasGroup->blocksRaycasts = useUIPopup;
    }
    if (m_fpsText) m_fpsText->text("");
    UpdateFpsCounter();
}

// The root panel refuses the back key for itself (it has nowhere to go back
// to), so leaving it is asked here: with no overlay and no popup up, the back
// key on the root panel asks whether to leave the game.
void MainSceneUIManager::Update()
{
    // An empty history means the current panel is the root one.
    const bool onRoot = currentPanel() && previousPanels().Count() == 0;
    const bool overlay = (m_processingPopup && m_processingPopup->node()->activeSelf()) || activePopup();
    if (engine::input::Input::backKeyDown() && onRoot && !overlay) {
        OnLeaveRootPanel();
        return;
    }
    AUIManager::Update();
}

MainSceneManager* MainSceneUIManager::mainSceneManager() const { return dynamic_cast<MainSceneManager*>(sceneManager()); }

void MainSceneUIManager::OnLeaveRootPanel()
{
    if (m_leaveGamePopup) OpenPopup(m_leaveGamePopup);
}

void MainSceneUIManager::UpdateFpsCounter()
{
    const bool visible = Session::isInitialized() && GameDatas::isInitialized() && Session::datas().isFPSCounterVisible();
    if (visible && !m_fpsRoutine) {
        m_fpsRoutine = StartCoroutine(FpsCR());
    } else if (!visible && m_fpsRoutine) {
        StopCoroutine(m_fpsRoutine);
        m_fpsRoutine = {};
        if (m_fpsText) {
            m_fpsText->text("");
            m_fpsText->node()->SetActive(false);
        }
    }
}

engine::Routine MainSceneUIManager::FpsCR()
{
    if (m_fpsText) {
        m_fpsText->node()->SetActive(true);
        m_fpsText->text("");
    }
    int frames = engine::Time::frameCount();
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.f);
        const int now = engine::Time::frameCount();
        if (m_fpsText) m_fpsText->text(std::to_string(now - frames) + "fps");
        frames = now;
    }
}

} // namespace Nimbo::Scene::MainScene::UI
