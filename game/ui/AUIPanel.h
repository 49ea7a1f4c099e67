/*
 * Splits a panel's life into virtual steps that a page can override one by one, while ShowPanel
 * and HidePanel, which start and cancel the routines, stay fixed.
 */
#pragma once
// AUIPanel: a full-screen page. Its show and hide sequences animate its
// container parts and block clicks until they end; the manager opens and
// closes panels by activating their nodes.

#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Nimbo {
class GameAssets;
class GameDatas;
struct ApplicationSettings;
struct GameSettings;
}

namespace Nimbo::UI {

class AUIManager;
class MoveAndFadeRect;

class AUIPanel : public engine::Component {
public:
    // Good for one close: OnHideFinished clears it before running it, so it must be set again for
    // the next.
    std::function<void()> OnCloseAnimationFinishedAction;
    // The sequence waits for this time and not for the parts, so it should cover the longest of
    // their animations.
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    std::vector<MoveAndFadeRect*> m_containerMoveArray;
    // While this node is active, CanClick() is false. Without one the panel counts as clickable at
    // all times.
    engine::Node* m_blockClickGO = nullptr;

    void Awake() override;
    // On a polymorphic object typeid gives the most derived class, so a page needs no override to
    // be known by its own type.
    virtual std::type_index GetType() const { return typeid(*this); }
    virtual bool OnBackAction() { return true; }
    virtual void ResetToHiddenValue();
    virtual void SetContainerVisible(bool _visible, bool _instant);
    virtual void Close(float _delay = 0.f, bool _instant = false);
    virtual engine::Routine ShowPanelCR(float _delay, bool _instant);
    virtual void OnShowFinished();
    virtual engine::Routine HidePanelCR(float _delay, bool _instant);
    virtual void OnHideFinished();

    void SetUIManager(AUIManager* _manager) { m_uiManager = _manager; }
    void ShowPanel(float _delay, bool _instant);
    void HidePanel(float _delay, bool _instant);

    AUIManager* UIManager() const { return m_uiManager; }
    bool CanClick() const;
    void CanClick(bool value);

protected:
    static GameSettings& gameConfig();
    static ApplicationSettings& appConfig();
    static GameAssets& gameAssets();
    static GameDatas& gameData();

private:
    void StopSequences();
    AUIManager* m_uiManager = nullptr;
    engine::RoutineHandle m_showRoutine;
    engine::RoutineHandle m_hideRoutine;
};

} // namespace Nimbo::UI
