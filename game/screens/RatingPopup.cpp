/*
 * Passes the player's answer on to the scene's rating dialog and closes the popup. The yes and no
 * buttons and the back key each press a different dialog button, and yes also raises a saved
 * counter first. While the popup is up, a looping tween on the yes button runs, and it has to be
 * ended before the popup is disabled or destroyed.
 */
#include "game/screens/RatingPopup.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "game/session/Session.h"
#include "game/screens/MainSceneManager.h"
#include "game/save/GameDatas.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

engine::sdk::RatingDialog* RatingPopup::Dialog()
{
    // Null when there is no current scene or it is not the main one; callers then skip the dialog
    // but still close.
    auto* main = dynamic_cast<MainSceneManager*>(Nimbo::Scene::ASceneManager::Current());
    return main ? &main->rateBox() : nullptr;
}

void RatingPopup::Awake()
{
    AUIPopup::Awake();
    if (m_yesLikeButton) m_yesClick = m_yesLikeButton->Subscribe([this] { YesRateButtonPressed(); });
    if (m_noLikeButton) m_noClick = m_noLikeButton->Subscribe([this] { ClosePopup(); });
}

void RatingPopup::Update()
{
    // Not a closable popup: the manager leaves the back key to it.
    if (engine::input::Input::backKeyDown() && CanClick()) OnBackAction();
}

void RatingPopup::YesRateButtonPressed()
{
    GameDatas& datas = gameData();
    datas.rateboxShown(datas.rateboxShown() + 1);
    // Saved before the dialog is pressed, so the answer is already stored whatever the dialog does
    // next. RatingPrompt asks only while this count is 0.
    Session::SaveGameDatas();
    if (engine::sdk::RatingDialog* dialog = Dialog()) dialog->PressPositive();
    Close(0.f, false);
}

void RatingPopup::ClosePopup()
{
    if (engine::sdk::RatingDialog* dialog = Dialog()) dialog->PressNegative();
    Close(0.f, false);
}

void RatingPopup::OnBackAction()
{
    if (engine::sdk::RatingDialog* dialog = Dialog()) dialog->PressNeutral();
    Close(0.f, false);
}

engine::Routine RatingPopup::ShowPopupCR(float _delay, bool _instant)
{
    // Blocks the back key in Update during the delay and the opening.
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSecondsRealtime(_delay);
    StartSequence();
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

void RatingPopup::StartSequence()
{
    // Ends an earlier run first, so two sequences never scale the button together.
    FinishSequence();
    if (!m_yesLikeButton) return;
    engine::Node& yes = *m_yesLikeButton->node();
    seq = engine::tween::Sequence::Create();
    seq.Append(engine::tween::PunchScale(yes, glm::vec3(0.12f), 0.6f, 4, 0.5f)).AppendInterval(0.9f);
    // Loops without end, so only FinishSequence stops it.
    seq.SetLoops(-1);
    seq.SetUpdate(engine::tween::UpdateMode::RealTime);
    seq.SetTarget(this);
}

void RatingPopup::FinishSequence()
{
    if (!seq.IsActive()) return;
    seq.Kill(true);
    seq = {};
    // The punch may be cut off mid-beat, so the button is put back to its normal size.
    if (m_yesLikeButton) m_yesLikeButton->node()->SetLocalScale(glm::vec3(1.f));
}

void RatingPopup::OnDisable()
{
    FinishSequence();
    AUIPopup::OnDisable();
}

void RatingPopup::OnDestroy()
{
    FinishSequence();
    m_yesClick.Unsubscribe();
    m_noClick.Unsubscribe();
}

} // namespace Nimbo::Scene::MainScene::UI
