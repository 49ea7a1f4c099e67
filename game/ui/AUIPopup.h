#pragma once
// AUIPopup: a dialog above the panels. A popup announces itself through two
// static events when its node is switched on or off; at most one is active
// per manager, the others wait in its queue. Closable popups close from a
// button; confirm popups add accept and decline (any close counts as a
// decline).

#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace Nimbo {
class GameAssets;
class GameDatas;
struct GameSettings;
}

namespace Nimbo::UI {

class AUIManager;
class PushButton;

class AUIPopup : public engine::Component {
public:
    static inline engine::Event<AUIPopup*> onPopupOpened;
    static inline engine::Event<AUIPopup*> onPopupClosed;
    // Runs once when this popup's node next becomes inactive, unless the
    // popup is being destroyed (scene unload, quit).
    std::function<void()> onClosed;
    float m_showDuration = 0.4f;
    float m_hideDuration = 0.4f;
    engine::Node* m_blockClickGO = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual std::type_index GetType() const { return typeid(*this); }
    virtual bool IsClosable() { return false; }
    virtual void ResetToHiddenValue() {}
    virtual engine::Routine ShowPopupCR(float _delay, bool _instant);
    virtual void OnShowFinished();
    virtual engine::Routine HidePopupCR(float _delay, bool _instant);
    virtual void OnHideFinished();

    void SetUIManager(AUIManager* manager) { m_uiManager = manager; }
    void ShowPopup(float _delay, bool _instant);
    void Close(float _delay = 0.f, bool _instant = false);

    AUIManager* UIManager() const { return m_uiManager; }
    bool CanClick() const;
    void CanClick(bool value);

protected:
    static GameSettings& gameConfig();
    static GameAssets& gameAssets();
    static GameDatas& gameData();
    void StopSequences();

private:
    AUIManager* m_uiManager = nullptr;
    engine::RoutineHandle m_showRoutine;
    engine::RoutineHandle m_hideRoutine;
};

class AClosablePopup : public AUIPopup {
public:
    PushButton* m_closeButton = nullptr;
    void Awake() override;
    bool IsClosable() override { return true; }
    virtual void OnCloseButtonPressed() { Close(0.f, false); }

private:
    engine::Subscription m_closeClick;
};

class AConfirmPopup : public AClosablePopup {
public:
    PushButton* m_acceptButton = nullptr;
    PushButton* m_declineButton = nullptr;
    std::function<void()> onConfirm;
    std::function<void()> onDecline;

    void Awake() override;
    void OnDisable() override;
    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();
    void OnHideFinished() override;

private:
    engine::Subscription m_acceptClick;
    engine::Subscription m_declineClick;
};

class InformationPopup : public AClosablePopup {
public:
    engine::ui::Text* m_message = nullptr;
    engine::ui::Text* m_title = nullptr;
    void title(const std::string& text);
    void message(const std::string& text);
};

// The wait overlay (not one of the manager's popups).
class ProcessingPopup : public engine::Component {
public:
    engine::ui::Text* m_message = nullptr;
    engine::Node* m_processIndicator = nullptr;
    void message(const std::string& text);
};

} // namespace Nimbo::UI
