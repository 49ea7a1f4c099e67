#pragma once
// Settings records of the tutorial overlay. Each has a Default preset; None
// (no record) means "use the default".

#include <optional>

#include "engine/tween/Ease.h"

namespace Nimbo::Tasking {

using engine::tween::Ease;

struct HandFocusSettings {
    float scale = 1.2f;
    float duration = 0.5f;
    Ease ease = Ease::OutSine;

    static constexpr std::nullopt_t None = std::nullopt;
    static const HandFocusSettings Default;
};
inline const HandFocusSettings HandFocusSettings::Default{};

struct HandDragSettings {
    float fadeInDuration = 0.3f;
    Ease fadeInEase = Ease::OutSine;
    float moveDuration = 0.5f;
    Ease moveEase = Ease::OutSine;
    float scaleOut = 1.5f;
    Ease scaleOutEase = Ease::OutSine;
    float fadeOutDuration = 0.5f;
    Ease fadeOutEase = Ease::InQuad;
    float loopDelay = 0.5f;

    static constexpr std::nullopt_t None = std::nullopt;
    static const HandDragSettings Default;
};
inline const HandDragSettings HandDragSettings::Default{};

struct BottomTextParameter {
    float height = 300.f;
    float fontSize = 100.f;
    bool tweenAlpha = false;
    float duration = 0.5f;
    float alphaMin = 0.f;
    Ease ease = Ease::OutSine;

    static constexpr std::nullopt_t None = std::nullopt;
    static const BottomTextParameter Default;
    // Fades between opaque and alphaMin forever.
    static const BottomTextParameter Blink;
};
inline const BottomTextParameter BottomTextParameter::Default{};
inline const BottomTextParameter BottomTextParameter::Blink{300.f, 100.f, true, 0.5f, 0.f, Ease::OutSine};

// Authored preferences of the overlay.
struct TaskTutorialUIParameters {
    float modalAlpha = 0.75f;
    float modalFadeDuration = 0.25f;
};

} // namespace Nimbo::Tasking
