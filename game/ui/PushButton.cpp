/*
 * Adds ad gating, hold-to-repeat, bounce animation and bulk styling to a selectable button.
 * Pointer clicks, submits and held repeats all meet in OnClick, which plays the sound, raises
 * onClick, reports the click and bounces. Whether input is accepted combines the caller's own flag
 * with video availability; UpdateInteractableState joins the two and passes changes to the veil
 * through OnInteractableChange. Press and click animations scale the same container but keep
 * separate sequences, and a hold runs as a coroutine that lives as long as m_isHolding.
 */
#include "game/ui/PushButton.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/services/HapticPlayer.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UISounds.h"

namespace Nimbo::UI {

using engine::tween::Ease;
using engine::tween::UpdateMode;

void PushButton::Awake()
{
    if (!graphicContainer) graphicContainer = GetComponent<engine::ui::RectTransform>();
}

// With ads disabled an ad button removes itself from view; otherwise it follows video availability
// from here until OnDestroy.
void PushButton::Start()
{
    if (!m_adButton) return;
    if (Session::isAdsEnabled()) {
        m_availability = Session::onRewardedVideoAvailabilityChange.Subscribe([this](bool) {
            UpdateIsAdAvailable();
            UpdateInteractableState(false);
        });
    } else {
        node()->SetActive(false);
    }
}

void PushButton::OnEnable()
{
    Selectable::OnEnable();
    if (m_adButton) {
        UpdateIsAdAvailable();
        UpdateInteractableState(true);
    } else {
        OnInteractableChange(interactable(), false);
    }
    if (m_repeatOnHold && m_isHolding) StartHoldLoop();
}

void PushButton::OnDisable()
{
    Selectable::OnDisable();
    if (interactable()) m_isHolding = false;
}

void PushButton::OnDestroy()
{
    m_availability.Unsubscribe();
    // The tweens write through a raw node pointer, so they must not outlive the button.
    m_pressSequence.Kill();
    m_clickSequence.Kill();
}

void PushButton::OnApplicationPause(bool paused)
{
    if (paused) m_isHolding = false;
}

void PushButton::isInteractable(bool value)
{
    m_isInteractable = value;
    UpdateInteractableState(false);
}

// The caller's wish is kept apart from the result: an ad button set interactable stays off while
// no video is available and comes back by itself when one is. Passing force repeats the
// notification even when nothing changed.
void PushButton::UpdateInteractableState(bool force)
{
    const bool wanted = m_isInteractable && (!m_adButton || m_isAdAvailable);
    if (wanted != interactable() || force) {
        interactable(wanted);
        if (!wanted) m_isHolding = false;
        OnInteractableChange(wanted, false);
    }
}

void PushButton::UpdateIsAdAvailable() { m_isAdAvailable = Session::CanWatchRewardedVideo(kAdPlacement); }

void PushButton::AdButton(bool value)
{
    m_adButton = value;
    if (value) UpdateIsAdAvailable();
    UpdateInteractableState(true);
}

// True lifts the veil once and then mutes further changes; whether the button takes input is not
// altered. False forces an update, since the veil may be out of date by then.
void PushButton::ForceBlackVeilInvisible(bool value)
{
    m_forceBlackVeilInvisible = value;
    if (value) OnInteractableChange(true, true);
    else UpdateInteractableState(true);
}

void PushButton::OnInteractableChange(bool _interactable, bool force)
{
    // While the veil is held off, onInteractableChangeAction is silenced too; only the forced call
    // gets through, and it skips the action.
    if (m_forceBlackVeilInvisible && !force) return;
    UpdateBlackVeilActive(_interactable);
    if (!force && onInteractableChangeAction) onInteractableChangeAction(_interactable);
}

void PushButton::UpdateBlackVeilActive(bool _interactable)
{
    for (engine::Node* n : m_blackVeilGOArray)
        if (n) n->SetActive(!_interactable);
    if (m_disableActiveGOArrayWhenBV)
        for (engine::Node* n : m_activeGOArray)
            if (n) n->SetActive(_interactable);
}

engine::Subscription PushButton::Subscribe(std::function<void()> _callback) { return onClick.Subscribe(std::move(_callback)); }

void PushButton::Unsubscribe(engine::Subscription& _subscription) { _subscription.Unsubscribe(); }

engine::tween::TweenHandle PushButton::ScaleContainer(const glm::vec3& target)
{
    engine::Node* n = graphicContainer ? graphicContainer->node() : node();
    return engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, target,
                             m_pressScaleDuration)
        .SetEase(Ease::OutQuad)
        .SetTarget(this);
}

