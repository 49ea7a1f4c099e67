#pragma once
// The simulated video screen: shows the placement it plays for and offers
// Skip (no reward) and Close (rewarded). The first press is the answer.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace AdsManagement {

class EditorAgentRewardedVideo final : public engine::Component {
public:
    engine::ui::Text* m_placementLabel = nullptr;

    // The screen's Skip and Close buttons report through OnClickSkip / OnClickClose.
    void BindButtons(engine::ui::Button* skip, engine::ui::Button* close);
    void SetPlacement(const std::string& placement);
    const std::string& placement() const { return m_placement; }

    void OnClickSkip();
    void OnClickClose();

    engine::Event<> onSkip;
    engine::Event<> onClose;
    // The screen was destroyed before either button answered (a scene load).
    engine::Event<> onGone;

    void OnDestroy() override;

private:
    std::string m_placement;
    bool m_answered = false;
    engine::Subscription m_skipClick;
    engine::Subscription m_closeClick;
};

} // namespace AdsManagement
