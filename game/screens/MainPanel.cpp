#include "game/screens/MainPanel.h"

#include "engine/core/Node.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameConfig.h"
#include "game/app/GameManager.h"
#include "game/gameplay/SlideArea.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/NicknameGenerator.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/MoveAndFadeRect.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

void MainPanel::Awake()
{
    AUIPanel::Awake();
    if (m_upgraderMoveAndFade) m_upgraderMoveAndFade->node()->SetActive(ApplicationManager::config().application.enableUpgraders);
    if (m_modalImg) m_modalImg->raycastTarget = !m_useSlideAreaToStart;
    if (m_startBtn) {
        m_startBtn->node()->SetActive(!m_useSlideAreaToStart);
        m_startClick = m_startBtn->Subscribe([this] { OnClickStartBtn(); });
    }
    if (m_modalImg) m_modalColor = m_modalImg->color();
    ResetToHiddenValue();
    if (m_skipMainPanel) m_skipStart = GameManager::onLevelLoaded.Subscribe([this] { OnClickStartBtn(); });
}

void MainPanel::OnDestroy()
{
    m_modalTween.Kill();
    m_fadeContainerTween.Kill();
}

void MainPanel::OnEnable()
{
    if (UIManager()) UIManager()->SetCurrentPanelAsRoot();
    if (m_levelProgressionContainer && m_levelProgressionContainer->node()->activeInHierarchy())
        m_levelProgressionContainer->UpdateProgress();
    UpdatePlayerInfos();
}

void MainPanel::UpdatePlayerInfos()
{
    if (m_playerContainerMoveAndFade && !m_playerContainerMoveAndFade->node()->activeInHierarchy()) return;
    GameDatas& d = ApplicationManager::datas();
    // A new player is given a name of the list, kept from then on.
    if (d.playerName().empty()) d.playerName(NicknameGenerator::GetRandomNickname());
    if (m_playerNameText) m_playerNameText->text(d.playerName());
    if (m_playerRankText) m_playerRankText->text("RANK " + std::to_string(d.levelProgression()));
}

void MainPanel::FadeModal(float alpha, float duration)
{
    m_modalTween.Kill();
    if (!m_modalImg) return;
    engine::ui::Image* img = m_modalImg;
    glm::vec4 c = img->color();
    if (duration <= 0.f) {
        c.a = alpha;
        img->color(c);
        return;
    }
    m_modalTween = engine::tween::To([img] { return img->color().a; },
                                     [img](float a) {
                                         glm::vec4 col = img->color();
                                         col.a = a;
                                         img->color(col);
                                     },
                                     alpha, duration)
                       .SetEase(Ease::Linear)
                       .SetUpdate(UpdateMode::RealTime)
                       .SetTarget(this);
}

void MainPanel::FadeGroup(float alpha, float duration)
{
    if (!m_fadeGroup || !m_fadeGroup->node()->activeSelf()) return;
    m_fadeContainerTween.Kill();
    engine::ui::CanvasGroup* g = m_fadeGroup;
    if (duration <= 0.f) {
        g->alpha = alpha;
        return;
    }
    m_fadeContainerTween = engine::tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
                               .SetEase(Ease::Linear)
                               .SetUpdate(UpdateMode::RealTime)
                               .SetTarget(this);
}

void MainPanel::SetBlocksVisible(bool visible, bool instant)
{
    for (Nimbo::UI::MoveAndFadeRect* m : {m_levelProgressionContainerMoveAndFade, m_playerContainerMoveAndFade, m_upgraderMoveAndFade})
        if (m && m->node()->activeSelf()) m->SetVisible(visible, instant);
}

void MainPanel::ResetToHiddenValue()
{
    AUIPanel::ResetToHiddenValue();
    FadeModal(0.f, 0.f);
    FadeGroup(0.f, 0.f);
    SetBlocksVisible(false, true);
}

engine::Routine MainPanel::ShowPanelCR(float _delay, bool _instant)
{
    if (GameManager* gm = GameManager::Instance()) gm->gameState(GameManager::GameState::InMenu);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (UIManager()) UIManager()->ShowTopCanvas<MoneyTopCanvas>();
    FadeModal(m_modalColor.a, _instant ? 0.f : 0.5f);
    if (m_homeCamera) m_homeCamera->priority(100);
    SetContainerVisible(true, _instant);
    FadeGroup(1.f, _instant ? 0.f : 0.3f);
    SetBlocksVisible(true, _instant);
    if (!_instant) co_await engine::WaitForSeconds(0.5f);
    OnShowFinished();
}

void MainPanel::OnShowFinished()
{
    if (m_useSlideAreaToStart && m_slideArea)
        m_slideStart = m_slideArea->onHorizontalSlideAction.Subscribe([this] { OnClickStartBtn(); });
    AUIPanel::OnShowFinished();
}

engine::Routine MainPanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (UIManager()) UIManager()->HideTopCanvas<MoneyTopCanvas>();
    FadeModal(0.f, _instant ? 0.f : 0.3f);
    if (m_homeCamera) m_homeCamera->priority(0);
    SetContainerVisible(false, _instant);
    FadeGroup(0.f, _instant ? 0.f : 0.3f);
    SetBlocksVisible(false, _instant);
    co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

void MainPanel::OnClickStartBtn()
{
    if (m_useSlideAreaToStart) m_slideStart.Unsubscribe();
    if (!UIManager()) return;
    auto* hud = UIManager()->OpenPanel<GamePanel>(0.f, false, true, false, false, true);
    hud->Init();
    hud->StartGame();
}

} // namespace Nimbo::Scene::MainScene::UI
