/*
 * Show repaints the day cells around today's number and switches the strip on; Hide switches it
 * off and sets the day to 0, which a shown strip never has.
 */
#include "game/screens/LoginCalendarStrip.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Text.h"

namespace Nimbo::Scene::MainScene::UI {

void LoginCalendarStrip::Show(int today, const std::array<std::string, kDays>& rewards)
{
    // Keeps exactly one cell highlighted whatever comes in: 0 becomes day 1 and 9 becomes day 7.
    m_today = std::clamp(today, 1, static_cast<int>(kDays));
    for (std::size_t i = 0; i < kDays; ++i) {
        const Cell& cell = m_cells[i];
        const int day = static_cast<int>(i) + 1;
        const bool isToday = day == m_today;
        const glm::vec4 back = isToday ? m_todayColor : day < m_today ? m_doneColor : m_comingColor;
        glm::vec4 ink = isToday ? m_todayTextColor : m_textColor;
        // Dims a local copy, so m_textColor stays as set; an alpha of 1 becomes 0.55.
        if (day < m_today) ink.a *= 0.55f;
        if (cell.back) cell.back->color(back);
        if (cell.day) cell.day->color(ink);
        if (cell.reward) {
            cell.reward->text(rewards[i]);
            cell.reward->color(ink);
        }
        if (cell.node) cell.node->SetLocalScale(glm::vec3(isToday ? 1.12f : 1.f));
    }
    node()->SetActive(true);
}

void LoginCalendarStrip::Hide()
{
    m_today = 0;
    node()->SetActive(false);
}

} // namespace Nimbo::Scene::MainScene::UI
