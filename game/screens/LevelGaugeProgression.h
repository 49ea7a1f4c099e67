#pragma once
// LevelGaugeProgression: two labels (from and to) around a fill gauge.

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}

namespace Nimbo::Scene::MainScene::UI {

class LevelGaugeProgression : public engine::Component {
public:
    std::array<engine::ui::Text*, 2> m_levelTextArray{};
    engine::ui::Image* m_gaugeImg = nullptr;

    void SetTexts(const std::string& p_text0, const std::string& p_text1);
    void UpdateGauge(float p_fillAmount);
};

} // namespace Nimbo::Scene::MainScene::UI
