/*
 * Routes a button's presses, titles, icons, veil and colors to a separate skin object, and runs an
 * animated currency counter on the skin's labels. With no skin the visual calls do nothing and the
 * title getters return empty, null or white. The counter moves either in one step with a burst or
 * through a frame-by-frame routine with looping pulses. Both ways, and the instant setter, begin
 * with ResetCounterAnimations, which settles an earlier count on its target. They share the value,
 * target and elapsed-time fields, so the order in which these are written matters.
 */
#include "game/ui/SkinnedPushButton.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/core/NumberCulture.h"
#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameConfig.h"
#include "game/ui/AUIManager.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/FlyingCurrency.h"
#include "game/ui/MoneyTopCanvas.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/UISounds.h"

namespace Nimbo::UI {

using engine::tween::UpdateMode;

// Reads only the decimal count out of the format. "N1" gives one decimal and a bare "N" two, both
// formatted by the culture; otherwise the characters after the dot are counted, so "0.00" gives
// two and "0" none. Counts are capped at 10, and NaN or infinity prints as zero.
std::string FormatNumber(double v, const std::string& format)
{
    if (!std::isfinite(v)) v = 0.0;
    const engine::NumberCulture& culture = engine::NumberCulture::Current();
    if (!format.empty() && (format[0] == 'N' || format[0] == 'n')) {
        const int decimals = format.size() > 1 ? std::clamp(std::atoi(format.c_str() + 1), 0, 10) : 2;
        return culture.FormatNumber(v, decimals);
    }
    const size_t dot = format.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(std::min<size_t>(format.size() - dot - 1, 10));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string out = buf;
    if (decimals > 0) {
        const size_t p = out.find('.');
        if (p != std::string::npos) out.replace(p, 1, culture.decimalSeparator);
    }
    return out;
}

namespace {
float CounterGainTimer()
{
    return Session::settings().ui.defaultCounterGainTimer;
}
float CounterLooseTimer()
{
    return Session::settings().ui.defaultCounterLooseTimer;
}
} // namespace

void SkinnedPushButton::Awake()
{
    // Set before the base Awake, so the base set-up already finds the skin's container.
    if (m_skin && m_skin->graphicContainer) graphicContainer = m_skin->graphicContainer;
    PushButton::Awake();
}

void SkinnedPushButton::OnDisable()
{
    // Read before the base OnDisable, so the test below judges the state the button had while
    // enabled.
    const bool wasInteractable = interactable();
    PushButton::OnDisable();
    if (m_skin && m_skin->IsAlive() && wasInteractable) {
        m_skin->SnapPressable(false);
        if (m_isLoopBouncing) m_skin->StopLoopBouncing();
        if (hasScrollShine) m_skin->StopScrollShine();
        if (hasBlinkShine) m_skin->StopBlinkShine();
    }
    if (m_useCounterText && m_skin && m_skin->IsAlive() && CounterIcon()) ResetCounterAnimations();
}

void SkinnedPushButton::OnDestroy()
{
    PushButton::OnDestroy();
    if (m_skin && m_skin->IsAlive()) m_skin->StopAll();
    // The tweens hold raw node pointers and this button as target, so none may outlive it.
    for (auto* t : {&m_textPulse, &m_iconPulse, &m_textBurst, &m_iconBurst}) t->Kill();
}

void SkinnedPushButton::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    // Cleared even when the press is then refused, so a click flag left from an earlier press
    // cannot carry over.
    m_isClicked = false;
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    if (m_skin) {
        if (m_skin->isPressableSkin) m_skin->SnapPressable(true);
        if (m_bounceOnClick) {
            if (m_isLoopBouncing) m_skin->StopLoopBouncing();
            m_skin->PressScale(m_pressedScale, m_pressScaleDuration);
        }
    }
    if (m_repeatOnHold) {
        m_isHolding = true;
        m_holdTimer = 0.f;
        m_holdFrequencyTimer = m_holdFrequency;
        StartHoldLoop();
    }
}

