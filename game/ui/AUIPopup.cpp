/*
 * Carries a popup from opening to closing through coroutines and the activation of its node. The
 * node switch is what counts as opened or closed: Close only starts a hide whose last step
 * switches the node off, and OnDisable then reports it. Closable and confirm popups subscribe
 * their buttons in Awake on top of the base call, and the confirm popup settles a pending decline
 * at the end of the hide.
 */
#include "game/ui/AUIPopup.h"

#include "engine/core/Node.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/ui/PushButton.h"

namespace Nimbo::UI {

GameSettings& AUIPopup::gameConfig() { return Session::config().game; }
GameAssets& AUIPopup::gameAssets() { return Session::assets(); }
GameDatas& AUIPopup::gameData() { return Session::datas(); }

void AUIPopup::Awake() { ResetToHiddenValue(); }

void AUIPopup::OnEnable() { onPopupOpened.Invoke(this); }

void AUIPopup::OnDisable()
{
    // Listeners of the static event hear of the close before this popup's own callback runs.
    onPopupClosed.Invoke(this);
    std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    // A popup torn down with its scene or the app was not closed by the
    // player: what it stood for stays pending in the save.
    if (closed && IsAlive()) closed();
}

bool AUIPopup::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

void AUIPopup::CanClick(bool value)
{
    if (m_blockClickGO) m_blockClickGO->SetActive(!value);
}

void AUIPopup::StopSequences()
{
    StopCoroutine(m_showRoutine);
    StopCoroutine(m_hideRoutine);
    m_showRoutine = {};
    m_hideRoutine = {};
}

void AUIPopup::ShowPopup(float _delay, bool _instant)
{
    StopSequences();
    m_showRoutine = StartCoroutine(ShowPopupCR(_delay, _instant));
}

void AUIPopup::Close(float _delay, bool _instant)
{
    StopSequences();
    if (!node()->activeInHierarchy()) return;
    m_hideRoutine = StartCoroutine(HidePopupCR(_delay, _instant));
}

engine::Routine AUIPopup::ShowPopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSecondsRealtime(_delay);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

void AUIPopup::OnShowFinished() { CanClick(true); }

engine::Routine AUIPopup::HidePopupCR(float _delay, bool _instant)
{
    // Clicks are blocked before the delay, so a button cannot be pressed again while the popup
    // waits to hide.
    CanClick(false);
    // The close delay alone runs in game time.
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

void AUIPopup::OnHideFinished() { node()->SetActive(false); }

void AClosablePopup::Awake()
{
    AUIPopup::Awake();
    if (m_closeButton) m_closeClick = m_closeButton->Subscribe([this] { OnCloseButtonPressed(); });
}

void AConfirmPopup::Awake()
{
    AClosablePopup::Awake();
    if (m_acceptButton) m_acceptClick = m_acceptButton->Subscribe([this] { OnAcceptButtonPressed(); });
    if (m_declineButton) m_declineClick = m_declineButton->Subscribe([this] { OnDeclineButtonPressed(); });
}

void AConfirmPopup::OnAcceptButtonPressed()
{
    // Accepting neither closes the popup nor clears onDecline. If the handler calls Close, the end
    // of the hide still runs onDecline unless it was cleared first.
    if (onConfirm) onConfirm();
}

void AConfirmPopup::OnDeclineButtonPressed()
{
    // Taken out before the call so it runs once: after a press on decline, the call made at the
    // end of the hide finds nothing left.
    std::function<void()> decline = std::move(onDecline);
    onDecline = nullptr;
    if (decline) decline();
}

void AConfirmPopup::OnHideFinished()
{
    // Must come before the base call, which switches the node off and so reaches OnDisable, where
    // both callbacks are dropped.
    OnDeclineButtonPressed();
    AClosablePopup::OnHideFinished();
}

void AConfirmPopup::OnDisable()
{
    onConfirm = nullptr;
    onDecline = nullptr;
    AClosablePopup::OnDisable();
}

void InformationPopup::title(const std::string& text)
{
    if (m_title) m_title->text(text);
}

void InformationPopup::message(const std::string& text)
{
    if (m_message) m_message->text(text);
}

void ProcessingPopup::message(const std::string& text)
{
    if (m_message) m_message->text(text);
}

} // namespace Nimbo::UI
