/*
 * Shows a currency amount as text and animates its changes. UpdateDisplay either jumps to the new
 * amount with a punch or starts CountCR, which counts toward it frame by frame while text and icon
 * pulse. Updates, bursts and shakes begin with ResetAllAnimations, so these effects replace one
 * another instead of piling up. Showing and hiding the counter runs on separate tweens that the
 * reset leaves alone. The gain bubble keeps its own timer and adds up gains until it has faded
 * out.
 */
#include "game/ui/CurrencyCounter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/NumberCulture.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/uikit/UiTweens.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameConfig.h"
#include "game/ui/UiArt.h"
#include "game/ui/SkinnedPushButton.h"
#include "engine/core/FloatChars.h"

namespace Nimbo::UI {

using engine::tween::Ease;

namespace {
const UISettings& Settings()
{
    return Session::settings().ui;
}

// The number's own shortest text, which an empty format asks for; the
// float counters read it at their own precision.
std::string PlainNumber(double value)
{
    // Infinity and NaN are shown as 0.
    if (!std::isfinite(value)) value = 0.0;
    const float single = static_cast<float>(value);
    char buf[64];
    // Float amounts arrive widened to double, where 0.1f would read 0.10000000149011612; narrowing
    // first gives 0.1 again. A value too large for a float, such as 1e39, becomes infinite there
    // and is written as a double instead.
    const char* end = std::isfinite(single) ? engine::FormatShortest(buf, single) : engine::FormatShortest(buf, value);
    std::string out(static_cast<const char*>(buf), end);
    if (const size_t dot = out.find('.'); dot != std::string::npos)
        out.replace(dot, 1, engine::NumberCulture::Current().decimalSeparator);
    return out;
}

engine::tween::TweenHandle PunchScale(engine::Node* n, glm::vec3 punch, float duration, int vibrato, float elasticity, const void* target)
{
    // The node is captured as a raw pointer, so it must outlive the tween. The target tag lets the
    // owner kill the tween along with its others.
    return engine::tween::Punch([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, punch, duration, vibrato,
                                elasticity)
        .SetTarget(target);
}
} // namespace

// Gain bubble ---------------------------------------------------------------

void CurrencyCounterGain::InitPoses()
{
    // The authored position is read once, before Show moves the rect. Reading it again in
    // mid-slide would shift both poses. Index 0 is hidden and 1 is shown: with shown (0, 10) and
    // offset (0, -50), hidden is (0, -40).
    if (m_posesReady || !m_rectTfm) return;
    const glm::vec2 shown = m_rectTfm->anchoredPosition();
    m_posesArray = {shown + m_hideOffset, shown};
    m_posesReady = true;
}

void CurrencyCounterGain::UpdateGain(std::int64_t _gainValue)
{
    // HideCR switches the node off when it ends, so a new gain has to switch it on before anything
    // else.
    node()->SetActive(true);
    InitPoses();
    m_currentGain += _gainValue;
    if (IsVisible()) {
        // A visible bubble whose timer has run out is already fading. That fade is stopped, full
        // alpha restored and a new countdown started; otherwise refilling the timer is enough,
        // since the running HideCR reads it each frame.
        if (m_currentTimer <= 0.f) {
            StopCoroutine(m_hideRoutine);
            m_showHide.Kill();
            if (m_canvasGroup) m_canvasGroup->alpha = 1.f;
            m_currentTimer = m_visibleTimer;
            m_hideRoutine = StartCoroutine(HideCR());
        } else {
            m_currentTimer = m_visibleTimer;
        }
        engine::Node* bubble = m_bubbleRect ? m_bubbleRect->node() : node();
        m_scaleTween.Kill();
        // Back to normal scale first, or a punch that interrupts another would start from a
        // half-scaled bubble.
        bubble->SetLocalScale(glm::vec3(1.f));
        m_scaleTween = PunchScale(bubble, glm::vec3(m_punchScale), 0.5f, 5, 0.5f, this);
        if (m_gainTmp) m_gainTmp->text("+" + MathHelper::ConvertToEngineeringNotation(m_currentGain, 3, 3));
        return;
    }
    // A negative total brings its own minus sign, so the plus is added only above zero.
    if (m_gainTmp) m_gainTmp->text((m_currentGain > 0 ? "+" : "") + MathHelper::ConvertToEngineeringNotation(m_currentGain, 3, 3));
    m_currentTimer = m_visibleTimer;
    engine::Log::Debug("SET CURRENT TIMER :" + std::to_string(m_currentTimer) + "   TIME: " + std::to_string(engine::Time::time()));
    Show();
    m_hideRoutine = StartCoroutine(HideCR());
}

void CurrencyCounterGain::Show()
{
    m_showHide.Kill();
    if (m_canvasGroup) m_canvasGroup->alpha = 0.f;
    m_showHide = engine::tween::Sequence::Create();
    if (m_rectTfm) {
        engine::ui::RectTransform* rt = m_rectTfm;
        // Relies on InitPoses having filled the poses, which UpdateGain does before it calls Show.
        rt->anchoredPosition(m_posesArray[0]);
        m_showHide.Join(engine::ui::AnchorMoveTo(*rt, m_posesArray[1], m_showDuration)
                            .SetEase(m_showEase));
    }
    if (m_canvasGroup) {
        engine::ui::CanvasGroup* g = m_canvasGroup;
        m_showHide.Join(engine::ui::FadeTo(*g, 1.f, m_showDuration).SetEase(Ease::Linear));
    }
    m_showHide.SetTarget(this);
    if (m_spikeRect) {
        engine::ui::RectTransform* rt = m_spikeRect;
        rt->anchoredPosition(m_spikeHiddenPos);
        m_spikeTween.Kill();
        m_spikeTween = engine::ui::AnchorMoveTo(*rt, m_spikeFinalPos, m_showDuration)
                           .SetEase(m_showEase)
                           .SetTarget(this);
    }
}

engine::Routine CurrencyCounterGain::HideCR()
{
    while (m_currentTimer > 0.f) {
        co_await engine::NextFrame();
        m_currentTimer -= engine::Time::deltaTime();
    }
    if (m_canvasGroup) {
        engine::ui::CanvasGroup* g = m_canvasGroup;
        m_showHide.Kill();
        m_showHide = engine::tween::Sequence::Create();
        m_showHide.Append(engine::ui::FadeTo(*g, 0.f, m_hideDuration).SetEase(Ease::Linear));
        m_showHide.SetTarget(this);
        // Watches the alpha itself, so the coroutine goes on only once the bubble can no longer be
        // seen.
        co_await engine::WaitUntil([g] { return g->alpha <= 0.f; });
    }
    m_hideRoutine = {};
    // The sum is cleared only after the fade. Gains of 5 and then 3 during one appearance read +8,
    // even if the second arrives in mid-fade.
    m_currentGain = 0;
    node()->SetActive(false);
}

// Counter -------------------------------------------------------------------

void CurrencyCounter::Awake()
{
    if (!m_rectTfm) m_rectTfm = GetComponent<engine::ui::RectTransform>();
    // Kept as the full height that the loot apparition grows to, and as the width that SetHeight
    // preserves.
    if (m_rectTfm) m_startSize = m_rectTfm->size();
}

void CurrencyCounter::OnDisable() { ResetAllAnimations(); }

void CurrencyCounter::OnDestroy()
{
    // The tweens hold this object and raw UI pointers in their callbacks, so none may run on after
    // it is destroyed.
    engine::tween::TweenManager::Get().Kill(this);
    m_heightSequence.Kill();
}

void CurrencyCounter::SetType(const std::shared_ptr<CurrencyAsset>& _currencyAsset)
{
    if (!_currencyAsset) return;
    if (m_currencyIcon) m_currencyIcon->sprite(UI::UiArt::CurrencyIcon(_currencyAsset->name()));
    if (m_currencyOutlineIcon) {
        if (m_useOutline) m_currencyOutlineIcon->sprite(UI::UiArt::CurrencyOutline(_currencyAsset->name()));
        else m_currencyOutlineIcon->SetEnabled(false);
    }
}

// Called for its side effect: it stores the authored position before a move can change it.
void CurrencyCounter::Init() { poses(); }

const std::array<glm::vec2, 2>& CurrencyCounter::poses()
{
    // Only the first call with a rect measures; later calls return the stored hidden and shown
    // positions, wherever the rect is by then.
    if (!m_posesReady && m_rectTfm) {
        const glm::vec2 shown = m_rectTfm->anchoredPosition();
        m_anchorPosesArray = {shown + m_hiddenOffset, shown};
        m_posesReady = true;
    }
    return m_anchorPosesArray;
}

void CurrencyCounter::ResetToHiddenPos()
{
    if (m_useMove && m_rectTfm) m_rectTfm->anchoredPosition(poses()[0]);
    if (m_useFade && m_canvasGroup) m_canvasGroup->alpha = 0.f;
    isVisible = false;
}

float CurrencyCounter::Height() const
{
    // Reads the same source that SetHeight writes, the layout element if there is one and the rect
    // otherwise. Keep the two choices in step, since the height tween starts from this value.
    if (m_layoutElement) return m_layoutElement->minHeight;
    return m_rectTfm ? m_rectTfm->size().y : 0.f;
}

void CurrencyCounter::SetHeight(float h)
{
    if (m_layoutElement) m_layoutElement->minHeight = h;
    else if (m_rectTfm) m_rectTfm->sizeDelta({m_startSize.x, h});
}

void CurrencyCounter::SetVisible(bool _visible, bool _instant)
{
    // Only the animated loot hide switches the node off again. The other hides leave it active,
    // merely collapsed, moved away or transparent.
    if (_visible) node()->SetActive(true);
    isVisible = _visible;
    // Runs before the animation starts, with isVisible already at its new value.
    if (onSetVisible) onSetVisible();
    engine::ui::CanvasGroup* g = m_canvasGroup;
    auto fade = [g](float to, float d) {
        return engine::ui::FadeTo(*g, to, d).SetEase(Ease::Linear);
    };
    // This mode returns early, so the move and fade options have no effect with it.
    if (m_useLootApparition) {
        m_heightSequence.Kill();
        const float full = m_startSize.y;
        auto height = [this](float to, float d) {
            return engine::tween::Animate(Height(), to, d, [this](float h) { SetHeight(h); }).SetEase(m_moveEase);
        };
        if (_visible && _instant) {
            if (g) g->alpha = 1.f;
            SetHeight(full);
        } else if (!_visible && _instant) {
            if (g) g->alpha = 0.f;
            SetHeight(0.f);
        } else if (_visible) {
            // Has to precede the height helper below, which reads the current height as its
            // starting point when it is called.
            SetHeight(0.f);
            if (g) g->alpha = 0.f;
            m_heightSequence = engine::tween::Sequence::Create();
            // Opens the space first and then fades the content in, half the duration each: 1 s
            // gives 0.5 s of growth and 0.5 s of fade. Without a canvas group only the growth
            // remains.
            m_heightSequence.Append(height(full, m_animationDuration * 0.5f));
            if (g) m_heightSequence.Append(fade(1.f, m_animationDuration * 0.5f));
            m_heightSequence.SetTarget(this);
        } else {
            SetHeight(full);
            if (g) g->alpha = 1.f;
            m_heightSequence = engine::tween::Sequence::Create();
            // The reverse order of the show: the content fades out before its space closes, so it
            // is not squeezed while still visible.
            if (g) m_heightSequence.Append(fade(0.f, m_animationDuration * 0.5f));
            m_heightSequence.Append(engine::tween::Animate(full, 0.f, m_animationDuration * 0.5f, [this](float h) { SetHeight(h); })
                                        .SetEase(m_moveEase));
            m_heightSequence.AppendCallback([this] { node()->SetActive(false); });
            m_heightSequence.SetTarget(this);
        }
        return;
    }
    if (m_useMove && m_rectTfm) {
        m_moveTween.Kill();
        glm::vec2 target = poses()[_visible ? 1 : 0];
        if (!_visible && m_useDynamicWidthOffset) {
            // The distance is the rect's width at this moment, not the authored offset, and y
            // stays at the shown position.
            const float w = m_rectTfm->size().x;
            target = poses()[1] + glm::vec2(m_hiddenOffset.x > 0.f ? -w : w, 0.f);
        }
        if (_instant) {
            m_rectTfm->anchoredPosition(target);
        } else {
            engine::ui::RectTransform* rt = m_rectTfm;
            m_moveTween = engine::ui::AnchorMoveTo(*rt, target, m_animationDuration)
                              .SetEase(m_moveEase)
                              .SetTarget(this);
        }
    }
    // Independent of the move above; with both options on, the two run side by side.
    if (m_useFade && g) {
        m_fadeTween.Kill();
        if (_instant) g->alpha = _visible ? 1.f : 0.f;
        else m_fadeTween = fade(_visible ? 1.f : 0.f, m_animationDuration).SetTarget(this);
    }
}

void CurrencyCounter::Fade(bool visible)
{
    // Changes the alpha alone: isVisible, the position and the node's active state stay as they
    // are, and onSetVisible is not called.
    if (!m_canvasGroup) return;
    m_fadeTween.Kill();
    engine::ui::CanvasGroup* g = m_canvasGroup;
    m_fadeTween = engine::ui::FadeTo(*g, visible ? 1.f : 0.f, m_animationDuration)
                      .SetEase(Ease::Linear)
                      .SetTarget(this);
}

void CurrencyCounter::ApplyTextToCounterText(double value, const std::string& prefix, const std::string& suffix,
                                             bool useEngineeringNotation, const std::string& format)
{
    // An empty prefix or suffix means "use the authored one", so a caller cannot blank an authored
    // text by passing an empty string.
    const std::string& p = prefix.empty() && !m_textPrefix.empty() ? m_textPrefix : prefix;
    const std::string& s = suffix.empty() && !m_textSuffix.empty() ? m_textSuffix : suffix;
    // Engineering notation wins over the format, which is then ignored. Without it, an empty
    // format asks for the plain number.
    const std::string number = useEngineeringNotation
                                   ? MathHelper::ConvertWholeToEngineeringNotation(value, 3, 3)
                                   : format.empty() ? PlainNumber(value)
                                                    : FormatNumber(value, format);
    const std::string text = p + number + s;
    for (engine::ui::Text* t : m_counterTmps)
        if (t) t->text(text);
}

std::string CurrencyCounter::text() const
{
    // The texts are all given the same string, so the first one speaks for them.
    return m_counterTmps.empty() || !m_counterTmps.front() ? "" : m_counterTmps.front()->text();
}

void CurrencyCounter::SetCurrencyInstant(double _currency, const std::string& _prefix, const std::string& _suffix,
                                         bool _useEngineeringNotation, const std::string& _stringFormat)
{
    ResetAllAnimations();
    m_prefix = _prefix;
    m_suffix = _suffix;
    m_engineering = _useEngineeringNotation;
    m_format = _stringFormat;
    // Current and final are set together, so the next update counts from this amount. No burst,
    // gain bubble or finish callback is triggered.
    m_currentCurrency = m_currencyFinal = _currency;
    ApplyTextToCounterText(_currency, _prefix, _suffix, _useEngineeringNotation, _stringFormat);
}

void CurrencyCounter::UpdateDisplay(std::uint64_t _newCurrency)
{
    // The -1 time selects the default duration. The "0" format goes unused because engineering
    // notation is on. Amounts above 2^53 lose their lowest digits in the double.
    UpdateDisplay(static_cast<double>(_newCurrency), "", "", -1.f, true, "0");
}

void CurrencyCounter::UpdateDisplay(float _newCurrency, const std::string& _prefix, const std::string& _suffix, float _time,
                                    const std::string& _stringFormat)
{
    UpdateDisplay(static_cast<double>(_newCurrency), _prefix, _suffix, _time, false, _stringFormat);
}

void CurrencyCounter::UpdateDisplay(double _newCurrency, const std::string& _prefix, const std::string& _suffix, float _time,
                                    bool _useEngineeringNotation, const std::string& _stringFormat)
{
    ResetAllAnimations();
    if (m_gainDisplay && useGainDisplay && m_currencyInc > 0.0)
        m_gainDisplay->UpdateGain(static_cast<std::int64_t>(std::trunc(_newCurrency - m_currencyFinal)));
    m_prefix = _prefix;
    m_suffix = _suffix;
    m_engineering = _useEngineeringNotation;
    m_format = _stringFormat;
    m_currencyFinal = _newCurrency;
    // Starts from the number on screen, not from the previous target. If a count from 0 to 100 is
    // interrupted at 40 by a new target of 150, it goes on from 40 with an increment of 110.
    m_currencyStart = m_currentCurrency;
    m_currencyInc = m_currencyFinal - m_currencyStart;
    // Exactly -1 means no time was given: the counter's own duration applies if positive, else the
    // shared setting.
    m_timer = _time == -1.f ? (m_updateDuration > 0.f ? m_updateDuration : Settings().defaultCounterGainTimer) : _time;
    // The limit itself still bursts: with a maximum of 10, a change of 10 jumps at once and a
    // change of 11 is counted. Decreases are measured by their size.
    if (!forceBurstUpdate && std::abs(m_currencyInc) > m_maxAmountToBurstUpdate) {
        m_t = 0.f;
        if (m_currencyInc > 0.0) {
            StartLoopTweenAndPS(true);
        } else {
            StartLoopTweenAndPS(false);
            // With no time given, a decrease takes its own shared default, even where the counter
            // has a duration of its own.
            m_timer = _time == -1.f ? Settings().defaultCounterLooseTimer : _time;
        }
        if (node()->activeInHierarchy()) m_countRoutine = StartCoroutine(CountCR());
        else ResetAllAnimations();
        return;
    }
    m_currentCurrency = m_currencyFinal;
    ApplyTextToCounterText(m_currentCurrency, m_prefix, m_suffix, m_engineering, m_format);
    BurstFx(m_currencyInc > 0.0);
}

engine::Routine CurrencyCounter::CountCR()
{
    ApplyTextToCounterText(m_currencyStart, m_prefix, m_suffix, m_engineering, m_format);
    for (;;) {
        co_await engine::NextFrame();
        m_t += engine::Time::deltaTime();
        // Leaving before the division means a timer of 0 ends the count on its first frame and
        // never divides by zero.
        if (m_t >= m_timer) break;
        // From 100 with an increment of 50 over 2 s, the value at 0.5 s is 112.5.
        m_currentCurrency = m_currencyStart + static_cast<double>(m_t / m_timer) * m_currencyInc;
        ApplyTextToCounterText(m_currentCurrency, m_prefix, m_suffix, m_engineering, m_format);
    }
    m_t = 99.f;
    // The exact target is set here because the last counted step falls short of it.
    m_currentCurrency = m_currencyFinal;
    ApplyTextToCounterText(m_currentCurrency, m_prefix, m_suffix, m_engineering, m_format);
    // Cleared before the reset, which would otherwise stop this very coroutine while the burst and
    // the callback are still to come.
    m_countRoutine = {};
    ResetAllAnimations();
    if (m_useEndLoopBurst) BurstFx(true);
    // Reached only by a count that runs to its end; bursts, instant sets and interrupted counts do
    // not call it.
    if (onUpdateFinished) onUpdateFinished();
}

// Covers the count and its effects only. The move, fade and height tweens are left running, so a
// new amount does not disturb a counter that is sliding in.
void CurrencyCounter::ResetAllAnimations()
{
    if (m_countRoutine) {
        StopCoroutine(m_countRoutine);
        m_countRoutine = {};
    }
    m_t = 99.f;
    if (m_loopPS) m_loopPS->Stop(false);
    for (auto* t : {&m_textPulse, &m_iconPulse, &m_shakeTween, &m_shakeColorTween, &m_textBurst, &m_iconBurst}) t->Kill();
    // Killed tweens can stop halfway, so scale and colour are put back by hand.
    if (m_iconRect) m_iconRect->node()->SetLocalScale(glm::vec3(1.f));
    if (!m_counterTmps.empty() && m_counterTmps.front()) {
        m_counterTmps.front()->node()->SetLocalScale(glm::vec3(1.f));
        m_counterTmps.front()->color(m_initColor);
    }
}

void CurrencyCounter::BurstFx(bool withPS)
{
    ResetAllAnimations();
    if (m_iconRect) m_iconBurst = PunchScale(m_iconRect->node(), m_burstPunchScale, m_burstDuration, 10, 1.f, this);
    if (!m_counterTmps.empty() && m_counterTmps.front())
        m_textBurst = PunchScale(m_counterTmps.front()->node(), m_burstPunchScale, m_burstDuration, 10, 1.f, this);
    if (m_burstPS) {
        m_burstPS->Stop(true);
        // Old particles are stopped either way; new ones play only on request, which UpdateDisplay
        // makes for increases.
        if (withPS) m_burstPS->Play();
    }
}

void CurrencyCounter::StartLoopTweenAndPS(bool withPS)
{
    if (m_loopPS) {
        m_loopPS->Stop(false);
        if (withPS) {
            m_loopPS->loop = true;
            m_loopPS->Play();
        }
    }
    m_textPulse.Kill();
    m_iconPulse.Kill();
    auto pulse = [this](engine::Node* n) {
        return engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, m_loopTweenScale, m_loopDuration)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetTarget(this);
    };
    if (!m_counterTmps.empty() && m_counterTmps.front()) m_textPulse = pulse(m_counterTmps.front()->node());
    if (m_iconRect) m_iconPulse = pulse(m_iconRect->node());
}

void CurrencyCounter::ShakeFx()
{
    ResetAllAnimations();
    if (m_shakeParent) {
        engine::ui::RectTransform* rt = m_shakeParent;
        const float baseX = rt->anchoredPosition().x;
        m_shakeTween = engine::tween::Animate(0.f, 1.f, m_shakeDuration, [this, rt, baseX](float f) {
                           const float k = m_shakeCurveX.Evaluate(f);
                           // The offset is added to the x captured at the start, so steps do not
                           // add up: base 20, force 10 and a curve value of 0.5 give 25. The y is
                           // read afresh, which keeps vertical movement from elsewhere.
                           rt->anchoredPosition({baseX + m_shakeForceX * k, rt->anchoredPosition().y});
                       })
                           .SetEase(Ease::Linear)
                           .SetTarget(this);
    }
    if (!m_counterTmps.empty() && m_counterTmps.front()) {
        engine::ui::Text* t = m_counterTmps.front();
        // The colour jumps to the shake colour and eases back to m_initColor over the length of
        // the shake.
        t->color(m_shakeTextColor);
        m_shakeColorTween = engine::tween::To([t] { return t->color(); }, [t](glm::vec4 c) { t->color(c); }, m_initColor, m_shakeDuration)
                                .SetTarget(this);
    }
}

glm::vec4 CurrencyCounter::TextColor() const
{
    // White stands in when there is no first text.
    return m_counterTmps.empty() || !m_counterTmps.front() ? glm::vec4(1.f) : m_counterTmps.front()->color();
}

void CurrencyCounter::TextColor(const glm::vec4& c)
{
    // Reaches all the texts, but m_initColor is not updated, so the next reset returns the first
    // text to that colour.
    for (engine::ui::Text* t : m_counterTmps)
        if (t) t->color(c);
}

} // namespace Nimbo::UI
