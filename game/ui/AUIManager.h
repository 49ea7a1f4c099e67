/*
 * Screens are looked up by C++ class, not by name or id. The templates turn T into typeid(T), pass
 * it to the type_index functions and cast the result back, so a caller gets a typed pointer
 * without holding an instance. Panels share m_currentPanel, m_rootPanel and the history in
 * m_previousPanels. Popups share m_activePopup and the queue in m_succesivePopups, with the show
 * each waiting popup was asked for in m_queuedShows. Screens are held as raw pointers, which do
 * not keep them alive, so the lists and maps are valid only while those screens exist.
 */
#pragma once
// AUIManager: the UI of one scene. It finds panels, popups and top canvases
// by their class, opens and closes them, keeps the panel history for the
// back key, lets one popup be active at a time (queueing the others) and
// shows the wait overlay. It never creates a screen: screens are authored
// nodes it only switches on and off.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/AUITopCanvas.h"

namespace engine::ui {
class Canvas;
}

namespace Nimbo::Scene {
class ASceneManager;
}

namespace Nimbo::UI {

// A programming error: a screen class that the manager does not know.
class UIManagerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class AUIManager : public engine::Component {
public:
    // A stack kept in a list, bottom first, that can also drop an element
    // from its middle (a panel closed by hand leaves the history).
    template <class E>
    class Stack {
    public:
        Stack() = default;
        // The range is read bottom first, so its last element is the first that Pop returns.
        template <class It> Stack(It first, It last) : list(first, last) {}
        void Push(const E& item) { list.push_back(item); }
        // The last element, or none when empty.
        std::optional<E> Pop()
        {
            if (list.empty()) return std::nullopt;
            // Copied out before pop_back, which destroys the element.
            E top = list.back();
            list.pop_back();
            return top;
        }
        std::optional<E> Peek() const { return list.empty() ? std::nullopt : std::optional<E>(list.back()); }
        void Remove(const E& item)
        {
            // Searches from the bottom and drops one match only: [A, B, A] without A becomes [B,
            // A]. The return must follow the erase, which makes the iterator unusable. An absent
            // item changes nothing.
            for (auto it = list.begin(); it != list.end(); ++it)
                if (*it == item) {
                    list.erase(it);
                    return;
                }
        }
        void Clear() { list.clear(); }
        int Count() const { return static_cast<int>(list.size()); }
        // Index 0 is the oldest element. A negative index becomes a huge size_t, so at() throws
        // std::out_of_range for it just as for one past the end. The reference holds only until
        // the stack changes.
        const E& operator[](int index) const { return list.at(static_cast<size_t>(index)); }
        auto begin() const { return list.begin(); }
        auto end() const { return list.end(); }
        std::vector<E> list;
    };

    std::vector<AUIPanel*> m_panels;
    std::vector<AUIPopup*> m_popups;
    std::vector<AUITopCanvas*> m_topCanvases;
    // ProcessingPopup derives from Component and not from AUIPopup, so it can be neither in
    // m_popups nor in the queue.
    ProcessingPopup* m_processingPopup = nullptr;

    void Awake() override;
    void Start() override {}
    void Update() override;
    void OnDestroy() override;
    virtual void OnLeaveRootPanel() {}
    // An override replaces the step back completely, so it has to call ReOpenPreviousPanel itself
    // if the previous panel should still return.
    virtual void OnBackPreviousPanel() { ReOpenPreviousPanel(); }

    // Panels
    template <class T>
    T* OpenPanel(float _showDelay = 0.f, bool _showInstant = false, bool _pushHistory = true, bool _additive = false,
                 bool _closePreviousInstant = false, bool _closeAndOpenSimultaneous = true)
    {
        // The type_index overload is protected, so outside code reaches it through T, which fixes
        // both the lookup key and the cast; the two cannot disagree.
        return static_cast<T*>(OpenPanel(typeid(T), _showDelay, _showInstant, _pushHistory, _additive,
                                         _closePreviousInstant, _closeAndOpenSimultaneous));
    }
    AUIPanel* OpenPanel(AUIPanel* _panel, float _showDelay = 0.f, bool _showInstant = false, bool _pushHistory = true,
                        bool _additive = false, bool _closePreviousInstant = false, bool _closeAndOpenSimultaneous = true);
    // Only switches the node on. It starts no show sequence and sets neither m_currentPanel nor
    // the history itself. The lookup result is used without a test, so it relies on FindPanel
    // returning a panel.
    template <class T> T* OpenPanelAllTime()
    {
        AUIPanel* p = FindPanel(typeid(T));
        p->node()->SetActive(true);
        return static_cast<T*>(p);
    }
    template <class T>
    T* OpenPanelWithFade(std::function<void()> _onFadeInCompleteAction, float _showDelay = 0.f,
                         bool _showInstantAfterFade = false, bool _pushHistory = true)
    {
        return static_cast<T*>(OpenPanelWithFade(typeid(T), std::move(_onFadeInCompleteAction), _showDelay,
                                                 _showInstantAfterFade, _pushHistory));
    }
    template <class T> void ClosePanel() { ClosePanel(typeid(T)); }
    template <class T> T* GetPanel() { return static_cast<T*>(FindPanel(typeid(T))); }
    void Back(bool _force = false);
    bool HasMultiplePanelsOpen() const;
    void SetCurrentPanelAsRoot();

