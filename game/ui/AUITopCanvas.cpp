/*
 * Eases a rectangle toward a chosen position each frame; OptionsTopCanvas uses position 1 as shown
 * and 0 as hidden.
 */
#include "game/ui/AUITopCanvas.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/uikit/RectTransform.h"

namespace Nimbo::UI {

void RectPositionLerp::MoveTo(int index, bool instant)
{
    if (index < 0 || index >= static_cast<int>(m_positions.size())) return;
    m_target = index;
    if (instant && m_rectTfm) m_rectTfm->anchoredPosition(m_positions[static_cast<size_t>(index)]);
}

void RectPositionLerp::Update()
{
    if (m_target < 0 || !m_rectTfm) return;
    const glm::vec2 target = m_positions[static_cast<size_t>(m_target)];
    // The exponential makes the speed independent of the frame rate: damping 10 at 1/60 s covers
    // about 15% of the remaining way. Below 0.01 the position snaps to the target.
    const float k = 1.f - std::exp(-m_damping * engine::Time::unscaledDeltaTime());
    const glm::vec2 p = m_rectTfm->anchoredPosition();
    m_rectTfm->anchoredPosition(glm::distance(p, target) < 0.01f ? target : p + (target - p) * k);
}

} // namespace Nimbo::UI

namespace Nimbo {

void OptionsTopCanvas::Visible(bool value)
{
    m_visible = value;
    if (m_posLerp) m_posLerp->MoveTo(value ? 1 : 0, false);
}

} // namespace Nimbo