void SkinnedPushButton::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    Selectable::OnPointerUp(eventData);
    // Comes before the interactable check, so releasing a button that was disabled during the
    // press still ends the hold.
    if (m_repeatOnHold) m_isHolding = false;
    if (!IsInteractable()) return;
    if (m_skin) {
        if (m_skin->isPressableSkin) m_skin->ReleasePressAnimation();
        if (m_bounceOnClick) {
            if (m_isLoopBouncing) m_skin->StartLoopBouncing();
            // m_isClicked tells the skin whether OnClick has run since the press, so it is reset
            // only after this call.
            m_skin->ReleaseScale(m_isClicked, m_clickBounceScale, m_pressScaleDuration);
        }
    }
    m_isClicked = false;
}

void SkinnedPushButton::OnClick()
{
    m_isClicked = true;
    UISounds::PlayClickSound();
    onClick.Invoke();
    ReportClick();
    if (m_skin) {
        if (m_bounceOnClick) m_skin->ClickBounce(m_clickBounceScale, m_pressScaleDuration);
        if (playPSOnClick && m_skin->m_clickPS) m_skin->m_clickPS->Play();
    }
}

// The counter labels stand in for the title only when the title text is off and the counter is on;
// the title getters and setters then work on the counter.
bool SkinnedPushButton::UsesCounterAsTitle() const { return !m_useTitleText && m_useCounterText; }

const std::vector<engine::ui::Text*>& SkinnedPushButton::TitleTmps() const
{
    // A shared empty list, because the method returns a reference and needs something that
    // outlives the call.
    static const std::vector<engine::ui::Text*> none;
    if (!m_skin) return none;
    return UsesCounterAsTitle() ? m_skin->m_counterTmps : m_skin->m_titleTmps;
}

std::string SkinnedPushButton::TitleText() const
{
    const auto& t = TitleTmps();
    return t.empty() || !t.front() ? "" : t.front()->text();
}

void SkinnedPushButton::TitleText(const std::string& value)
{
    // A real title goes through the skin, which also gets the localization flag. A counter used as
    // title is written straight to its labels, and without a skin the loop runs over an empty
    // list.
    if (m_skin && !UsesCounterAsTitle()) {
        m_skin->ShowTitle(value, m_useLocalizationTerm);
        return;
    }
    for (engine::ui::Text* t : TitleTmps())
        if (t) t->text(value);
}

glm::vec4 SkinnedPushButton::TitleTextColor() const
{
    const auto& t = TitleTmps();
    return t.empty() || !t.front() ? glm::vec4(1.f) : t.front()->color();
}

void SkinnedPushButton::TitleTextColor(const glm::vec4& value)
{
    for (engine::ui::Text* t : TitleTmps())
        if (t) t->color(value);
}

namespace {
const std::vector<engine::ui::Image*>& NoImages()
{
    static const std::vector<engine::ui::Image*> none;
    return none;
}
const engine::ui::Sprite* FirstSprite(const std::vector<engine::ui::Image*>& v)
{
    return v.empty() || !v.front() ? nullptr : v.front()->sprite();
}
glm::vec4 FirstColor(const std::vector<engine::ui::Image*>& v)
{
    return v.empty() || !v.front() ? glm::vec4(1.f) : v.front()->color();
}
// A null sprite hides the image nodes but leaves their old sprite in place, so the matching getter
// still returns the last one assigned.
void Assign(const std::vector<engine::ui::Image*>& v, const engine::ui::Sprite* s)
{
    for (engine::ui::Image* i : v) {
        if (!i) continue;
        i->node()->SetActive(s != nullptr);
        if (s) i->sprite(s);
    }
}
void Tint(const std::vector<engine::ui::Image*>& v, const glm::vec4& c)
{
    for (engine::ui::Image* i : v)
        if (i) i->color(c);
}
} // namespace

