/*
 * Builds tweens that read and write a component through a getter and setter pair. The closures
 * hold raw pointers, so a component must outlive its running tween; SetTarget ties the two so the
 * tween can be stopped by component.
 */
#include "engine/uikit/UiTweens.h"

#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/RectTransform.h"

namespace engine::ui {

tween::TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration)
{
    CanvasGroup* g = &group;
    return tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration).SetTarget(g);
}

tween::TweenHandle AnchorMoveTo(RectTransform& rect, glm::vec2 position, float duration)
{
    RectTransform* rt = &rect;
    return tween::To([rt] { return rt->anchoredPosition(); }, [rt](glm::vec2 p) { rt->anchoredPosition(p); }, position,
                     duration)
        .SetTarget(rt);
}

tween::TweenHandle AnchorMoveXTo(RectTransform& rect, float x, float duration)
{
    RectTransform* rt = &rect;
    // The setter reads y afresh at each step, so an AnchorMoveYTo on the same rect can run
    // alongside without being overwritten.
    return tween::To([rt] { return rt->anchoredPosition().x; },
                     [rt](float v) { rt->anchoredPosition({v, rt->anchoredPosition().y}); }, x, duration)
        .SetTarget(rt);
}

tween::TweenHandle AnchorMoveYTo(RectTransform& rect, float y, float duration)
{
    RectTransform* rt = &rect;
    return tween::To([rt] { return rt->anchoredPosition().y; },
                     [rt](float v) { rt->anchoredPosition({rt->anchoredPosition().x, v}); }, y, duration)
        .SetTarget(rt);
}

} // namespace engine::ui
