#pragma once
// GoalToast: a small banner at the top of the screen for each achievement
// or mission done, one after the other, fading in and out on real time. It
// takes no taps.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}

namespace Nimbo::Scene::MainScene::UI {

class GoalToast : public engine::Component {
public:
    static constexpr float kFade = 0.25f;
    static constexpr float kShown = 2.5f;
    // More waiting than this and the oldest give way: a burst of goals at
    // once should not hold the banner for a minute.
    static constexpr std::size_t kMaxWaiting = 4;

    engine::ui::CanvasGroup* m_group = nullptr;
    engine::ui::Text* m_kind = nullptr;
    engine::ui::Text* m_title = nullptr;

    void Awake() override;
    void Update() override;
    void Show(std::string kind, std::string title);
    bool showing() const { return m_age >= 0.f; }

private:
    struct Item {
        std::string kind;
        std::string title;
    };
    std::deque<Item> m_waiting;
    float m_age = -1.f; // seconds the current one is up; negative: none
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Nimbo::Scene::MainScene::UI
