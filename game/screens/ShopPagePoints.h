#pragma once
// ShopPagePoints: the shop's page dots; the current page's dot is lit.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace Nimbo::Scene::MainScene::UI {

class ShopPagePoints : public engine::Component {
public:
    std::vector<engine::ui::Image*> m_points; // as many as the most pages a tab can have
    glm::vec4 m_onColor{1.f};
    glm::vec4 m_offColor{1.f, 1.f, 1.f, 0.35f};

    void SetPageCount(int count);
    void SetPageIndex(int index);

    int pageCount() const { return m_count; }
    int pageIndex() const { return m_index; }

private:
    int m_count = 0;
    int m_index = 0;
};

} // namespace Nimbo::Scene::MainScene::UI
