#pragma once
// UiTweens: tweens of the UI's usual values, each with the component it
// animates as its target, so TweenManager::Get().Kill(&group) (or the engine
// freeing the component) stops them.

#include <glm/vec2.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine::ui {

class CanvasGroup;
class RectTransform;

// The group's alpha to alpha.
tween::TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration);
// The anchored position to position, or only its x or its y.
tween::TweenHandle AnchorMoveTo(RectTransform& rect, glm::vec2 position, float duration);
tween::TweenHandle AnchorMoveXTo(RectTransform& rect, float x, float duration);
tween::TweenHandle AnchorMoveYTo(RectTransform& rect, float y, float duration);

} // namespace engine::ui