const engine::ui::Sprite* SkinnedPushButton::TitleIcon() const { return FirstSprite(m_skin ? m_skin->m_skinTitleIcons : NoImages()); }
void SkinnedPushButton::TitleIcon(const engine::ui::Sprite* value)
{
    if (m_skin) Assign(m_skin->m_skinTitleIcons, value);
}
glm::vec4 SkinnedPushButton::TitleIconColor() const { return FirstColor(m_skin ? m_skin->m_skinTitleIcons : NoImages()); }
void SkinnedPushButton::TitleIconColor(const glm::vec4& value)
{
    if (m_skin) Tint(m_skin->m_skinTitleIcons, value);
}
const engine::ui::Sprite* SkinnedPushButton::TitleIconOutline() const
{
    return FirstSprite(m_skin ? m_skin->m_skinTitleIconOutlines : NoImages());
}
void SkinnedPushButton::TitleIconOutline(const engine::ui::Sprite* value)
{
    if (m_skin) Assign(m_skin->m_skinTitleIconOutlines, value);
}
glm::vec4 SkinnedPushButton::TitleIconOutlineColor() const
{
    return FirstColor(m_skin ? m_skin->m_skinTitleIconOutlines : NoImages());
}
void SkinnedPushButton::TitleIconOutlineColor(const glm::vec4& value)
{
    if (m_skin) Tint(m_skin->m_skinTitleIconOutlines, value);
}

void SkinnedPushButton::AdButton(bool value)
{
    m_adButton = value;
    // Availability is refreshed before the forced state update at the end, since an ad button is
    // interactable only while a video can be watched.
    if (value) UpdateIsAdAvailable();
    if (m_skin) m_skin->SetAdNodesActive(value);
    UpdateInteractableState(true);
}

void SkinnedPushButton::OnInteractableChange(bool _interactable, bool force)
{
    PushButton::OnInteractableChange(_interactable, force);
    // While the veil is forced invisible the skin keeps its current look, unless the change is
    // forced.
    if (!m_skin || (m_forceBlackVeilInvisible && !force)) return;
    if (_interactable) {
        if (m_skin->isPressableSkin) m_skin->ReleasePressAnimation();
        if (m_isLoopBouncing) m_skin->StartLoopBouncing();
        if (hasScrollShine) m_skin->StartScrollShine();
        if (hasBlinkShine) m_skin->StartBlinkShine();
    } else {
        // A pressable skin stays in its pressed pose for as long as the button is not
        // interactable; the branch above releases it again.
        if (m_skin->isPressableSkin) m_skin->SnapPressable(true);
        if (m_isLoopBouncing) m_skin->StopLoopBouncing();
        if (hasScrollShine) m_skin->StopScrollShine();
        if (hasBlinkShine) m_skin->StopBlinkShine();
        m_isHolding = false;
    }
}

void SkinnedPushButton::UpdateBlackVeilActive(bool _interactable)
{
    if (m_skin) m_skin->UpdateSkinBlackVeilActive(_interactable);
}

std::string SkinnedPushButton::CounterText() const
{
    if (!m_skin || m_skin->m_counterTmps.empty() || !m_skin->m_counterTmps.front()) return "";
    return m_skin->m_counterTmps.front()->text();
}

void SkinnedPushButton::CounterText(const std::string& value)
{
    if (!m_skin) return;
    for (engine::ui::Text* t : m_skin->m_counterTmps)
        if (t) t->text(value);
}

// The asset is kept even without a skin, because SpawnFlyingCurrencyToUI later uses its name as
// the currency key.
void SkinnedPushButton::CurrencyAsset(std::shared_ptr<Nimbo::CurrencyAsset> asset)
{
    m_counterCurrencyAsset = asset;
    if (!m_skin) return;
    for (CurrencyDisplay* d : m_skin->m_currencyDisplayArray)
        if (d) d->CurrencyAsset(asset);
}

void SkinnedPushButton::ColorPreset(std::shared_ptr<ButtonColorPreset> preset)
{
    m_buttonColorPreset = std::move(preset);
    UpdateSkinColor();
}

