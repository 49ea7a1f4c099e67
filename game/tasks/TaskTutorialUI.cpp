/*
 * Runs the tutorial overlay: a dimming modal with holes cut in it, UI elements lifted above it, a
 * pointing hand and a bottom text. Highlighted canvases and holes are remembered through weak
 * references, so elements destroyed meanwhile are skipped when Clear undoes the highlighting.
 * Clear also puts away the hand and the text, but the modal itself goes only through HideModal.
 * While holes exist, LateUpdate moves them and recuts the modal around them. The tweens run on
 * real time and some loop without end, so old ones are killed before the state they animate is set
 * again.
 */
#include "game/tasks/TaskTutorialUI.h"

#include <functional>

#include "engine/gfx/Camera.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiTweens.h"
#include "game/tasks/HandHotSpot.h"
#include "game/tasks/Hole.h"
#include "game/tasks/TutorialModal.h"

namespace Nimbo::Tasking {

namespace tw = engine::tween;
using engine::ui::Rt;

namespace {

// Lifted elements draw above the overlay's own layer.
constexpr int kHighlightSortingOrder = 101;

// Sets only the two sorting fields; callers set receivesEvents themselves, and save the old values
// first when the canvas is borrowed.
void Lift(engine::ui::Canvas& canvas)
{
    canvas.overrideSorting = true;
    canvas.sortingOrder = kHighlightSortingOrder;
}

// The result is greater than zero, so callers may divide by it: no canvas, no root canvas or a
// scale of zero or less all give 1.
float CanvasScale(const engine::ui::Canvas* canvas)
{
    const engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root && root->scaleFactor() > 0.f ? root->scaleFactor() : 1.f;
}

} // namespace

void TaskTutorialUI::ShowModal(bool _blockRaycast, std::optional<float> _alpha, std::optional<float> _duration)
{
    if (!m_modal || !m_canvasGroup) return;
    m_modal->node()->SetActive(true);
    m_canvasGroup->blocksRaycasts = _blockRaycast;
    // The darkness sits in the image colour, while the fade below runs on the group's alpha from 0
    // to 1. The two stay independent, and the hole rims can copy the full tint even in mid-fade.
    m_modal->color({0.f, 0.f, 0.f, _alpha.value_or(m_preferences.modalAlpha)});
    const float duration = _duration.value_or(m_preferences.modalFadeDuration);
    // The previous fade has to end first, or it would go on writing the alpha set below.
    m_modalFade.Kill();
    if (duration > 0.f) {
        engine::ui::CanvasGroup* group = m_canvasGroup;
        group->alpha = 0.f;
        m_modalFade = engine::ui::FadeTo(*group, 1.f, duration)
                          .SetEase(tw::Ease::OutSine)
                          .SetUpdate(tw::UpdateMode::RealTime)
                          .SetTarget(group);
    } else {
        m_canvasGroup->alpha = 1.f;
    }
}

// Hides at once, without a fade-out. The group is left at full alpha, not at the value where a
// killed fade stopped.
void TaskTutorialUI::HideModal()
{
    m_modalFade.Kill();
    if (m_canvasGroup) m_canvasGroup->alpha = 1.f;
    if (m_modal) m_modal->node()->SetActive(false);
}

void TaskTutorialUI::HighlightContent(const std::vector<engine::Node*>& _contentToHighlight)
{
    for (engine::Node* element : _contentToHighlight) {
        if (!element) continue;
        // An element with a canvas of its own is lifted through it; Clear
        // restores that canvas rather than removing it.
        if (auto* own = element->GetComponent<engine::ui::Canvas>()) {
            // Saved before any change. An element highlighted twice gets a second entry holding
            // the already lifted state, which Clear allows for by restoring backwards.
            m_borrowedCanvases.push_back({engine::Weak<engine::ui::Canvas>(own), own->overrideSorting, own->sortingOrder,
                                          own->receivesEvents});
            own->receivesEvents = true;
            Lift(*own);
            continue;
        }
        auto* canvas = element->AddComponent<engine::ui::Canvas>();
        canvas->receivesEvents = true;
        highlightedCanvasList.emplace_back(canvas);
        if (canvas->isActiveAndEnabled()) Lift(*canvas);
        else StartCoroutine(OverrideSortingCR(engine::Weak<engine::ui::Canvas>(canvas)));
    }
}

// Lifts an added canvas once its element becomes active. The wait also ends when the canvas is
// destroyed, as Clear does, and then nothing is lifted.
engine::Routine TaskTutorialUI::OverrideSortingCR(engine::Weak<engine::ui::Canvas> canvas)
{
    // Named, not a temporary of the co_await: GCC 12 destroys such a
    // temporary lambda twice.
    const std::function<bool()> shown = [canvas] { return !canvas || canvas->isActiveAndEnabled(); };
    co_await engine::WaitUntil(shown);
    if (engine::ui::Canvas* c = canvas.get()) Lift(*c);
}

// Killing the drag sequence runs its OnKill, which moves the hand back to that drag's start at
// scale 1 and alpha 1. Callers must therefore kill first and place the hand afterwards, or the new
// position would be overwritten.
void TaskTutorialUI::KillHandAnimations()
{
    if (!m_handHotspot) return;
    m_dragSequence.Kill();
    tw::TweenManager::Get().Kill(m_handHotspot->node());
    if (m_handHotSpotGroup) tw::TweenManager::Get().Kill(m_handHotSpotGroup);
}

void TaskTutorialUI::SetHandAlpha(float alpha)
{
    if (m_handHotSpotGroup) m_handHotSpotGroup->alpha = alpha;
}

// Both anchors collapse onto the parent's (0, 0) corner, so the position counts from there
// whatever anchors were authored. The hand must be set; the callers check it.
void TaskTutorialUI::PlaceHand(glm::vec2 canvasPosition)
{
    auto* rect = Rt(m_handHotspot->node());
    rect->anchorMin({0.f, 0.f});
    rect->anchorMax({0.f, 0.f});
    rect->anchoredPosition(canvasPosition);
}

void TaskTutorialUI::StartFocusPulse(const HandFocusSettings& settings)
{
    engine::Node* hand = m_handHotspot->node();
    // The pulse swings between the scale it starts from and settings.scale. Without the reset, a
    // pulse killed at 1.1 on its way to 1.2 would be followed by one swinging only between 1.1 and
    // 1.2.
    hand->SetLocalScale(glm::vec3(1.f));
    tw::ScaleTo(*hand, settings.scale, settings.duration)
        .SetEase(settings.ease)
        .SetLoops(-1, tw::LoopType::Yoyo)
        .SetUpdate(tw::UpdateMode::RealTime);
}

void TaskTutorialUI::ShowHotSpotFocus(glm::vec2 _screenPos, const std::optional<HandFocusSettings>& _overrideSettings)
{
    if (!m_handHotspot) return;
    KillHandAnimations();
    // Without a target the hand stays at the given point instead of being moved onto an element
    // after each frame.
    m_handHotspot->target.reset();
    m_handHotspot->node()->SetActive(true);
    SetHandAlpha(1.f);
    PlaceHand(_screenPos);
    StartFocusPulse(_overrideSettings.value_or(HandFocusSettings::Default));
}

void TaskTutorialUI::ShowHotSpotFocus(engine::Node* _target, const std::optional<HandFocusSettings>& _overrideSettings)
{
    if (!m_handHotspot) return;
    KillHandAnimations();
    m_handHotspot->target.reset(_target);
    m_handHotspot->node()->SetActive(true);
    SetHandAlpha(1.f);
    // Places the hand on its target now, so it does not wait at its old position for the next late
    // update.
    m_handHotspot->LateUpdate();
    StartFocusPulse(_overrideSettings.value_or(HandFocusSettings::Default));
}

void TaskTutorialUI::ShowHandDrag(glm::vec2 _fromScreenPos, glm::vec2 _toScreenPos,
                                  const std::optional<HandDragSettings>& _overrideSettings)
{
    if (!m_handHotspot || !m_handHotSpotGroup) return;
    const HandDragSettings s = _overrideSettings.value_or(HandDragSettings::Default);
    KillHandAnimations();
    m_handHotspot->target.reset();
    engine::Node* hand = m_handHotspot->node();
    engine::ui::CanvasGroup* group = m_handHotSpotGroup;
    auto* rect = Rt(hand);
    hand->SetActive(true);
    PlaceHand(_fromScreenPos);
    hand->SetLocalScale(glm::vec3(1.f));
    group->alpha = 0.f;

    auto alphaTo = [group](float to, float duration) {
        return engine::ui::FadeTo(*group, to, duration);
    };
    auto backToStart = [hand, rect, group, _fromScreenPos](float alpha) {
        rect->anchoredPosition(_fromScreenPos);
        hand->SetLocalScale(glm::vec3(1.f));
        group->alpha = alpha;
    };
    // One cycle fades in, moves, then shrinks or grows while fading out, and waits. The joined
    // fade shares its time with the scaling: with durations 0.2, 1, 0.3 and delay 0.5, a cycle
    // lasts 2 seconds. The closing callback returns the hand to the start unseen, ready for the
    // next fade-in.
    m_dragSequence = tw::Sequence::Create();
    m_dragSequence.Append(alphaTo(1.f, s.fadeInDuration).SetEase(s.fadeInEase))
        .Append(engine::ui::AnchorMoveTo(*rect, _toScreenPos, s.moveDuration)
                    .SetEase(s.moveEase))
        .Append(tw::ScaleTo(*hand, s.scaleOut, s.fadeOutDuration).SetEase(s.scaleOutEase))
        .Join(alphaTo(0.f, s.fadeOutDuration).SetEase(s.fadeOutEase))
        .AppendInterval(s.loopDelay)
        .AppendCallback([backToStart] { backToStart(0.f); });
    m_dragSequence.SetLoops(-1, tw::LoopType::Restart)
        .SetUpdate(tw::UpdateMode::RealTime)
        .SetTarget(hand)
        .OnKill([backToStart] { backToStart(1.f); });
}

void TaskTutorialUI::CreateHighlightedHoles(const std::vector<UIHolesParameters>& _holes)
{
    if (!m_holesContainer || !m_holeTemplate) return;
    engine::gfx::Camera* camera = engine::gfx::Camera::main();
    for (const UIHolesParameters& parameters : _holes) {
        Hole* hole = engine::Instantiate<Hole>(m_holeTemplate, m_holesContainer);
        if (!hole) continue;
        hole->Init(parameters, camera);
        highlightHolesList.emplace_back(hole);
    }
    // Cuts the new holes right away rather than at the next LateUpdate.
    RefreshModalCuts();
}

void TaskTutorialUI::ShowBottomText(const std::string& _text, const std::optional<BottomTextParameter>& _overrideParameter)
{
    if (!m_bottomText) return;
    const BottomTextParameter p = _overrideParameter.value_or(BottomTextParameter::Default);
    engine::ui::Text* text = m_bottomText;
    text->node()->SetActive(true);
    text->text(_text);
    text->fontSize(p.fontSize);
    auto* rect = Rt(text->node());
    // Only the height comes from the parameters; the authored x is kept.
    rect->anchoredPosition({rect->anchoredPosition().x, p.height});
    if (m_bottomTextPlate) {
        constexpr glm::vec2 kPadding{64.f, 36.f};
        engine::ui::RectTransform* plate = Rt(m_bottomTextPlate->node());
        plate->anchoredPosition(rect->anchoredPosition());
        // Measured after the text and font size are set, since both affect the result. The size is
        // capped at the text's rectangle before padding: in an 800 by 120 rectangle, a 500 by 80
        // text gives a 564 by 116 plate, and a 700 by 200 text gives 764 by 156.
        plate->sizeDelta(glm::min(text->sizeWithin(rect->sizeDelta().x), rect->sizeDelta()) + kPadding);
        m_bottomTextPlate->node()->SetActive(true);
    }
    // Ends the blink of an earlier text, which SetTarget below ties to this object, so that the
    // new one starts from full alpha.
    tw::TweenManager::Get().Kill(text);
    auto alphaOf = [text] { return text->color().a; };
    auto setAlpha = [text](float a) {
        glm::vec4 c = text->color();
        c.a = a;
        text->color(c);
    };
    setAlpha(1.f);
    if (!p.tweenAlpha) return;
    tw::To(alphaOf, setAlpha, p.alphaMin, p.duration)
        .SetEase(p.ease)
        .SetLoops(-1, tw::LoopType::Yoyo)
        .SetUpdate(tw::UpdateMode::RealTime)
        .SetTarget(text);
}

void TaskTutorialUI::Clear()
{
    // Backwards, so that the oldest saved state is written last. A canvas first saved with order 5
    // and saved again at 101 goes to 101, then to 5.
    for (auto it = m_borrowedCanvases.rbegin(); it != m_borrowedCanvases.rend(); ++it) {
        engine::ui::Canvas* c = it->canvas.get();
        if (!c) continue;
        c->overrideSorting = it->overrideSorting;
        c->sortingOrder = it->sortingOrder;
        c->receivesEvents = it->receivesEvents;
    }
    m_borrowedCanvases.clear();
    // Only the added canvas component is destroyed here and its element stays, whereas a hole
    // below goes with its whole node.
    for (auto it = highlightedCanvasList.rbegin(); it != highlightedCanvasList.rend(); ++it)
        if (engine::ui::Canvas* c = it->get()) engine::Destroy(c);
    highlightedCanvasList.clear();
    for (auto it = highlightHolesList.rbegin(); it != highlightHolesList.rend(); ++it)
        if (Hole* h = it->get()) engine::Destroy(h->node());
    highlightHolesList.clear();
    // With the list now empty this hands the modal no cuts, which closes the holes.
    RefreshModalCuts();
    if (m_handHotspot) {
        m_handHotspot->target.reset();
        KillHandAnimations();
        m_handHotspot->node()->SetActive(false);
    }
    if (m_bottomText) {
        tw::TweenManager::Get().Kill(m_bottomText);
        m_bottomText->node()->SetActive(false);
    }
    if (m_bottomTextPlate) m_bottomTextPlate->node()->SetActive(false);
}

void TaskTutorialUI::OnBorderComputed(glm::vec2 _size)
{
    if (!m_debugModal) return;
    m_debugModal->node()->SetActive(true);
    // Turns the frame's screen size into canvas units: 1720 by 880 at a scale of 2 becomes 860 by
    // 440.
    Rt(m_debugModal->node())->sizeDelta(_size / CanvasScale(m_canvas));
}

// Builds the full list of cuts anew each time, so it must be called after holes are added, moved
// or removed.
void TaskTutorialUI::RefreshModalCuts()
{
    if (!m_modal) return;
    std::vector<ModalCut> cuts;
    for (const auto& weak : highlightHolesList) {
        Hole* hole = weak.get();
        if (!hole) continue;
        cuts.push_back(hole->CutIn(*m_modal->node()));
        // The rim continues the modal's tint.
        if (hole->image) hole->image->color(m_modal->color());
    }
    m_modal->SetCuts(std::move(cuts));
}

void TaskTutorialUI::LateUpdate()
{
    std::erase_if(highlightHolesList, [](const engine::Weak<Hole>& h) { return !h; });
    for (const auto& weak : highlightHolesList)
        if (Hole* hole = weak.get()) hole->UpdateHole();
    // Comes after the holes have moved; cutting first would leave the openings a frame behind
    // their rims.
    RefreshModalCuts();
}

// The tweens hold plain pointers to the group, hand and text, and the looping ones would not end
// by themselves.
void TaskTutorialUI::OnDestroy()
{
    m_modalFade.Kill();
    KillHandAnimations();
    if (m_bottomText) tw::TweenManager::Get().Kill(m_bottomText);
}

} // namespace Nimbo::Tasking
