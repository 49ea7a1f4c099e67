/*
 * Links three events to the rating dialog: a won level arms a flag, the next loaded level uses it
 * up, and the dialog's own show event opens the popup. Nothing is subscribed outside the main
 * scene.
 */
#include "game/screens/RatingPrompt.h"

#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/screens/MainSceneManager.h"
#include "game/save/GameDatas.h"
#include "game/screens/RatingPopup.h"
#include "game/ui/AUIManager.h"

namespace Nimbo::Scene::MainScene::UI {

void RatingPrompt::Start()
{
    auto* main = dynamic_cast<MainSceneManager*>(Nimbo::Scene::ASceneManager::Current());
    if (!main) return;
    m_show = main->rateBox().onShow.Subscribe([main] {
        if (Nimbo::UI::AUIManager* ui = main->UI()) ui->OpenPopup<RatingPopup>();
    });
    m_levelEnd = GameFlow::onLevelEnd.Subscribe([this, main](bool won) {
        if (!won) return;
        main->rateBox().RegisterCustomEvent();
        m_askAfterLoad = true;
    });
    m_levelLoaded = GameFlow::onLevelLoaded.Subscribe([this] {
        if (!m_askAfterLoad) return;
        // Cleared before the check, so one win leads to at most one request, and reloading a level
        // does not ask again.
        m_askAfterLoad = false;
        if (Session::datas().rateboxShown() == 0) Session::ShowRatebox();
    });
}

void RatingPrompt::OnDestroy()
{
    m_show.Unsubscribe();
    m_levelEnd.Unsubscribe();
    m_levelLoaded.Unsubscribe();
}

} // namespace Nimbo::Scene::MainScene::UI