void SkinnedPushButton::UpdateSkinColor()
{
    if (m_skin) m_skin->UpdateSkinColor(m_buttonColorPreset, !isInteractable());
}

engine::ui::Text* SkinnedPushButton::FirstCounterLabel() const
{
    return m_skin && !m_skin->m_counterTmps.empty() ? m_skin->m_counterTmps.front() : nullptr;
}

// Null when any link from skin to icon is missing, so callers must check it or fall back to
// another node.
engine::Node* SkinnedPushButton::CounterIcon() const
{
    if (!m_skin || m_skin->m_currencyDisplayArray.empty() || !m_skin->m_currencyDisplayArray.front()) return nullptr;
    engine::ui::RectTransform* rt = m_skin->m_currencyDisplayArray.front()->iconRectTfm;
    return rt ? rt->node() : nullptr;
}

std::string SkinnedPushButton::FormatCounter(float v) const
{
    if (m_engineering)
        return m_prefix + MathHelper::ConvertWholeToEngineeringNotation(v, 3, 3);
    return m_prefix + FormatNumber(v, m_format);
}

void SkinnedPushButton::SetCounterLabel(float v) { CounterText(FormatCounter(v)); }

void SkinnedPushButton::SetCounterValueInstant(float _value, const std::string& _prefix, bool _useEngineeringNotation,
                                               const std::string& _stringFormat)
{
    // Runs before the new format is stored, so an interrupted count writes its last label in its
    // own format.
    ResetCounterAnimations();
    m_prefix = _prefix;
    m_engineering = _useEngineeringNotation;
    m_format = _stringFormat;
    m_currencyFinal = m_counterValue = _value;
    SetCounterLabel(_value);
}

void SkinnedPushButton::UpdateCounterValue(float _newCurrency, const std::string& _prefix, float _time,
                                           bool _useEngineeringNotation, const std::string& _stringFormat)
{
    ResetCounterAnimations();
    m_prefix = _prefix;
    m_engineering = _useEngineeringNotation;
    m_format = _stringFormat;
    // After the reset the current value equals the previous target, so an interrupted count
    // resumes from there. If 100 to 500 is showing 300 when 800 arrives, the new count starts at
    // 500 and has 300 to go.
    m_currencyStart = m_counterValue;
    m_currencyFinal = _newCurrency;
    m_currencyInc = m_currencyFinal - m_currencyStart;
    // A time of -1 asks for the configured duration: the gain timer here, replaced by the loose
    // timer further down when the value drops.
    m_currencyUpdateTimer = _time == -1.f ? CounterGainTimer() : _time;
    // Changes up to and including this limit, in either direction, skip the routine and show the
    // final value at once. Only an increase asks for particles.
    if (std::abs(m_currencyInc) <= m_maxAmountToBurstUpdate) {
        m_counterValue = m_currencyFinal;
        SetCounterLabel(m_counterValue);
        if (m_useBounceOnUpdateValue) CounterBurstFx(m_currencyInc > 0.f);
        return;
    }
    // Any value other than 99 marks a count in progress, which ResetCounterAnimations relies on to
    // know whether the label needs a last write.
    m_currencyUpdateT = 0.f;
    if (m_useBounceOnUpdateValue) StartCounterLoopTweenAndPS(m_currencyInc > 0.f);
    if (m_currencyInc < 0.f) m_currencyUpdateTimer = _time == -1.f ? CounterLooseTimer() : _time;
    // On an inactive node no routine is started; the reset stops the pulses just begun and writes
    // the final value to the label.
    if (node()->activeInHierarchy()) m_countRoutine = StartCoroutine(CountCR());
    else ResetCounterAnimations();
}

