/*
 * Declares the component that a skinned button drives to show its state. The public fields are the
 * setup: node lists, timings and poses, which the methods read at the moment they build a tween,
 * so a changed value counts from the next start. The private part holds one handle per effect,
 * which the Start and Stop methods and the state queries share. Each start builds a fresh sequence
 * and drops the previous one.
 */
#pragma once
// PushButtonSkin: the visual part of a skinned push button: title text or
// icon, a counter with its currency icon, colours from a preset, the veil
// styles, idle attention effects (loop bounce, sliding shine, blinking
// shine), a badge, selection and equipped marks and an unlock animation.
// The looping sequences are built once and restarted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
}

namespace engine::sdk {
class LocalizedText;
}

namespace Nimbo {
class ButtonColorPreset;
}

namespace Nimbo::UI {

class BlackVeilableComponent;
class CurrencyDisplay;
class GraphicColorChangerManager;
class NimboCanvasGroup;
class SkinnedPushButton;

// Selects which veil fields are used: the colour manager with m_blackVeilableArray, the two node
// lists, or m_blackVeilCanvas with its vector.
enum class BlackVeilType { ColorChanger, GOActivation, NimboCanvas };

class PushButtonSkin : public engine::Component {
public:
    // Called about 1.25 seconds into the unlock animation, while its effect node is still visible.
    // May be left empty.
    std::function<void()> onUnlockAnimationFinishedAction;
    // Called earlier, at about 0.7 seconds, together with the unlock particles. May be left empty.
    std::function<void()> onUnlockAnimationSetInteractableAction;
    // True runs the tweens on real time, so they keep moving while game time is slowed or stopped.
    bool m_ignoreTimeScale = true;
    GraphicColorChangerManager* m_colorChangerManager = nullptr;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    // The node that the press, click and loop bounces scale. When null, they scale the skin's own
    // node.
    engine::ui::RectTransform* graphicContainer = nullptr;

    std::vector<engine::ui::Text*> m_titleTmps;
    // The localization components of the title labels (used with a term).
    std::vector<engine::sdk::LocalizedText*> m_titleLocalizations;
    // Active when the title uses an icon, a text or both.
    std::vector<engine::Node*> m_titleParents;
    bool m_titleSizeControledBySkin = false;
    bool m_titleTmpOnlyUseMaxSize = false;
    // x is the minimum and y the maximum font size; ignored unless m_titleSizeControledBySkin is
    // set.
    glm::vec2 m_titleTmpMinMaxSize{17.f, 80.f};
    std::vector<engine::ui::Image*> m_skinTitleIcons;
    std::vector<engine::ui::Image*> m_skinTitleIconOutlines;

    std::vector<engine::ui::Text*> m_counterTmps;
    std::vector<engine::Node*> m_counterParents;
    bool m_counterSizeControledBySkin = false;
    bool m_counterTmpOnlyUseMaxSize = false;
    glm::vec2 m_counterTmpMinMaxSize{17.f, 80.f};
    // The button reads its counter icon and particle systems from the first entry only, while
    // currency assets go to all entries.
    std::vector<CurrencyDisplay*> m_currencyDisplayArray;

    BlackVeilType m_blackVeilType = BlackVeilType::ColorChanger;
    std::vector<BlackVeilableComponent*> m_blackVeilableArray;
    std::vector<engine::Node*> m_blackVeilGOArray;
    std::vector<engine::Node*> m_activeGOArray;
    // When set, the nodes in m_activeGOArray are switched opposite to the veil nodes; otherwise
    // they are left alone.
    bool m_disableActiveGOArrayWhenBV = false;
    NimboCanvasGroup* m_blackVeilCanvas = nullptr;
    // x, y, z and w are hue shift, saturation, value and grayscale, in that order.
    glm::vec4 m_blackVeilHsvg{0.f, 1.f, 1.f, 1.f};

    std::vector<engine::ui::Image*> m_outlines;

    bool isPressableSkin = false;
    engine::ui::RectTransform* m_pressableMovingPartRectTfm = nullptr;
    // x is the height when up and y the height when down, so the pair is two y positions and not a
    // point.
    glm::vec2 m_pressablePartYPosesUpDown{0.f, -12.f};
    engine::tween::Ease m_pressEase = engine::tween::Ease::OutQuad;
    float m_pressDuration = 0.35f;
    std::vector<engine::Node*> m_underColorImgs;

    engine::ui::UIParticleSystem* m_clickPS = nullptr;
    // A wish that takes effect only while the button is interactable; change it through
    // SetUseLoopParticles so the node follows.
    bool m_useLoopParticles = false;
    engine::ui::UIParticleSystem* m_loopPS = nullptr;

