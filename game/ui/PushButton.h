#pragma once
// PushButton: every tappable control of the game. On top of the toolkit's
// selectable it adds a press / release / click scale animation, one click
// callback with its sound, haptic and "button_clicked" event, a veiled look
// while not interactable, and an ad-button mode that is interactable only
// while a rewarded video can be watched. Every animation runs in real time.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/uikit/Selectable.h"
#include "game/tasks/TaskableAction.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
struct Sprite;
}

namespace Nimbo::UI {

class PushButton : public engine::ui::Selectable,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::ISubmitHandler,
                   public Tasking::ITaskableAction {
public:
    // The placement every ad button asks about.
    static constexpr const char* kAdPlacement = "RV_WinPanel_GaugeMultiplyReward";

    std::function<void(bool)> onInteractableChangeAction;
    engine::ui::RectTransform* graphicContainer = nullptr;
    std::vector<engine::ui::Text*> m_titleTmps;
    std::vector<engine::ui::Image*> m_titleIcons;
    std::vector<engine::ui::Image*> m_titleIconOutlines;
    std::vector<engine::Node*> m_blackVeilGOArray;
    std::vector<engine::Node*> m_activeGOArray;
    bool m_disableActiveGOArrayWhenBV = false;
    bool m_adButton = false;
    bool m_repeatOnHold = false;
    bool m_bounceOnClick = true;
    float m_pressScaleDuration = 0.07f;
    glm::vec3 m_pressedScale{0.85f};
    glm::vec3 m_clickBounceScale{1.1f};
    float m_holdDelay = 0.4f;
    float m_holdFrequency = 0.1f;
    bool m_isInteractable = true;

    // Lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnSubmit(engine::ui::BaseEventData& eventData) override;
    [[nodiscard]] engine::Subscription Subscribe(std::function<void()> _callback) override;
    void Unsubscribe(engine::Subscription& _subscription) override;

    // Title properties
    virtual const std::vector<engine::ui::Text*>& TitleTmps() const { return m_titleTmps; }
    virtual std::string TitleText() const;
    virtual void TitleText(const std::string& value);
    virtual glm::vec4 TitleTextColor() const;
    virtual void TitleTextColor(const glm::vec4& value);
    virtual const engine::ui::Sprite* TitleIcon() const;
    virtual void TitleIcon(const engine::ui::Sprite* value);
    virtual glm::vec4 TitleIconColor() const;
    virtual void TitleIconColor(const glm::vec4& value);
    virtual const engine::ui::Sprite* TitleIconOutline() const;
    virtual void TitleIconOutline(const engine::ui::Sprite* value);
    virtual glm::vec4 TitleIconOutlineColor() const;
    virtual void TitleIconOutlineColor(const glm::vec4& value);
    virtual bool AdButton() const { return m_adButton; }
    virtual void AdButton(bool value);

    virtual void OnInteractableChange(bool _interactable, bool force = false);
    virtual void UpdateBlackVeilActive(bool _interactable);
    virtual void ToggleInteractableState() {}
    virtual void OnClick();

    // The effective state (the selectable's flag); writing stores the wish.
    bool isInteractable() const { return interactable(); }
    void isInteractable(bool value);
    bool ForceBlackVeilInvisible() const { return m_forceBlackVeilInvisible; }
    void ForceBlackVeilInvisible(bool value);
    void UpdateInteractableState(bool force = false);
    void UpdateIsAdAvailable();
    void ResetOnClick() { onClick.Clear(); }
    void InvokeOnClick() { onClick.Invoke(); }
    void OnPointerDownResetClickBounceScale();
    void OnPointerUpBounceScale(bool _isClicked);
    void OnClickBounce();
    // Makes the whole button area tappable with an invisible last child.
    void SetHitbox();

    engine::ui::RectTransform* GraphicContainer() const { return graphicContainer; }
    float PressScaleDuration() const { return m_pressScaleDuration; }
    const glm::vec3& PressedScale() const { return m_pressedScale; }
    const glm::vec3& ClickBounceScale() const { return m_clickBounceScale; }
    bool isHolding() const { return m_isHolding; }
    bool isAdAvailable() const { return m_isAdAvailable; }

protected:
    engine::Event<> onClick;
    bool m_isAdAvailable = false;
    bool m_isHolding = false;
    bool m_isClicked = false;
    float m_holdTimer = 0.f;
    float m_holdFrequencyTimer = 0.f;
    bool m_forceBlackVeilInvisible = false;
    engine::tween::Sequence m_pressSequence;
    engine::tween::Sequence m_clickSequence;

    // The "button_clicked" event and the selection haptic of a click.
    void ReportClick();
    // Scale of the graphic container to target over the press duration.
    engine::tween::TweenHandle ScaleContainer(const glm::vec3& target);
    void StartHoldLoop();

private:
    engine::Routine HoldCR();
    engine::RoutineHandle m_holdRoutine;
    engine::Subscription m_availability;
};

} // namespace Nimbo::UI
