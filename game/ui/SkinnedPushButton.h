/*
 * Declares a button that overrides PushButton's title, icon, ad and interactable members and adds
 * counter, notification, selection and loop-effect calls. The public fields hold its configuration
 * and keep their defaults until someone writes them. The state of a count is private: its numbers,
 * prefix and format, the tween handles and the handle of its coroutine. Outside code can read the
 * current value and whether a count is running through two inline accessors.
 */
#pragma once
// SkinnedPushButton: a push button whose visuals live in a PushButtonSkin
// child, with a counter that counts to new values (real time) and can send
// its amount flying to the money bar.

#include <memory>
#include <string>

#include "engine/tween/TweenHandle.h"
#include "game/ui/PushButton.h"

namespace Nimbo {
// Forward declarations are enough here because a shared_ptr can hold an incomplete type; code that
// looks inside either object needs its full header.
class ButtonColorPreset;
class CurrencyAsset;
}

namespace Nimbo::UI {

class PushButtonSkin;

// Writing a public field directly runs no setter, so a changed preset or text has no effect until
// some method reads it.
class SkinnedPushButton : public PushButton {
public:
    // Starts null and Skin() returns it unchecked, so callers must test it.
    PushButtonSkin* m_skin = nullptr;
    std::shared_ptr<ButtonColorPreset> m_buttonColorPreset;
    bool hasNotification = false;
    bool m_useTitleText = false;
    std::string m_configTitleString; // a text, or a localization term
    // The title (configured or written) is a localization term rather than a text.
    bool m_useLocalizationTerm = false;
    bool m_useTitleIcon = false;
    const engine::ui::Sprite* m_configTitleIconSprite = nullptr;
    const engine::ui::Sprite* m_configTitleIconOutlineSprite = nullptr;
    bool m_iconIsFlatWhite = false;
    bool m_useCounterText = false;
    bool m_hasCounterIcon = true;
    // The Nimbo:: prefix is needed because the CurrencyAsset method below hides the class of the
    // same name inside this scope.
    std::shared_ptr<Nimbo::CurrencyAsset> m_counterCurrencyAsset;
    std::string m_configCounterString;
    bool m_useBounceOnUpdateValue = false;
    // This and m_hasCounterIcon are the only public flags that start true, so a button that wants
    // neither has to clear both.
    bool m_useParticleOnUpdateValue = true;
    float m_maxAmountToBurstUpdate = 3.f;
    // One value in braces fills all three components, giving (0.2, 0.2, 0.2).
    glm::vec3 m_burstPunchScale{0.2f};
    float m_burstDuration = 0.4f;
    bool m_useEndLoopBurst = false;
    glm::vec3 m_loopTweenScale{1.f, 1.2f, 1.f};
    float m_loopDuration = 0.1f;
    bool m_isLoopBouncing = false;
    bool hasScrollShine = false;
    bool hasBlinkShine = false;
    bool playPSOnClick = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // The list itself is read-only to callers, but the labels it points to can still be changed
    // through it.
    const std::vector<engine::ui::Text*>& TitleTmps() const override;
    std::string TitleText() const override;
    void TitleText(const std::string& value) override;
    glm::vec4 TitleTextColor() const override;
    void TitleTextColor(const glm::vec4& value) override;
    const engine::ui::Sprite* TitleIcon() const override;
    void TitleIcon(const engine::ui::Sprite* value) override;
    glm::vec4 TitleIconColor() const override;
    void TitleIconColor(const glm::vec4& value) override;
    const engine::ui::Sprite* TitleIconOutline() const override;
    void TitleIconOutline(const engine::ui::Sprite* value) override;
    glm::vec4 TitleIconOutlineColor() const override;
    void TitleIconOutlineColor(const glm::vec4& value) override;
    bool AdButton() const override { return m_adButton; }
    void AdButton(bool value) override;
    // Default arguments follow the static type, so a call through a PushButton reference uses the
    // base class default for force.
    void OnInteractableChange(bool _interactable, bool force = false) override;
    void UpdateBlackVeilActive(bool _interactable) override;
    // The empty body replaces the base behaviour, so a toggle does nothing on this button.
    void ToggleInteractableState() override {}
    void OnClick() override;

    std::string CounterText() const;
    void CounterText(const std::string& value);
    void CurrencyAsset(std::shared_ptr<Nimbo::CurrencyAsset> asset);
    const std::shared_ptr<ButtonColorPreset>& ColorPreset() const { return m_buttonColorPreset; }
    void ColorPreset(std::shared_ptr<ButtonColorPreset> preset);
    PushButtonSkin* Skin() const { return m_skin; }
    bool IconIsFlatWhite() const { return m_iconIsFlatWhite; }

    void SetCounterValueInstant(float _value, const std::string& _prefix = "", bool _useEngineeringNotation = true,
                                const std::string& _stringFormat = "0");
    // The third argument is a duration here but a bool in SetCounterValueInstant, and a float
    // converts to bool silently, so swapping one call for the other can compile with a different
    // meaning.
    void UpdateCounterValue(float _newCurrency, const std::string& _prefix = "", float _time = -1.f,
                            bool _useEngineeringNotation = true, const std::string& _stringFormat = "0");
    void CounterBurstFx(bool _withPS);
    void StartCounterLoopTweenAndPS(bool _withPS);
    void SpawnFlyingCurrencyToUI();
    void SpawnFlyingCurrencyToUI(float _value);
    void Fade(float _fadeValue, float _time);
    void LaunchUnlockAnimation();
    void SetUseLoopParticles(bool _use);
    void ShowNotification(const std::string& _notificationTxt);
    void HideNotification();
    void SetSelected(bool _active);
    void SetEquipped(bool _equipped);
    void SetAllGraphicsActive(bool _active);
    void UpdateSkinColor();
    void InitSkinInChildrenAndResetHitbox();
    void UpdateButton() {}

    float counterValue() const { return m_counterValue; }
    // Compares exactly with 99, which works because the idle mark is assigned rather than
    // computed; any other value, even 0, reads as counting.
    bool isCounting() const { return m_currencyUpdateT != 99.f; }

private:
    // A button with a counter and no title shows its title in the counter.
    bool UsesCounterAsTitle() const;
    std::string FormatCounter(float v) const;
    void SetCounterLabel(float v);
    void ResetCounterAnimations();
    engine::Routine CountCR();
    engine::ui::Text* FirstCounterLabel() const;
    engine::Node* CounterIcon() const;

    float m_currencyStart = 0.f, m_currencyInc = 0.f, m_currencyFinal = 0.f, m_counterValue = 0.f;
    // Starts at the idle mark, so a new button does not report a count.
    float m_currencyUpdateT = 99.f, m_currencyUpdateTimer = 0.f;
    std::string m_prefix, m_format = "0";
    bool m_engineering = true;
    engine::tween::TweenHandle m_textPulse, m_iconPulse, m_textBurst, m_iconBurst;
    engine::RoutineHandle m_countRoutine;
};

// Formats v with a numeric format string ("0", "0.0", "0.00", "N0"...):
// fixed decimals, nearest value; "N" groups thousands.
std::string FormatNumber(double v, const std::string& format);

} // namespace Nimbo::UI
