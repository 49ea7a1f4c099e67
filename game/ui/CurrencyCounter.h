/*
 * Keeps the settings, effect handles and counting state of an animated amount and of the bubble
 * that can accompany it. New amounts come in through the UpdateDisplay overloads or
 * SetCurrencyInstant, and the target is held apart from the amount on display, so other code can
 * compare finalValue with displayedValue while isCounting is true. Each component drives its timed
 * work through a routine handle and its effects through tween handles, all kept as members. Two
 * empty callback slots let an owner react to the counter without subclassing it.
 */
#pragma once
// CurrencyCounter: a number with a currency icon that counts to new values
// (game time), pulses while counting, punches when it settles and can shake
// with a red flash; shows and hides by moving, fading or growing its height.
// CurrencyCounterGain is the "+amount" bubble beside it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
// Declaring these types is enough because the header only stores pointers to them. A source file
// that calls into one has to include its full header, while the tween and routine types are held
// by value and so need the includes above.
class CanvasGroup;
class Image;
class LayoutElement;
class RectTransform;
class Text;
class UIParticleSystem;
}

namespace Nimbo {
class CurrencyAsset;
}

namespace Nimbo::UI {

// The bubble keeps its own gain and timer, separate from the counter's amount. The gain is signed
// and starts at 0.
class CurrencyCounterGain : public engine::Component {
public:
    engine::ui::RectTransform* m_rectTfm = nullptr;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    glm::vec2 m_hideOffset{0.f, -40.f};
    float m_showDuration = 0.5f;
    float m_hideDuration = 1.f;
    engine::tween::Ease m_showEase = engine::tween::Ease::OutQuad;
    engine::ui::Text* m_gainTmp = nullptr;
    engine::ui::RectTransform* m_bubbleRect = nullptr;
    engine::ui::RectTransform* m_spikeRect = nullptr;
    glm::vec2 m_spikeHiddenPos{0.f}, m_spikeFinalPos{0.f};
    float m_punchScale = 0.15f;
    float m_visibleTimer = 2.5f;

    void InitPoses();
    void UpdateGain(std::int64_t _gainValue);
    // Visibility is derived, not stored: the answer is whatever the hide routine's handle tests
    // as. Replacing or clearing that handle therefore also changes what callers see here.
    bool IsVisible() const { return static_cast<bool>(m_hideRoutine); }
    std::int64_t currentGain() const { return m_currentGain; }
    float remainingTime() const { return m_currentTimer; }

private:
    void Show();
    engine::Routine HideCR();
    std::array<glm::vec2, 2> m_posesArray{};
    bool m_posesReady = false;
    engine::RoutineHandle m_hideRoutine;
    std::int64_t m_currentGain = 0;
    float m_currentTimer = 0.f;
    engine::tween::TweenHandle m_scaleTween, m_spikeTween;
    engine::tween::Sequence m_showHide;
};

class CurrencyCounter : public engine::Component {
public:
    // Both callbacks start empty, and calling an empty std::function throws
    // std::bad_function_call, so test them before a call.
    std::function<void()> onSetVisible;
    std::function<void()> onUpdateFinished;
    engine::ui::RectTransform* m_rectTfm = nullptr;
    engine::ui::LayoutElement* m_layoutElement = nullptr;
    float m_maxAmountToBurstUpdate = 3.f;
    bool forceBurstUpdate = false;
    float m_updateDuration = -1.f;
    engine::ui::RectTransform* m_iconRect = nullptr;
    engine::ui::Image* m_currencyIcon = nullptr;
    engine::ui::Image* m_currencyOutlineIcon = nullptr;
    bool m_useOutline = true;
    std::vector<engine::ui::Text*> m_counterTmps;
    std::string m_textPrefix, m_textSuffix;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    float m_animationDuration = 0.5f;
    bool m_useLootApparition = false;
    // The move and fade switches are independent flags, not one mode, so both can be on together.
    // Each is off until set.
    bool m_useMove = false;
    bool m_useFade = false;
    glm::vec2 m_hiddenOffset{0.f};
    engine::tween::Ease m_moveEase = engine::tween::Ease::OutQuad;
    bool m_useEndLoopBurst = false;
    bool m_useDynamicWidthOffset = false;
    CurrencyCounterGain* m_gainDisplay = nullptr;
    bool useGainDisplay = false;
    engine::ui::UIParticleSystem* m_burstPS = nullptr;
    engine::ui::UIParticleSystem* m_loopPS = nullptr;
    // The single value fills all three axes, giving 0.2 each. It is written around 0, whereas
    // m_loopTweenScale is written around 1 and differs from it only in y.
    glm::vec3 m_burstPunchScale{0.2f};
    float m_burstDuration = 0.4f;
    glm::vec3 m_loopTweenScale{1.f, 1.2f, 1.f};
    float m_loopDuration = 0.1f;
    engine::ui::RectTransform* m_shakeParent = nullptr;
    float m_shakeForceX = 20.f;
    // The second number of each key swings 1, -0.6, 0.35, -0.15 and back to 0, changing sign and
    // shrinking each time, so the curve dies away and ends at the value it starts from.
    engine::tween::AnimationCurve m_shakeCurveX{{0.f, 0.f, 0.f, 40.f}, {0.1f, 1.f, 0.f, 0.f}, {0.3f, -0.6f, 0.f, 0.f},
                                                {0.5f, 0.35f, 0.f, 0.f}, {0.7f, -0.15f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}};
    float m_shakeDuration = 1.f;
    glm::vec4 m_initColor{1.f};
    glm::vec4 m_shakeTextColor{1.f, 0.f, 0.f, 1.f};
    bool isVisible = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetType(const std::shared_ptr<CurrencyAsset>& _currencyAsset);
    void Init();
    void ResetToHiddenPos();
    void SetVisible(bool _visible, bool _instant = false);
    void Fade(bool visible);

