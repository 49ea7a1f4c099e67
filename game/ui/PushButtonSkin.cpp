/*
 * Puts a button's configuration onto its skin's nodes and runs the tweens that animate them. The
 * owning button is found among the parents and supplies the flags, texts and sprites; other calls
 * come with the state to show. Each effect keeps its own handle, so a restart can kill the
 * previous run before building a new one. Loop bounce and sliding shine start in two steps: a
 * delay sequence waits, then its callback builds the endless loop. Press, click and loop bounces
 * scale the same node, so a caller that mixes them has to stop one before starting another.
 */
#include "game/ui/PushButtonSkin.h"

#include "engine/core/Node.h"
#include "engine/sdk/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "game/ui/BlackVeilable.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/GraphicColorChanger.h"
#include "game/ui/NimboImage.h"
#include "game/ui/SkinnedPushButton.h"

namespace Nimbo::UI {

using engine::tween::Sequence;
using engine::tween::UpdateMode;

// The lookup is cached once it succeeds. A failed search is not remembered, so a skin that is
// attached to a button later still finds it on the next call.
SkinnedPushButton* PushButtonSkin::button()
{
    if (!m_button) m_button = node()->GetComponentInParent<SkinnedPushButton>();
    return m_button;
}

namespace {
// x is the smallest and y the largest font size. With sizes 17 and 80, onlyMax gives a fixed size
// of 80, while otherwise auto sizing stays on with 17 and 80 as its bounds.
void ApplySizes(const std::vector<engine::ui::Text*>& labels, bool onlyMax, glm::vec2 minMax)
{
    for (engine::ui::Text* t : labels) {
        if (!t) continue;
        t->enableAutoSizing(!onlyMax);
        t->fontSizeMin(minMax.x);
        t->fontSizeMax(minMax.y);
        if (onlyMax) t->fontSize(minMax.y);
    }
}
void Show(const std::vector<engine::Node*>& nodes, bool active)
{
    for (engine::Node* n : nodes)
        if (n) n->SetActive(active);
}
} // namespace

// Without a button among the parents there is nothing to read, so the skin keeps its authored
// look.
void PushButtonSkin::UpdateSkinInfos()
{
    SkinnedPushButton* b = button();
    if (!b) return;
    RefreshLoopParticles(b->isInteractable());
    if (m_titleSizeControledBySkin) ApplySizes(m_titleTmps, m_titleTmpOnlyUseMaxSize, m_titleTmpMinMaxSize);
    if (m_counterSizeControledBySkin) ApplySizes(m_counterTmps, m_counterTmpOnlyUseMaxSize, m_counterTmpMinMaxSize);
    for (engine::ui::Text* t : m_titleTmps)
        if (t) t->node()->SetActive(b->m_useTitleText);
    // The text is written even when the labels were just hidden, so switching their nodes on later
    // shows the configured title.
    ShowTitle(b->m_configTitleString, b->m_useLocalizationTerm);
    // The title parents hold for both kinds of title and are hidden only when icon and text are
    // both off.
    Show(m_titleParents, b->m_useTitleIcon || b->m_useTitleText);
    for (engine::ui::Image* i : m_skinTitleIcons) {
        if (!i) continue;
        i->node()->SetActive(b->m_useTitleIcon);
        i->sprite(b->m_configTitleIconSprite);
    }
    for (engine::ui::Image* i : m_skinTitleIconOutlines) {
        if (!i) continue;
        // An outline needs its own sprite besides the icon flag, so an icon without one shows no
        // outline node.
        i->node()->SetActive(b->m_useTitleIcon && b->m_configTitleIconOutlineSprite);
        i->sprite(b->m_configTitleIconOutlineSprite);
    }
    Show(m_counterParents, b->m_useCounterText);
    // An empty configured string leaves the counter labels' current text alone instead of clearing
    // it.
    if (!b->m_configCounterString.empty())
        for (engine::ui::Text* t : m_counterTmps)
            if (t) t->text(b->m_configCounterString);
    // The parent of the display is switched, not the display itself, and a display without a
    // parent is skipped.
    for (CurrencyDisplay* d : m_currencyDisplayArray)
        if (d && d->node()->parent()) d->node()->parent()->SetActive(b->m_hasCounterIcon);
    if (m_scrollShineImage) m_scrollShineImage->node()->SetActive(b->hasScrollShine);
    if (m_blinkShineImage) m_blinkShineImage->node()->SetActive(b->hasBlinkShine);
    if (m_notificationParent) m_notificationParent->SetActive(b->hasNotification);
    SetAdNodesActive(b->AdButton());
}

// Works in two layers: the localization components take the term or are disabled for plain text,
// then the labels are written directly. Disabling matters when a label changes from a term to
// plain text, since the old term stays stored in its component.
void PushButtonSkin::ShowTitle(const std::string& value, bool isTerm)
{
    for (engine::sdk::LocalizedText* l : m_titleLocalizations) {
        if (!l) continue;
        l->SetEnabled(isTerm);
        if (isTerm) l->SetTerm(value);
    }
    // Writing the translation here as well covers title labels that have no entry in
    // m_titleLocalizations.
    const std::string shown = isTerm ? engine::sdk::Localization::GetTranslation(value) : value;
    for (engine::ui::Text* t : m_titleTmps)
        if (t) t->text(shown);
}

// Read when a tween is built, so changing m_ignoreTimeScale affects the next start and not the
// tweens already running.
UpdateMode PushButtonSkin::mode() const { return m_ignoreTimeScale ? UpdateMode::RealTime : UpdateMode::GameTime; }

void PushButtonSkin::OnDestroy() { StopAll(); }

// The tween lambdas hold this and raw node pointers, so they have to be stopped before the skin
// goes away. Unlike the separate Stop methods, this writes no rest scale, position or alpha of its
// own.
void PushButtonSkin::StopAll()
{
    for (Sequence* s : {&m_scrollShine, &m_scrollShineDelay, &m_blinkShine, &m_bounceLoop, &m_bounceLoopDelay, &m_pressBounce,
                        &m_clickBounce})
        s->Kill();
    m_press.Kill();
    m_fade.Kill();
}

// Only the fields of the chosen style are used. The veil is the opposite of _interactable: with
// GOActivation and false, the veil nodes are switched on and, if m_disableActiveGOArrayWhenBV is
// set, the active nodes are switched off.
void PushButtonSkin::UpdateSkinBlackVeilActive(bool _interactable)
{
    switch (m_blackVeilType) {
    case BlackVeilType::ColorChanger:
        if (m_colorChangerManager) m_colorChangerManager->UpdateColors(_interactable);
        for (BlackVeilableComponent* b : m_blackVeilableArray)
            if (b) b->SetBlackVeilMode(!_interactable);
        break;
    case BlackVeilType::GOActivation:
        for (engine::Node* n : m_blackVeilGOArray)
            if (n) n->SetActive(!_interactable);
        if (m_disableActiveGOArrayWhenBV)
            for (engine::Node* n : m_activeGOArray)
                if (n) n->SetActive(_interactable);
        break;
    case BlackVeilType::NimboCanvas:
        if (m_blackVeilCanvas) {
            if (_interactable) {
                m_blackVeilCanvas->grayscale = 0.f;
            } else {
                m_blackVeilCanvas->hueShift = m_blackVeilHsvg.x;
                m_blackVeilCanvas->saturation = m_blackVeilHsvg.y;
                m_blackVeilCanvas->value = m_blackVeilHsvg.z;
                m_blackVeilCanvas->grayscale = m_blackVeilHsvg.w;
            }
            // Has to follow the assignments in both branches, as it works from the values just
            // stored.
            m_blackVeilCanvas->UpdateAspect();
        }
        break;
    }
    RefreshLoopParticles(_interactable);
}

// UpdateColors expects the interactable state, hence the negation. The preset is replaced first so
// that the refresh already uses the new one.
void PushButtonSkin::UpdateSkinColor(std::shared_ptr<ButtonColorPreset> preset, bool veiled)
{
    if (!m_colorChangerManager) return;
    m_colorChangerManager->colorPreset = std::move(preset);
    m_colorChangerManager->UpdateColors(!veiled);
}

void PushButtonSkin::RefreshLoopParticles(bool interactable)
{
    if (m_loopPS) m_loopPS->node()->SetActive(interactable && m_useLoopParticles);
}

void PushButtonSkin::SetUseLoopParticles(bool use)
{
    m_useLoopParticles = use;
    SkinnedPushButton* b = button();
    // A skin without a button counts as interactable, so its particles depend on the flag alone.
    RefreshLoopParticles(b ? b->isInteractable() : true);
}

// Moves the part at once and changes only y. With the default poses, true puts it at -12 and false
// at 0. The release tween is killed first because it would otherwise overwrite the snapped
// position on its next update.
void PushButtonSkin::SnapPressable(bool down)
{
    m_press.Kill(true);
    if (!m_pressableMovingPartRectTfm) return;
    glm::vec2 p = m_pressableMovingPartRectTfm->anchoredPosition();
    p.y = down ? m_pressablePartYPosesUpDown.y : m_pressablePartYPosesUpDown.x;
    m_pressableMovingPartRectTfm->anchoredPosition(p);
}

// Tweens from the current height to the up pose, so a part held at -12 rises to 0 and one already
// up stays there. The setter reads x afresh on each step and leaves horizontal movement to others.
void PushButtonSkin::ReleasePressAnimation()
{
    m_press.Kill();
    engine::ui::RectTransform* rt = m_pressableMovingPartRectTfm;
    if (!rt) return;
    m_press = engine::tween::To([rt] { return rt->anchoredPosition().y; },
                                [rt](float y) { rt->anchoredPosition({rt->anchoredPosition().x, y}); },
                                m_pressablePartYPosesUpDown.x, m_pressDuration)
                  .SetEase(m_pressEase)
                  .SetUpdate(mode())
                  .SetTarget(this);
}

// Builds one scale step for a sequence. The update mode is left out on purpose of the caller,
// which sets it on the whole sequence after appending.
engine::tween::TweenHandle PushButtonSkin::Scale(const glm::vec3& target, float duration)
{
    engine::Node* n = graphicContainer ? graphicContainer->node() : node();
    return engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, target, duration)
        .SetEase(engine::tween::Ease::OutQuad)
        .SetTarget(this);
}

