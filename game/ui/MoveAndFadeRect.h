#pragma once
// MoveAndFadeRect: one animated part of a panel. Shown, it sits at its
// authored position with full alpha; hidden, it is offset by m_HideOffset
// and transparent (and, if asked, switched off).

#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}

namespace Nimbo::UI {

class MoveAndFadeRect : public engine::Component {
public:
    std::function<void()> onTweenFinishAction;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    engine::ui::RectTransform* m_rectTfm = nullptr;
    glm::vec2 m_HideOffset{0.f};
    engine::tween::Ease m_easeType = engine::tween::Ease::OutQuad;
    float m_duration = 0.5f;
    bool m_setActiveFalseWhenNotVisible = false;
    bool m_ignoreTimeScale = true;

    void SetVisible(bool _visible, bool _instant = false);
    // 1 means visible.
    void SetVisible(int _posIndex, bool _instant);
    bool isVisible() const { return m_isVisible; }
    const std::array<glm::vec2, 2>& poses();

    void OnDestroy() override;

private:
    std::array<glm::vec2, 2> m_posesArray{};
    bool m_posesComputed = false;
    bool m_isVisible = false;
    engine::tween::TweenHandle m_fadeTween;
    engine::tween::TweenHandle m_moveTween;
};

} // namespace Nimbo::UI
