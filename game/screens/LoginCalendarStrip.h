#pragma once
// LoginCalendarStrip: the login calendar's seven days over the gift card,
// each with what it grants. Today's day stands out, the days already credited
// this week are dimmed; it is hidden for gifts that are not the calendar's.

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}

namespace Nimbo::Scene::MainScene::UI {

class LoginCalendarStrip : public engine::Component {
public:
    static constexpr std::size_t kDays = 7;
    struct Cell {
        engine::Node* node = nullptr;
        engine::ui::Image* back = nullptr;
        engine::ui::Text* day = nullptr;
        engine::ui::Text* reward = nullptr;
    };
    std::array<Cell, kDays> m_cells{};
    glm::vec4 m_todayColor{1.f};
    glm::vec4 m_doneColor{1.f};
    glm::vec4 m_comingColor{1.f};
    glm::vec4 m_todayTextColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 m_textColor{1.f};

    // today is 1-7; rewards[i] is day i + 1's line.
    void Show(int today, const std::array<std::string, kDays>& rewards);
    void Hide();

    int today() const { return m_today; }

private:
    int m_today = 0;
};

} // namespace Nimbo::Scene::MainScene::UI