// A single step with no way back: the graphic stays at the given scale until ReleaseScale, which
// shares this handle, replaces the sequence.
void PushButtonSkin::PressScale(const glm::vec3& scale, float duration)
{
    m_pressBounce.Kill(true);
    m_pressBounce = Sequence::Create();
    m_pressBounce.Append(Scale(scale, duration));
    m_pressBounce.SetUpdate(mode()).SetTarget(this);
}

// A click goes through clickScale before returning to 1, which takes twice the duration; a release
// without a click returns directly. With a duration of 0.1 that is 0.2 against 0.1 seconds.
void PushButtonSkin::ReleaseScale(bool isClicked, const glm::vec3& clickScale, float duration)
{
    m_pressBounce.Kill(true);
    m_pressBounce = Sequence::Create();
    if (isClicked) m_pressBounce.Append(Scale(clickScale, duration));
    m_pressBounce.Append(Scale(glm::vec3(1.f), duration));
    m_pressBounce.SetUpdate(mode()).SetTarget(this);
}

// Kept in a handle apart from the press bounce, so starting it does not kill a press or release
// sequence.
void PushButtonSkin::ClickBounce(const glm::vec3& clickScale, float duration)
{
    m_clickBounce.Kill(true);
    m_clickBounce = Sequence::Create();
    m_clickBounce.Append(Scale(clickScale, duration));
    m_clickBounce.Append(Scale(glm::vec3(1.f), duration));
    m_clickBounce.SetUpdate(mode()).SetTarget(this);
}

