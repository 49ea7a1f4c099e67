/*
 * Runs the panels, popups and top canvases of a scene. Awake indexes them by type, and the Find
 * methods throw for a type that is not there. One panel is current, and the ones before it are
 * kept as types in m_previousPanels, which ReOpenPreviousPanel pops. Popups report through static
 * opened and closed events: these set and clear m_activePopup, and a close also shows the next
 * queued popup. The processing popup stands outside that queue and is the first thing Back closes.
 */
#include "game/ui/AUIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/uikit/Canvas.h"
#include "game/ui/FadeManager.h"
#include "game/ui/TypeName.h"

namespace Nimbo::UI {

void AUIManager::Awake()
{
    for (AUIPanel* p : m_panels)
        if (p && p->node()->activeInHierarchy())
            engine::Log::Error("ERROR " + p->node()->name() + " shouldn't be active in the hierarchy");
    for (AUIPopup* p : m_popups)
        if (p && p->node()->activeInHierarchy())
            engine::Log::Error("ERROR " + p->node()->name() + " shouldn't be active in the hierarchy");
    m_panelMap.clear();
    m_previousPanels.Clear();
    for (AUIPanel* p : m_panels) {
        if (!p) continue;
        // With two panels of one type, the later one in the list wins.
        m_panelMap.insert_or_assign(p->GetType(), p);
        p->SetUIManager(this);
        p->node()->SetActive(false);
    }
    m_popupMap.clear();
    for (AUIPopup* p : m_popups) {
        if (!p) continue;
        m_popupMap.insert_or_assign(std::type_index(typeid(*p)), p);
        p->SetUIManager(this);
        p->node()->SetActive(false);
    }
    m_openedSubscription = AUIPopup::onPopupOpened.Subscribe([this](AUIPopup* p) { SetActivePopup(p); });
    m_closedSubscription = AUIPopup::onPopupClosed.Subscribe([this](AUIPopup* p) { OnPopupClosed(p); });
    m_topCanvasMap.clear();
    for (AUITopCanvas* t : m_topCanvases) {
        if (!t) continue;
        m_topCanvasMap.insert_or_assign(t->GetType(), t);
        t->SetUIManager(this);
    }
    m_canvas = GetComponent<engine::ui::Canvas>();
}

void AUIManager::OnDestroy()
{
    // The events are static and the handlers hold this, so they must not outlive the manager.
    m_openedSubscription.Unsubscribe();
    m_closedSubscription.Unsubscribe();
}

void AUIManager::Update()
{
    if (engine::input::Input::backKeyDown()) Back(false);
}

void AUIManager::Fail(const char* what, std::type_index type) const
{
    throw UIManagerError(TypeName(typeid(*this)) + " - Do not have " + what + " [" + TypeName(type) + "].");
}

AUIPanel* AUIManager::FindPanel(std::type_index type)
{
    auto it = m_panelMap.find(type);
    if (it == m_panelMap.end()) Fail("panel", type);
    return it->second;
}

AUIPopup* AUIManager::FindPopup(std::type_index type)
{
    auto it = m_popupMap.find(type);
    if (it == m_popupMap.end()) Fail("popup", type);
    return it->second;
}

AUITopCanvas* AUIManager::FindTopCanvas(std::type_index type)
{
    auto it = m_topCanvasMap.find(type);
    if (it == m_topCanvasMap.end()) Fail("topCanvas", type);
    return it->second;
}

AUIPanel* AUIManager::OpenPanel(AUIPanel* _panel, float _showDelay, bool _showInstant, bool _pushHistory, bool _additive,
                                bool _closePreviousInstant, bool _closeAndOpenSimultaneous)
{
    ENGINE_ASSERT(_panel != nullptr, "OpenPanel needs a panel");
    // Opens whichever panel is registered for the type, which need not be this instance.
    return OpenPanel(_panel->GetType(), _showDelay, _showInstant, _pushHistory, _additive, _closePreviousInstant,
                     _closeAndOpenSimultaneous);
}

void AUIManager::OpenNow(AUIPanel* panel, float delay, bool instant)
{
    panel->node()->SetActive(true);
    panel->ShowPanel(delay, instant);
    m_currentPanel = panel;
}

// The first panel becomes the root and leaves no history. With A open and B asked for with only
// _pushHistory set, A starts closing, its type is pushed and B waits for the end of A's animation;
// until then A stays m_currentPanel. The additive, instant and simultaneous cases open B at once.
AUIPanel* AUIManager::OpenPanel(std::type_index type, float _showDelay, bool _showInstant, bool _pushHistory,
                                bool _additive, bool _closePreviousInstant, bool _closeAndOpenSimultaneous)
{
    AUIPanel* panel = FindPanel(type);
    AUIPanel* prev = m_currentPanel;
    if (!prev) {
        m_rootPanel = panel;
        OpenNow(panel, _showDelay, _showInstant);
        return panel;
    }
    if (!_additive && _pushHistory) prev->Close(0.f, _closePreviousInstant);
    if (_pushHistory) m_previousPanels.Push(prev->GetType());
    if (_additive || _closePreviousInstant || _closeAndOpenSimultaneous) {
        OpenNow(panel, _showDelay, _showInstant);
        return panel;
    }
    // A handler already waiting on this close is kept and runs first, so the panel asked for last
    // ends up current.
    std::function<void()> earlier = std::move(prev->OnCloseAnimationFinishedAction);
    prev->OnCloseAnimationFinishedAction = [this, panel, _showDelay, _showInstant, earlier] {
        if (earlier) earlier();
        OpenNow(panel, _showDelay, _showInstant);
    };
    return panel;
}

AUIPanel* AUIManager::OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction,
                                        float _showDelay, bool _showInstantAfterFade, bool _pushHistory)
{
    AUIPanel* panel = FindPanel(type);
    // Registered before the fade starts, so that a fade ending at once is still heard. The swap
    // happens behind the finished fade, hence no delay and an instant close; _showDelay holds back
    // the fade instead.
    FadeManager::AddOnFadeInFinished([this, type, action = std::move(_onFadeInCompleteAction), _showInstantAfterFade,
                                      _pushHistory] {
        OpenPanel(type, 0.f, _showInstantAfterFade, _pushHistory, false, true, true);
        if (action) action();
        FadeManager::FadeOut(0.f, nullptr, true);
    });
    FadeManager::FadeIn(_showDelay, nullptr, true);
    return panel;
}

