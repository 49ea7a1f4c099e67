#pragma once
// GoalsPopup: the achievements and the day's missions, on two tabs. Each
// achievement tier is a row with its next step, a progress bar and CLAIM
// once a step is done; each mission a row with its reward, and the day's
// free reroll under them. Claims pay through the goal tracker, once.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "game/ui/AUIPopup.h"

namespace engine::ui {
class RectTransform;
class Text;
}

namespace Nimbo::UI {
class PushButton;
}

namespace Nimbo::Scene::MainScene::UI {

class GoalsPopup : public Nimbo::UI::AClosablePopup {
public:
    struct Row {
        engine::Node* node = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Text* detail = nullptr;
        engine::ui::RectTransform* bar = nullptr; // the filled part, sized to the progress
        float barWidth = 0.f;
        Nimbo::UI::PushButton* claim = nullptr;
    };

    Nimbo::UI::PushButton* m_achievementsTab = nullptr;
    Nimbo::UI::PushButton* m_missionsTab = nullptr;
    engine::Node* m_achievementsPage = nullptr;
    engine::Node* m_missionsPage = nullptr;
    engine::ui::Text* m_summary = nullptr;
    // One a tier, in the catalogue's order; one a mission slot.
    std::vector<Row> m_tierRows;
    std::vector<Row> m_missionRows;
    Nimbo::UI::PushButton* m_rerollButton = nullptr;
    engine::ui::Text* m_rerollText = nullptr;
    engine::ui::Text* m_nextSetText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ShowMissions(bool missions);
    bool showingMissions() const { return m_showingMissions; }
    void Refresh();

private:
    void RefreshTiers();
    void RefreshMissions();
    void ClaimTier(std::size_t tier);

    bool m_showingMissions = false;
    std::uint64_t m_shownRevision = ~0ull;
    std::uint32_t m_shownMinute = 0;
    std::vector<engine::Subscription> m_clicks;
};

} // namespace Nimbo::Scene::MainScene::UI
