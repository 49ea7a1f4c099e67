/*
 * Switches on one dot per page and tints the dot of the current page. Null entries are skipped,
 * and an index outside the list leaves the dots in the off colour.
 */
#include "game/screens/ShopPagePoints.h"

#include "engine/core/Node.h"
#include "engine/uikit/Image.h"

namespace Nimbo::Scene::MainScene::UI {

void ShopPagePoints::SetPageCount(int count)
{
    m_count = count;
    // One page needs no dots.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (m_points[i]) m_points[i]->node()->SetActive(count > 1 && static_cast<int>(i) < count);
}

void ShopPagePoints::SetPageIndex(int index)
{
    m_index = index;
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (m_points[i]) m_points[i]->color(static_cast<int>(i) == index ? m_onColor : m_offColor);
}

} // namespace Nimbo::Scene::MainScene::UI