// Only starts the waiting time. A second call during the wait begins it anew, and a loop already
// running goes on until the callback replaces it.
void PushButtonSkin::StartLoopBouncing()
{
    m_bounceLoopDelay.Kill();
    m_bounceLoopDelay = Sequence::Create();
    m_bounceLoopDelay.AppendInterval(m_bounceLoopStartDelay);
    m_bounceLoopDelay.AppendCallback([this] { ActivateLoopBouncing(); });
    m_bounceLoopDelay.SetUpdate(mode()).SetTarget(this);
}

void PushButtonSkin::ActivateLoopBouncing()
{
    // Brings the scale back to 1 first, so the punch starts from the rest size. With the defaults
    // one round then lasts 0.4 seconds of punch and 2 of pause.
    StopLoopBouncing();
    engine::Node* n = graphicContainer ? graphicContainer->node() : node();
    m_bounceLoop = Sequence::Create();
    m_bounceLoop.Append(engine::tween::Punch([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); },
                                             m_bounceLoopPunchScale, m_bounceLoopDuration, m_bounceLoopVibrato,
                                             m_bounceLoopElasticity));
    m_bounceLoop.AppendInterval(m_bounceLoopPauseDuration);
    m_bounceLoop.SetLoops(-1).SetUpdate(mode()).SetTarget(this);
}