void AUIManager::ClosePanel(std::type_index type)
{
    AUIPanel* panel = FindPanel(type);
    if (m_previousPanels.Count() == 0 && panel == m_currentPanel) {
        engine::Log::Warning(TypeName(typeid(*this)) + " - You attempting to close manually the root panel");
        return;
    }
    if (panel->node()->activeSelf()) panel->Close(0.f, false);
    m_previousPanels.Remove(type);
}

void AUIManager::ReOpenPreviousPanel()
{
    // With no history, ClosePanel refuses the root and nothing changes. With A in the history and
    // B current, B closes and A is popped and becomes current. A is shown again only if it was
    // inactive, as an additive open leaves it active.
    if (!m_currentPanel) return;
    ClosePanel(m_currentPanel->GetType());
    const std::optional<std::type_index> previous = m_previousPanels.Pop();
    if (!previous) return;
    AUIPanel* panel = FindPanel(*previous);
    if (!panel->node()->activeSelf()) {
        panel->node()->SetActive(true);
        panel->ShowPanel(0.f, false);
    }
    m_currentPanel = panel;
}

void AUIManager::SetCurrentPanelAsRoot()
{
    // With no history left, the next Back from this panel counts as leaving the root.
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

void AUIManager::Back(bool _force)
{
    if (m_processingPopup && m_processingPopup->node()->activeSelf()) {
        CloseProcessingPopup();
        return;
    }
    // A popup that is not closable still uses up the key press, so the panel behind it does not
    // react.
    if (m_activePopup) {
        CloseActivePopup(false);
        return;
    }
    if (!m_currentPanel) return;
    // OnBackAction runs even when forced; _force only overrides its refusal.
    if (m_currentPanel->OnBackAction() || _force) {
        if (m_previousPanels.Count() == 0) OnLeaveRootPanel();
        else OnBackPreviousPanel();
    }
}

bool AUIManager::HasMultiplePanelsOpen() const
{
    int open = 0;
    for (AUIPanel* p : m_panels)
        if (p && p->node()->activeSelf()) ++open;
    return open > 1;
}

bool AUIManager::Owns(AUIPopup* popup) const
{
    return std::find(m_popups.begin(), m_popups.end(), popup) != m_popups.end();
}

AUIPopup* AUIManager::OpenPopup(AUIPopup* _popup, float _delay, bool _instant)
{
    ENGINE_ASSERT(_popup != nullptr, "OpenPopup needs a popup");
    // Called only for its throw when the type is not registered.
    FindPopup(typeid(*_popup));
    if (m_activePopup && m_activePopup != _popup) {
        // The first request made behind another popup is queued with its delay and instant flag. A
        // second request for the same popup falls through and shows it now, while its queue entry
        // stays until OnPopupClosed takes it out.
        if (std::find(m_succesivePopups.begin(), m_succesivePopups.end(), _popup) == m_succesivePopups.end()) {
            m_succesivePopups.push_back(_popup);
            m_queuedShows[_popup] = {_delay, _instant};
            return _popup;
        }
    }
    if (!_popup->node()->activeSelf()) _popup->node()->SetActive(true);
    _popup->ShowPopup(_delay, _instant);
    return _popup;
}

void AUIManager::SetActivePopup(AUIPopup* _popup)
{
    // The opened event is shared by all managers, so popups of another one are ignored.
    if (!Owns(_popup) || _popup == m_activePopup) return;
    if (m_activePopup) m_activePopup->Close(0.f, false);
    m_activePopup = _popup;
}

void AUIManager::OnPopupClosed(AUIPopup* _popup)
{
    if (_popup == m_activePopup) m_activePopup = nullptr;
    // Torn down with the scene: nothing is shown again.
    if (!IsAlive()) return;
    if (_popup->IsAlive() && _popup->node()->activeSelf()) _popup->node()->SetActive(false);
    // Only the node comes back; ShowPanel is not run again.
    if (m_currentPanel && !m_currentPanel->node()->activeSelf()) m_currentPanel->node()->SetActive(true);
    if (!m_succesivePopups.empty()) {
        // One popup per close: the rest wait for the next closed event.
        AUIPopup* next = m_succesivePopups.front();
        m_succesivePopups.pop_front();
        const QueuedShow show = m_queuedShows[next];
        m_queuedShows.erase(next);
        // A queued popup already shown by a second request keeps its sequence.
        if (next->IsAlive() && !next->node()->activeSelf()) {
            next->node()->SetActive(true);
            next->ShowPopup(show.delay, show.instant);
        }
    }
}

void AUIManager::ClosePopup(std::type_index type, float _delay, bool _instant)
{
    AUIPopup* popup = FindPopup(type);
    popup->Close(_delay, _instant);
    // Cleared without waiting for the closed event, so a popup opened during the closing animation
    // is not queued. Compared after Close, since that may already have made another popup active.
    if (popup == m_activePopup) m_activePopup = nullptr;
}

void AUIManager::CloseActivePopup(bool _forceClose)
{
    if (!m_activePopup) return;
    // _forceClose skips this check and also makes the close instant.
    if (!_forceClose && !m_activePopup->IsClosable()) return;
    AUIPopup* popup = m_activePopup;
    popup->Close(0.f, _forceClose);
    m_activePopup = nullptr;
}

void AUIManager::OpenProcessingPopup(const std::string& _message)
{
    if (!m_processingPopup) return;
    m_processingPopup->node()->SetActive(true);
    m_processingPopup->message(_message);
}

void AUIManager::CloseProcessingPopup()
{
    if (m_processingPopup) m_processingPopup->node()->SetActive(false);
}

AUITopCanvas* AUIManager::ShowTopCanvas(AUITopCanvas* _topCanvas)
{
    ENGINE_ASSERT(_topCanvas != nullptr, "ShowTopCanvas needs a top canvas");
    AUITopCanvas* t = FindTopCanvas(_topCanvas->GetType());
    t->Visible(true);
    return t;
}

void AUIManager::AddPanel(AUIPanel* _aUIPanel)
{
    // Only the list grows here; the lookup map is filled from it in Awake.
    if (std::find(m_panels.begin(), m_panels.end(), _aUIPanel) == m_panels.end()) m_panels.push_back(_aUIPanel);
}

void AUIManager::RemovePanel(AUIPanel* _aUIPanel) { std::erase(m_panels, _aUIPanel); }

void AUIManager::AddPopup(AUIPopup* _aUIPopup)
{
    if (std::find(m_popups.begin(), m_popups.end(), _aUIPopup) == m_popups.end()) m_popups.push_back(_aUIPopup);
}

void AUIManager::RemovePopup(AUIPopup* _aUIPopup) { std::erase(m_popups, _aUIPopup); }

} // namespace Nimbo::UI