    // Popups
    template <class T> T* OpenPopup(float _showDelay = 0.f, bool _showInstant = false)
    {
        // Finds the instance first, then takes the same overload as a caller that already holds
        // the popup, so both kinds of request follow one path.
        return static_cast<T*>(OpenPopup(FindPopup(typeid(T)), _showDelay, _showInstant));
    }
    AUIPopup* OpenPopup(AUIPopup* _popup, float _delay = 0.f, bool _instant = false);
    template <class T> void ClosePopup(float _delay = 0.f, bool _instant = false) { ClosePopup(typeid(T), _delay, _instant); }
    template <class T> T* GetPopup() { return static_cast<T*>(FindPopup(typeid(T))); }
    void CloseActivePopup(bool _forceClose = false);
    void OpenProcessingPopup(const std::string& _message);
    void CloseProcessingPopup();

    // Top canvases
    template <class T> T* ShowTopCanvas() { return static_cast<T*>(ShowTopCanvas(FindTopCanvas(typeid(T)))); }
    AUITopCanvas* ShowTopCanvas(AUITopCanvas* _topCanvas);
    // Goes through the virtual setter, so a canvas can leave in its own way: OptionsTopCanvas
    // slides to another position.
    template <class T> void HideTopCanvas() { FindTopCanvas(typeid(T))->Visible(false); }
    template <class T> T* GetTopCanvas() { return static_cast<T*>(FindTopCanvas(typeid(T))); }

    void SetSceneManager(Scene::ASceneManager* _sceneManager) { m_sceneManager = _sceneManager; }
    void AddPanel(AUIPanel* _aUIPanel);
    void RemovePanel(AUIPanel* _aUIPanel);
    void AddPopup(AUIPopup* _aUIPopup);
    void RemovePopup(AUIPopup* _aUIPopup);

    Scene::ASceneManager* sceneManager() const { return m_sceneManager; }
    AUIPanel* currentPanel() const { return m_currentPanel; }
    AUIPanel* rootPanel() const { return m_rootPanel; }
    engine::ui::Canvas* canvas() const { return m_canvas; }
    // This is the live history, not a copy, so a loop over it must not open or close panels: a
    // change to the list can invalidate its iterators.
    const Stack<std::type_index>& previousPanels() const { return m_previousPanels; }
    const std::deque<AUIPopup*>& succesivePopups() const { return m_succesivePopups; }

protected:
    AUIPopup* activePopup() const { return m_activePopup; }
    void ReOpenPreviousPanel();

    AUIPanel* FindPanel(std::type_index type);
    AUIPopup* FindPopup(std::type_index type);
    AUITopCanvas* FindTopCanvas(std::type_index type);
    AUIPanel* OpenPanel(std::type_index type, float _showDelay, bool _showInstant, bool _pushHistory, bool _additive,
                        bool _closePreviousInstant, bool _closeAndOpenSimultaneous);
    AUIPanel* OpenPanelWithFade(std::type_index type, std::function<void()> _onFadeInCompleteAction, float _showDelay,
                                bool _showInstantAfterFade, bool _pushHistory);
    void ClosePanel(std::type_index type);
    void ClosePopup(std::type_index type, float _delay, bool _instant);

private:
    void OpenNow(AUIPanel* panel, float delay, bool instant);
    void SetActivePopup(AUIPopup* _popup);
    void OnPopupClosed(AUIPopup* _popup);
    bool Owns(AUIPopup* popup) const;
    // [[noreturn]] lets a function that returns a value end on this call without a return
    // statement.
    [[noreturn]] void Fail(const char* what, std::type_index type) const;

    // The show asked of each queued popup, kept for its release.
    struct QueuedShow {
        float delay = 0.f;
        bool instant = false;
    };

    std::deque<AUIPopup*> m_succesivePopups;
    // The popup pointer is the key, so there is room for one request per popup, not for two of the
    // same one.
    std::map<AUIPopup*, QueuedShow> m_queuedShows;
    Scene::ASceneManager* m_sceneManager = nullptr;
    // One panel per class: two instances of the same class cannot both be found by their type.
    std::map<std::type_index, AUIPanel*> m_panelMap;
    // Holds classes, not pointers, so a step back has to resolve the class to a panel again.
    Stack<std::type_index> m_previousPanels;
    AUIPanel* m_currentPanel = nullptr;
    AUIPanel* m_rootPanel = nullptr;
    std::map<std::type_index, AUIPopup*> m_popupMap;
    AUIPopup* m_activePopup = nullptr;
    engine::ui::Canvas* m_canvas = nullptr;
    std::map<std::type_index, AUITopCanvas*> m_topCanvasMap;
    engine::Subscription m_openedSubscription;
    engine::Subscription m_closedSubscription;
};

} // namespace Nimbo::UI