void PushButtonSkin::StopLoopBouncing()
{
    m_bounceLoopDelay.Kill();
    m_bounceLoop.Kill(true);
    m_bounceLoop = {};
    // The container pointer can be set while its object is already destroyed, for example during
    // teardown, so the skin's own node takes over then. The reset is needed because a punch
    // stopped midway leaves the node off its rest scale.
    engine::Node* n = graphicContainer && graphicContainer->IsAlive() ? graphicContainer->node() : node();
    n->SetLocalScale(glm::vec3(1.f));
}

// The image becomes visible at once, but the movement waits for the start delay.
void PushButtonSkin::StartScrollShine()
{
    if (!m_scrollShineImage) return;
    m_scrollShineImage->node()->SetActive(true);
    m_scrollShineDelay.Kill();
    m_scrollShineDelay = Sequence::Create();
    m_scrollShineDelay.AppendInterval(m_scrollShineStartDelay);
    m_scrollShineDelay.AppendCallback([this] { ActivateScrollShine(); });
    m_scrollShineDelay.SetUpdate(mode()).SetTarget(this);
}

// Relies on StartScrollShine having checked the image, as it uses the pointer directly.
void PushButtonSkin::ActivateScrollShine()
{
    m_scrollShine.Kill(true);
    m_scrollShineImage->node()->SetActive(true);
    engine::ui::RectTransform* rt = m_scrollShineImage->rectTransform();
    if (!rt) return;
    // Placed before the tween is built so that a restarted sweep begins at the start position and
    // not where the last one was cut off.
    rt->anchoredPosition(m_scrollShineStartAnchorPos);
    m_scrollShine = Sequence::Create();
    m_scrollShine.Append(engine::tween::To([rt] { return rt->anchoredPosition(); }, [rt](glm::vec2 p) { rt->anchoredPosition(p); },
                                           m_scrollShineEndAnchorPos, m_scrollShineDuration)
                             .SetEase(m_scrollShineEase));
    m_scrollShine.AppendInterval(m_scrollShinePauseDuration);
    m_scrollShine.SetLoops(-1).SetUpdate(mode()).SetTarget(this);
}

void PushButtonSkin::StopScrollShine()
{
    if (!m_scrollShineImage) return;
    m_scrollShineDelay.Kill();
    m_scrollShine.Kill(true);
    // Both sequences are killed before this check, since they must stop even when the image no
    // longer exists.
    if (!m_scrollShineImage->IsAlive()) return;
    if (auto* rt = m_scrollShineImage->rectTransform()) rt->anchoredPosition(m_scrollShineStartAnchorPos);
    m_scrollShineImage->node()->SetActive(false);
}