// Moves the value linearly over unscaled time, so it goes on while game time is stopped. Going
// from 100 to 300 in 2 seconds, it shows 150 after 0.5 seconds.
engine::Routine SkinnedPushButton::CountCR()
{
    m_counterValue = m_currencyStart;
    SetCounterLabel(m_counterValue);
    for (;;) {
        co_await engine::NextFrame();
        m_currencyUpdateT += engine::Time::unscaledDeltaTime();
        // Leaving before the division lets a duration of zero end on the first frame without
        // dividing by zero.
        if (m_currencyUpdateT >= m_currencyUpdateTimer) break;
        m_counterValue = m_currencyStart + m_currencyUpdateT / m_currencyUpdateTimer * m_currencyInc;
        SetCounterLabel(m_counterValue);
    }
    m_currencyUpdateT = 99.f;
    m_counterValue = m_currencyFinal;
    SetCounterLabel(m_counterValue);
    // Dropped before the reset, which would otherwise stop the very routine that is calling it.
    m_countRoutine = {};
    ResetCounterAnimations();
    if (m_useEndLoopBurst) CounterBurstFx(true);
}

// Brings the counter to rest from any state: routine stopped, value on target, tweens killed,
// scales back to 1. It may be called repeatedly, and the label is rewritten only if a count was in
// progress, so an idle label keeps its text.
void SkinnedPushButton::ResetCounterAnimations()
{
    if (m_countRoutine) {
        StopCoroutine(m_countRoutine);
        m_countRoutine = {};
    }
    // Must be read before the next line overwrites the marker.
    const bool wasCounting = m_currencyUpdateT != 99.f;
    m_currencyUpdateT = 99.f;
    m_counterValue = m_currencyFinal;
    if (wasCounting) SetCounterLabel(m_counterValue);
    if (m_skin && !m_skin->m_currencyDisplayArray.empty() && m_skin->m_currencyDisplayArray.front())
        if (auto* ps = m_skin->m_currencyDisplayArray.front()->loopPS) ps->Stop(false);
    // Killed before the scales are restored, as a live tween would write its own scale over them.
    for (auto* t : {&m_textPulse, &m_iconPulse, &m_textBurst, &m_iconBurst}) t->Kill();
    if (engine::Node* icon = CounterIcon()) icon->SetLocalScale(glm::vec3(1.f));
    if (engine::ui::Text* label = FirstCounterLabel()) label->node()->SetLocalScale(glm::vec3(1.f));
}

void SkinnedPushButton::CounterBurstFx(bool _withPS)
{
    // Ends pulses and earlier bursts first, so the punch starts from a scale of 1 instead of a
    // half-finished one.
    ResetCounterAnimations();
    auto punch = [this](engine::Node* n) {
        return engine::tween::Punch([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, m_burstPunchScale,
                                    m_burstDuration, 10, 1.f)
            .SetUpdate(UpdateMode::RealTime)
            .SetTarget(this);
    };
    if (engine::Node* icon = CounterIcon(); icon && icon->activeInHierarchy()) m_iconBurst = punch(icon);
    if (engine::ui::Text* label = FirstCounterLabel()) m_textBurst = punch(label->node());
    if (m_skin && !m_skin->m_currencyDisplayArray.empty() && m_skin->m_currencyDisplayArray.front())
        if (auto* ps = m_skin->m_currencyDisplayArray.front()->burstPS) {
            // Stopped even when no particles are wanted, so a burst from an earlier gain does not
            // play on during a loss.
            ps->Stop(true);
            if (_withPS && m_useParticleOnUpdateValue) ps->Play();
        }
}

// Starts pulses that swing between the current scale and m_loopTweenScale without end;
// ResetCounterAnimations is what finishes them, so each count has to end there.
void SkinnedPushButton::StartCounterLoopTweenAndPS(bool _withPS)
{
    if (m_skin && !m_skin->m_currencyDisplayArray.empty() && m_skin->m_currencyDisplayArray.front())
        if (auto* ps = m_skin->m_currencyDisplayArray.front()->loopPS) {
            ps->Stop(false);
            if (m_useParticleOnUpdateValue && _withPS) {
                ps->loop = true;
                ps->Play();
            }
        }
    m_textPulse.Kill();
    m_iconPulse.Kill();
    auto pulse = [this](engine::Node* n) {
        return engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, m_loopTweenScale,
                                 m_loopDuration)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetUpdate(UpdateMode::RealTime)
            .SetTarget(this);
    };
    if (engine::ui::Text* label = FirstCounterLabel()) m_textPulse = pulse(label->node());
    if (engine::Node* icon = CounterIcon(); icon && icon->activeInHierarchy()) m_iconPulse = pulse(icon);
}