    engine::ui::Image* m_scrollShineImage = nullptr;
    glm::vec2 m_scrollShineStartAnchorPos{-400.f, 0.f};
    // With the default positions and duration the shine covers 800 units in 2 seconds.
    glm::vec2 m_scrollShineEndAnchorPos{400.f, 0.f};
    float m_scrollShineStartDelay = 0.5f;
    float m_scrollShinePauseDuration = 2.f;
    float m_scrollShineDuration = 2.f;
    engine::tween::Ease m_scrollShineEase = engine::tween::Ease::Linear;

    engine::ui::Image* m_blinkShineImage = nullptr;
    float m_blinkShineMinAlpha = 0.f;
    float m_blinkShineMaxAlpha = 0.025f;
    // Time for a whole blink, split evenly between rising and falling.
    float m_blinkShineDuration = 1.f;
    engine::tween::Ease m_blinkShineEase = engine::tween::Ease::Linear;

    float m_bounceLoopStartDelay = 0.5f;
    float m_bounceLoopPauseDuration = 2.f;
    float m_bounceLoopDuration = 0.4f;
    glm::vec3 m_bounceLoopPunchScale{0.1f};
    int m_bounceLoopVibrato = 10;
    float m_bounceLoopElasticity = 0.6f;

    engine::Node* m_notificationParent = nullptr;
    engine::ui::Text* m_notificationTmp = nullptr;
    std::vector<engine::Node*> m_selectorGOArray;
    std::vector<engine::Node*> m_equippedTickGOArray;
    // Also serves as the switch for the unlock animation: null means the skin has none.
    engine::Node* m_unlockFXGO = nullptr;
    engine::ui::UIParticleSystem* m_unlockPS = nullptr;
    std::vector<engine::Node*> m_adGOArray;

    SkinnedPushButton* button();

    // Bakes the button's configuration into the skin (title text or term,
    // icons, counter, label sizes, optional nodes); the layout tool runs it
    // on authored buttons, screens built in code run it once.
    void UpdateSkinInfos();
    // Shows a title on the title labels: the text of a localization term, kept
    // through language changes, or a plain text.
    void ShowTitle(const std::string& value, bool isTerm);

    void UpdateSkinBlackVeilActive(bool _interactable);
    void UpdateSkinColor(std::shared_ptr<ButtonColorPreset> preset, bool veiled);
    // SnapPressable jumps to either pose, while ReleasePressAnimation moves gradually and only to
    // the up pose.
    void SnapPressable(bool down);
    void ReleasePressAnimation();
    void PressScale(const glm::vec3& scale, float duration);
    // isClicked adds an extra step through clickScale before the return to scale 1.
    void ReleaseScale(bool isClicked, const glm::vec3& clickScale, float duration);
    void ClickBounce(const glm::vec3& clickScale, float duration);
    void StartLoopBouncing();
    void StopLoopBouncing();
    void StartScrollShine();
    void StopScrollShine();
    void StartBlinkShine();
    void StopBlinkShine();
    void StopAll();

    void Fade(float value, float time);
    void SetAllGraphicsActive(bool active);
    void ShowNotification(const std::string& text);
    void HideNotification();
    void SetSelected(bool active);
    void SetEquipped(bool active);
    void SetUseLoopParticles(bool use);
    void RefreshLoopParticles(bool interactable);
    void SetAdNodesActive(bool active);
    bool hasUnlock() const { return m_unlockFXGO != nullptr; }
    engine::Routine UnlockAnimationCR();

    void OnDestroy() override;
    // Covers the loop alone, so it is still false during the start delay. isScrollShining differs
    // in that it counts its delay too.
    bool isLoopBouncing() const { return m_bounceLoop.IsActive(); }
    bool isScrollShining() const { return m_scrollShine.IsActive() || m_scrollShineDelay.IsActive(); }
    bool isBlinkShining() const { return m_blinkShine.IsActive(); }

private:
    // The result has no update mode yet; append it to a sequence that sets one.
    engine::tween::TweenHandle Scale(const glm::vec3& target, float duration);
    engine::tween::UpdateMode mode() const;
    void ActivateLoopBouncing();
    void ActivateScrollShine();

    // Filled by button() on first use.
    SkinnedPushButton* m_button = nullptr;
    engine::tween::Sequence m_scrollShine;
    // Separate from the loop because the delay runs once, while the loop repeats without end.
    engine::tween::Sequence m_scrollShineDelay;
    engine::tween::Sequence m_blinkShine;
    engine::tween::Sequence m_bounceLoop;
    engine::tween::Sequence m_bounceLoopDelay;
    engine::tween::Sequence m_pressBounce;
    engine::tween::Sequence m_clickBounce;
    engine::tween::TweenHandle m_press;
    engine::tween::TweenHandle m_fade;
};

} // namespace Nimbo::UI