void PushButton::OnPointerDownResetClickBounceScale()
{
    m_pressSequence.Kill(true);
    m_pressSequence = engine::tween::Sequence::Create();
    m_pressSequence.Append(ScaleContainer(m_pressedScale));
    m_pressSequence.SetUpdate(UpdateMode::RealTime).SetTarget(this);
}

void PushButton::OnPointerUpBounceScale(bool _isClicked)
{
    m_pressSequence.Kill(true);
    m_pressSequence = engine::tween::Sequence::Create();
    // The flag is true here if OnClick ran since the press, as a held repeat does; the release
    // then bounces before settling at 1.
    if (_isClicked) m_pressSequence.Append(ScaleContainer(m_clickBounceScale));
    m_pressSequence.Append(ScaleContainer(glm::vec3(1.f)));
    m_pressSequence.SetUpdate(UpdateMode::RealTime).SetTarget(this);
}

void PushButton::OnClickBounce()
{
    m_clickSequence.Kill(true);
    m_clickSequence = engine::tween::Sequence::Create();
    m_clickSequence.Append(ScaleContainer(m_clickBounceScale));
    m_clickSequence.Append(ScaleContainer(glm::vec3(1.f)));
    m_clickSequence.SetUpdate(UpdateMode::RealTime).SetTarget(this);
}

void PushButton::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    m_isClicked = false;
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    if (m_bounceOnClick) OnPointerDownResetClickBounceScale();
    if (m_repeatOnHold) {
        m_isHolding = true;
        m_holdTimer = 0.f;
        // Started full so the first repeat comes as soon as the delay is over, not one interval
        // later: with a delay of 0.5 and a frequency of 0.1, it fires around 0.5 rather than 0.6.
        m_holdFrequencyTimer = m_holdFrequency;
        StartHoldLoop();
    }
}

void PushButton::OnPointerUp(engine::ui::PointerEventData& eventData)
{
    Selectable::OnPointerUp(eventData);
    // A release always ends the hold, even on a button that went out of play.
    if (m_repeatOnHold) m_isHolding = false;
    if (!IsInteractable()) return;
    if (m_bounceOnClick) OnPointerUpBounceScale(m_isClicked);
    m_isClicked = false;
}

void PushButton::OnPointerClick(engine::ui::PointerEventData&)
{
    if (IsInteractable()) OnClick();
}

void PushButton::OnSubmit(engine::ui::BaseEventData&)
{
    if (IsInteractable()) OnClick();
}

void PushButton::OnClick()
{
    m_isClicked = true;
    UISounds::PlayClickSound();
    onClick.Invoke();
    ReportClick();
    if (m_bounceOnClick) OnClickBounce();
}

void PushButton::ReportClick()
{
    // The node's name is what analytics receives, so renaming a button's node changes its reported
    // name.
    AnalyticsManager::SendEvent("button_clicked", {{"button_name", node()->name()}}, false);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::Selection, false);
}

// One loop at most: a new press while the old loop still waits for its frame reuses it. An
// inactive button starts nothing; OnEnable tries again if the hold is still on.
void PushButton::StartHoldLoop()
{
    if (IsRunning(m_holdRoutine) || !node()->activeInHierarchy()) return;
    m_holdRoutine = StartCoroutine(HoldCR());
}

