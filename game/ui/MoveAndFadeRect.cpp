/*
 * Shows or hides a rect by tweening alpha and anchored position together, either part being
 * optional. Each call stops both running tweens and heads for the new state from wherever the rect
 * is now. Completion is reported once per animated change, by the fade if there is a canvas group,
 * otherwise by the move, otherwise immediately.
 */
#include "game/ui/MoveAndFadeRect.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiTweens.h"

namespace Nimbo::UI {

using engine::tween::UpdateMode;

const std::array<glm::vec2, 2>& MoveAndFadeRect::poses()
{
    // The shown pose is read from the rect on first use, so that must happen while it still sits
    // at its authored position. With a position of (0, -50) and an offset of (0, 100), the hidden
    // pose is (0, 50). Later layout changes are not picked up.
    if (!m_posesComputed && m_rectTfm) {
        const glm::vec2 shown = m_rectTfm->anchoredPosition();
        m_posesArray = {shown + m_HideOffset, shown};
        m_posesComputed = true;
    }
    return m_posesArray;
}

void MoveAndFadeRect::SetVisible(int _posIndex, bool _instant) { SetVisible(_posIndex == 1, _instant); }

void MoveAndFadeRect::SetVisible(bool _visible, bool _instant)
{
    m_isVisible = _visible;
    m_fadeTween.Kill();
    m_moveTween.Kill();
    // Compares the squared length, so offsets shorter than 0.00001 count as no movement.
    const bool moves = m_rectTfm && glm::dot(m_HideOffset, m_HideOffset) >= 1e-10f;
    const glm::vec2 target = moves ? poses()[_visible ? 1 : 0] : glm::vec2(0.f);
    if (_instant) {
        if (m_canvasGroup) m_canvasGroup->alpha = _visible ? 1.f : 0.f;
        if (moves) m_rectTfm->anchoredPosition(target);
        if (m_setActiveFalseWhenNotVisible) node()->SetActive(_visible);
        // The instant path does not call onTweenFinishAction.
        return;
    }
    // Switched on before the tweens so the appearance can be seen; switching off waits for the
    // finish.
    if (_visible && m_setActiveFalseWhenNotVisible) node()->SetActive(true);
    const UpdateMode mode = m_ignoreTimeScale ? UpdateMode::RealTime : UpdateMode::GameTime;
    auto finish = [this] {
        if (m_setActiveFalseWhenNotVisible) node()->SetActive(m_isVisible);
        if (onTweenFinishAction) onTweenFinishAction();
    };
    if (m_canvasGroup) {
        engine::ui::CanvasGroup* g = m_canvasGroup;
        m_fadeTween = engine::ui::FadeTo(*g, _visible ? 1.f : 0.f, m_duration)
                          .SetEase(engine::tween::Ease::Linear)
                          .SetUpdate(mode)
                          .SetTarget(this)
                          .OnComplete(finish);
    }
    if (moves) {
        engine::ui::RectTransform* rt = m_rectTfm;
        m_moveTween = engine::ui::AnchorMoveTo(*rt, target, m_duration)
                          .SetEase(m_easeType)
                          .SetUpdate(mode)
                          .SetTarget(this);
        // Attached only without a fade, otherwise finish would run twice.
        if (!m_canvasGroup) m_moveTween.OnComplete(finish);
    }
    if (!m_canvasGroup && !moves) finish();
}

void MoveAndFadeRect::OnDestroy()
{
    m_fadeTween.Kill();
    m_moveTween.Kill();
}

} // namespace Nimbo::UI