    void SetCurrencyInstant(double _currency, const std::string& _prefix = "", const std::string& _suffix = "",
                            bool _useEngineeringNotation = true, const std::string& _stringFormat = "0");
    // The amounts are kept as double, which is exact for whole numbers only up to 2^53
    // (9007199254740992); larger ones may be rounded. A lone int or double argument is ambiguous
    // between this overload and the float one, so pass a std::uint64_t or a float explicitly.
    void UpdateDisplay(std::uint64_t _newCurrency);
    void UpdateDisplay(double _newCurrency, const std::string& _prefix, const std::string& _suffix, float _time,
                       bool _useEngineeringNotation, const std::string& _stringFormat);
    // A float amount: no notation flag, plain number text by default.
    void UpdateDisplay(float _newCurrency, const std::string& _prefix = "", const std::string& _suffix = "", float _time = -1.f,
                       const std::string& _stringFormat = "");
    void ApplyTextToCounterText(double value, const std::string& prefix = "", const std::string& suffix = "",
                                bool useEngineeringNotation = true, const std::string& format = "0");
    void BurstFx(bool withPS);
    void StartLoopTweenAndPS(bool withPS);
    void ShakeFx();
    glm::vec4 TextColor() const;
    void TextColor(const glm::vec4& c);

    engine::ui::Image* currencyIcon() const { return m_currencyIcon; }
    double displayedValue() const { return m_currentCurrency; }
    double finalValue() const { return m_currencyFinal; }
    // 99 in m_t marks the idle state, and it is also the initial value, so a new counter reports
    // false. The test is exact, so code that ends a count has to store precisely 99.f.
    bool isCounting() const { return m_t != 99.f; }
    std::string text() const;

private:
    void ResetAllAnimations();
    engine::Routine CountCR();
    const std::array<glm::vec2, 2>& poses();
    void SetHeight(float h);
    float Height() const;

    std::array<glm::vec2, 2> m_anchorPosesArray{};
    bool m_posesReady = false;
    // Text and icon have separate pulse and burst handles, so stopping one leaves the other's
    // handle untouched. A new effect needs its own handle to be controlled in the same way.
    engine::tween::TweenHandle m_fadeTween, m_moveTween, m_textPulse, m_iconPulse, m_shakeTween, m_shakeColorTween, m_textBurst,
        m_iconBurst;
    engine::tween::Sequence m_heightSequence;
    double m_currencyStart = 0.0, m_currencyInc = 0.0, m_currencyFinal = 0.0, m_currentCurrency = 0.0;
    float m_t = 99.f, m_timer = 1.5f;
    std::string m_prefix, m_suffix, m_format = "0";
    bool m_engineering = true;
    glm::vec2 m_startSize{0.f};
    engine::RoutineHandle m_countRoutine;
};

} // namespace Nimbo::UI