// Sends the counter's target, not the value shown in the middle of a count.
void SkinnedPushButton::SpawnFlyingCurrencyToUI() { SpawnFlyingCurrencyToUI(m_currencyFinal); }

void SkinnedPushButton::SpawnFlyingCurrencyToUI(float _value)
{
    // Also replaces the stored prefix and format, so the counter keeps engineering notation until
    // the next value call sets them again.
    SetCounterValueInstant(_value, "", true, "0");
    auto* pool = UIToUIFlyingElementPool::Instance();
    auto* scene = Nimbo::Scene::ASceneManager::Current();
    AUIManager* ui = scene ? scene->UI() : nullptr;
    if (!pool || !ui || !m_counterCurrencyAsset) return;
    auto* money = ui->GetTopCanvas<MoneyTopCanvas>();
    engine::Node* target = money ? money->GetCurrencyIcon(m_counterCurrencyAsset->name()) : nullptr;
    engine::Node* icon = CounterIcon();
    const glm::vec3 start = icon ? icon->position() : node()->position();
    const std::string name = m_counterCurrencyAsset->name();
    // Negative values become 0 before the unsigned cast, which cannot represent them; fractions
    // are cut, so 12.7 spawns 12.
    const double clamped = std::max(0.0, static_cast<double>(_value));
    // The session is credited inside the callback, by the amount the pool passes in. The callback
    // copies the name and so does not depend on this button still existing.
    pool->SpawnCurrency(name, static_cast<std::uint64_t>(clamped), glm::vec2(start), target,
                        [name](const Currency& c) { Session::AddCurrency(name, c.amount); });
}

void SkinnedPushButton::Fade(float _fadeValue, float _time)
{
    if (m_skin) m_skin->Fade(_fadeValue, _time);
}

void SkinnedPushButton::LaunchUnlockAnimation()
{
    // The routine is started on the skin, so it is the skin's node that has to be active, and the
    // routine belongs to the skin rather than the button.
    if (m_skin && m_skin->hasUnlock() && m_skin->node()->activeInHierarchy()) m_skin->StartCoroutine(m_skin->UnlockAnimationCR());
}

void SkinnedPushButton::SetUseLoopParticles(bool _use)
{
    if (m_skin) m_skin->SetUseLoopParticles(_use);
}

void SkinnedPushButton::ShowNotification(const std::string& _notificationTxt)
{
    if (m_skin) m_skin->ShowNotification(_notificationTxt);
}

void SkinnedPushButton::HideNotification()
{
    if (m_skin) m_skin->HideNotification();
}

void SkinnedPushButton::SetSelected(bool _active)
{
    if (m_skin) m_skin->SetSelected(_active);
}

void SkinnedPushButton::SetEquipped(bool _equipped)
{
    if (m_skin) m_skin->SetEquipped(_equipped);
}

void SkinnedPushButton::SetAllGraphicsActive(bool _active)
{
    if (m_skin) m_skin->SetAllGraphicsActive(_active);
}

void SkinnedPushButton::InitSkinInChildrenAndResetHitbox()
{
    // Takes the first direct child that carries a skin; deeper nodes are not searched, and if none
    // is found the current skin stays.
    for (engine::Node* c : node()->children())
        if (auto* skin = c->GetComponent<PushButtonSkin>()) {
            m_skin = skin;
            break;
        }
    if (m_skin) {
        engine::ui::Rt(m_skin->node())->Stretch();
        graphicContainer = m_skin->graphicContainer;
    }
    // Done last, after the skin is stretched and its container adopted, so the hitbox is set up on
    // the final layout.
    SetHitbox();
}

} // namespace Nimbo::UI
