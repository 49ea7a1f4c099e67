/*
 * Turns the safe area's pixels into anchor fractions of the screen, and returns early while the
 * area, the screen size and the keep flags all match the last run.
 */
#include "engine/uikit/SafeArea.h"

#include <algorithm>

#include "engine/uikit/RectTransform.h"

namespace engine::ui {

void SafeArea::Apply()
{
    using platform::Screen;
    const platform::ScreenRect safe = Screen::safeArea();
    const bool keeps[4] = {keepLeft, keepRight, keepTop, keepBottom};
    if (safe == m_applied && Screen::width() == m_screenWidth && Screen::height() == m_screenHeight &&
        std::equal(keeps, keeps + 4, m_keeps))
        return;
    m_applied = safe;
    m_screenWidth = Screen::width();
    m_screenHeight = Screen::height();
    std::copy(keeps, keeps + 4, m_keeps);
    const float w = static_cast<float>(m_screenWidth), h = static_cast<float>(m_screenHeight);
    // A safe area 1800 wide starting at x 100 on a 2000 wide screen gives anchors 0.05 to 0.95; a
    // kept side takes the full edge, 0 or 1.
    const glm::vec2 min{keepLeft ? 0.f : static_cast<float>(safe.x) / w, keepBottom ? 0.f : static_cast<float>(safe.y) / h};
    const glm::vec2 max{keepRight ? 1.f : static_cast<float>(safe.x + safe.width) / w,
                        keepTop ? 1.f : static_cast<float>(safe.y + safe.height) / h};
    RectTransform* rt = Rt(node());
    rt->anchorMin(min);
    rt->anchorMax(max);
    rt->anchoredPosition({0.f, 0.f});
    rt->sizeDelta({0.f, 0.f});
}

} // namespace engine::ui