void PushButtonSkin::StartBlinkShine()
{
    if (!m_blinkShineImage) return;
    // Clears the old blink and sets the minimum alpha, so the first half rises from there. It also
    // hides the node, which is why the node is activated afterwards.
    StopBlinkShine();
    m_blinkShineImage->node()->SetActive(true);
    engine::ui::Image* img = m_blinkShineImage;
    auto get = [img] { return img->color().a; };
    auto set = [img](float a) { img->color({img->color().r, img->color().g, img->color().b, a}); };
    m_blinkShine = Sequence::Create();
    // Each half takes half the duration: with the defaults, 0.5 seconds up to alpha 0.025 and 0.5
    // back to 0.
    m_blinkShine.Append(engine::tween::To(get, set, m_blinkShineMaxAlpha, m_blinkShineDuration * 0.5f).SetEase(m_blinkShineEase));
    m_blinkShine.Append(engine::tween::To(get, set, m_blinkShineMinAlpha, m_blinkShineDuration * 0.5f).SetEase(m_blinkShineEase));
    m_blinkShine.SetLoops(-1).SetUpdate(mode()).SetTarget(this);
}

void PushButtonSkin::StopBlinkShine()
{
    if (!m_blinkShineImage) return;
    m_blinkShine.Kill(true);
    if (!m_blinkShineImage->IsAlive()) return;
    const glm::vec4 c = m_blinkShineImage->color();
    m_blinkShineImage->color({c.r, c.g, c.b, m_blinkShineMinAlpha});
    m_blinkShineImage->node()->SetActive(false);
}

void PushButtonSkin::Fade(float value, float time)
{
    if (!m_canvasGroup) return;
    // Kills by target, which also reaches tweens on this canvas group that were not started here.
    // For the same reason the new tween is targeted at the group and not at the skin.
    engine::tween::TweenManager::Get().Kill(m_canvasGroup);
    engine::ui::CanvasGroup* g = m_canvasGroup;
    m_fade = engine::tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, value, time)
                 .SetUpdate(mode())
                 .SetTarget(g);
}

// Hides through alpha alone; the nodes stay active, so coroutines and tweens on them are not
// interrupted.
void PushButtonSkin::SetAllGraphicsActive(bool active)
{
    if (m_canvasGroup) m_canvasGroup->alpha = active ? 1.f : 0.f;
}

void PushButtonSkin::ShowNotification(const std::string& text)
{
    if (!m_notificationParent) return;
    m_notificationParent->SetActive(true);
    if (m_notificationTmp) m_notificationTmp->text(text);
}

void PushButtonSkin::HideNotification()
{
    if (m_notificationParent) m_notificationParent->SetActive(false);
}

void PushButtonSkin::SetSelected(bool active)
{
    for (engine::Node* n : m_selectorGOArray)
        if (n) n->SetActive(active);
}

void PushButtonSkin::SetEquipped(bool active)
{
    for (engine::Node* n : m_equippedTickGOArray)
        if (n) n->SetActive(active);
}

void PushButtonSkin::SetAdNodesActive(bool active)
{
    for (engine::Node* n : m_adGOArray)
        if (n) n->SetActive(active);
}

// Needs m_unlockFXGO, so callers test hasUnlock first. After one frame the effect node appears;
// the button may become interactable at 0.7 seconds, the punch starts at 1.0, the finished
// callback comes at 1.25 and the node is hidden at 1.5. These waits use real time whatever
// m_ignoreTimeScale says.
engine::Routine PushButtonSkin::UnlockAnimationCR()
{
    co_await engine::NextFrame();
    m_unlockFXGO->SetActive(true);
    co_await engine::WaitForSecondsRealtime(0.7f);
    if (m_unlockPS) m_unlockPS->Play();
    if (onUnlockAnimationSetInteractableAction) onUnlockAnimationSetInteractableAction();
    co_await engine::WaitForSecondsRealtime(0.3f);
    engine::Node* n = node();
    // Punches the skin's own node, so with a separate graphicContainer it does not write the scale
    // that the press and loop bounces use. It lasts 0.5 seconds, so the finished callback comes
    // halfway through.
    engine::tween::Punch([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, glm::vec3(0.2f), 0.5f, 3,
                         0.3f)
        .SetUpdate(mode())
        .SetTarget(this);
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (onUnlockAnimationFinishedAction) onUnlockAnimationFinishedAction();
    co_await engine::WaitForSecondsRealtime(0.25f);
    m_unlockFXGO->SetActive(false);
}

} // namespace Nimbo::UI
