/*
 * Runs the show and the hide of a panel as coroutines, with at most one in progress because each
 * request first stops both. A show waits out its delay, moves the rects in, waits the show
 * duration and lets clicks through. A hide blocks clicks at once, moves the rects out, then
 * switches the node off and runs the close callback.
 */
#include "game/ui/AUIPanel.h"

#include "engine/core/Node.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/ui/MoveAndFadeRect.h"

namespace Nimbo::UI {

GameSettings& AUIPanel::gameConfig() { return Session::config().game; }
ApplicationSettings& AUIPanel::appConfig() { return Session::config().application; }
GameAssets& AUIPanel::gameAssets() { return Session::assets(); }
GameDatas& AUIPanel::gameData() { return Session::datas(); }

void AUIPanel::Awake() { ResetToHiddenValue(); }

void AUIPanel::ResetToHiddenValue() { SetContainerVisible(false, true); }

void AUIPanel::SetContainerVisible(bool _visible, bool _instant)
{
    // Null, destroyed or inactive rects are skipped, so an inactive one keeps the state it had.
    for (MoveAndFadeRect* m : m_containerMoveArray)
        if (m && m->IsAlive() && m->node()->activeSelf()) m->SetVisible(_visible, _instant);
}

bool AUIPanel::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

void AUIPanel::CanClick(bool value)
{
    if (m_blockClickGO) m_blockClickGO->SetActive(!value);
}

void AUIPanel::Close(float _delay, bool _instant) { HidePanel(_delay, _instant); }

void AUIPanel::StopSequences()
{
    StopCoroutine(m_showRoutine);
    StopCoroutine(m_hideRoutine);
    m_showRoutine = {};
    m_hideRoutine = {};
}

void AUIPanel::ShowPanel(float _delay, bool _instant)
{
    StopSequences();
    // On an inactive panel the request is dropped, though the sequence in progress has already
    // been stopped. Activate the node before asking for a show.
    if (!node()->activeInHierarchy()) return;
    m_showRoutine = StartCoroutine(ShowPanelCR(_delay, _instant));
}

void AUIPanel::HidePanel(float _delay, bool _instant)
{
    StopSequences();
    if (!node()->activeInHierarchy()) return;
    m_hideRoutine = StartCoroutine(HidePanelCR(_delay, _instant));
}

engine::Routine AUIPanel::ShowPanelCR(float _delay, bool _instant)
{
    if (_delay != 0.f) co_await engine::WaitForSecondsRealtime(_delay);
    SetContainerVisible(true, _instant);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

void AUIPanel::OnShowFinished() { CanClick(true); }

engine::Routine AUIPanel::HidePanelCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSecondsRealtime(_delay);
    SetContainerVisible(false, _instant);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

void AUIPanel::OnHideFinished()
{
    node()->SetActive(false);
    // Emptying the member before the call makes the action one-shot and lets it assign a new one
    // that is not wiped afterwards.
    std::function<void()> action = std::move(OnCloseAnimationFinishedAction);
    OnCloseAnimationFinishedAction = nullptr;
    if (action) action();
}

} // namespace Nimbo::UI