engine::Routine PushButton::HoldCR()
{
    // Repeats clicks while the press lasts; ends with the release, or once
    // the button (or a canvas group above it) stops taking input.
    while (m_isHolding) {
        // The wait comes first, so the press itself makes no click, and the flag is tested again
        // after it because the release may have come meanwhile.
        co_await engine::NextFrame();
        if (!IsInteractable()) m_isHolding = false;
        if (!m_isHolding) break;
        m_holdTimer += engine::Time::deltaTime();
        if (m_holdTimer >= m_holdDelay) {
            m_holdFrequencyTimer += engine::Time::deltaTime();
            if (m_holdFrequencyTimer > m_holdFrequency) {
                // The interval is a minimum, as the excess is dropped: at 0.04 s a frame and a
                // frequency of 0.1, clicks come every third frame, 0.12 s apart.
                m_holdFrequencyTimer = 0.f;
                OnClick();
            }
        }
    }
}

// The title and icon getters read only the first element and fall back to a default when it is
// missing; the setters write to every element.
std::string PushButton::TitleText() const { return m_titleTmps.empty() || !m_titleTmps.front() ? "" : m_titleTmps.front()->text(); }

void PushButton::TitleText(const std::string& value)
{
    for (engine::ui::Text* t : m_titleTmps)
        if (t) t->text(value);
}

glm::vec4 PushButton::TitleTextColor() const
{
    return m_titleTmps.empty() || !m_titleTmps.front() ? glm::vec4(1.f) : m_titleTmps.front()->color();
}

void PushButton::TitleTextColor(const glm::vec4& value)
{
    for (engine::ui::Text* t : m_titleTmps)
        if (t) t->color(value);
}

namespace {
// A null sprite hides the images and leaves their old sprite in place; a real one shows them
// again.
void SetSprites(const std::vector<engine::ui::Image*>& images, const engine::ui::Sprite* sprite)
{
    for (engine::ui::Image* i : images) {
        if (!i) continue;
        i->node()->SetActive(sprite != nullptr);
        if (sprite) i->sprite(sprite);
    }
}
void SetColors(const std::vector<engine::ui::Image*>& images, const glm::vec4& c)
{
    for (engine::ui::Image* i : images)
        if (i) i->color(c);
}
} // namespace

const engine::ui::Sprite* PushButton::TitleIcon() const
{
    return m_titleIcons.empty() || !m_titleIcons.front() ? nullptr : m_titleIcons.front()->sprite();
}

void PushButton::TitleIcon(const engine::ui::Sprite* value) { SetSprites(m_titleIcons, value); }

glm::vec4 PushButton::TitleIconColor() const
{
    return m_titleIcons.empty() || !m_titleIcons.front() ? glm::vec4(1.f) : m_titleIcons.front()->color();
}

void PushButton::TitleIconColor(const glm::vec4& value) { SetColors(m_titleIcons, value); }

const engine::ui::Sprite* PushButton::TitleIconOutline() const
{
    return m_titleIconOutlines.empty() || !m_titleIconOutlines.front() ? nullptr : m_titleIconOutlines.front()->sprite();
}

void PushButton::TitleIconOutline(const engine::ui::Sprite* value) { SetSprites(m_titleIconOutlines, value); }

glm::vec4 PushButton::TitleIconOutlineColor() const
{
    return m_titleIconOutlines.empty() || !m_titleIconOutlines.front() ? glm::vec4(1.f) : m_titleIconOutlines.front()->color();
}

void PushButton::TitleIconOutlineColor(const glm::vec4& value) { SetColors(m_titleIconOutlines, value); }

void PushButton::SetHitbox()
{
    engine::Node* hit = nullptr;
    // There is no break, so the last direct child with an Image is taken. A hitbox from an earlier
    // call was made last sibling, so it is reused rather than doubled.
    for (engine::Node* c : node()->children())
        if (c->GetComponent<engine::ui::Image>()) hit = c;
    if (!hit) {
        hit = engine::Node::Create("Hitbox", node());
        hit->AddComponent<engine::ui::Image>();
    }
    hit->SetName("Hitbox");
    hit->SetAsLastSibling();
    hit->SetLocalScale(glm::vec3(1.f));
    engine::ui::Rt(hit)->Stretch();
    auto* img = hit->GetComponent<engine::ui::Image>();
    img->raycastTarget = true;
    img->color({0.f, 0.f, 0.f, 0.f});
}

} // namespace Nimbo::UI
