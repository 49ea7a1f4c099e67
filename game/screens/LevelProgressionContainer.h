#pragma once
// LevelProgressionContainer: the strip of level dots of the current world.
// Done planets take the first colour, the current one is wide and blinks,
// the ones to come take the last colour.

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Image;
class LayoutElement;
}

namespace Nimbo::Scene::MainScene::UI {

class LevelProgressionContainer : public engine::Component {
public:
    static constexpr float kCurrentWidth = 50.f;
    static constexpr float kOtherWidth = 30.f;

    std::vector<engine::ui::LayoutElement*> m_layoutElements;
    std::vector<engine::ui::Image*> m_fillImgArray;
    // Done, current, current blink target, to come.
    std::array<glm::vec4, 4> m_fillColors{glm::vec4(1.f), glm::vec4(1.f), glm::vec4(1.f), glm::vec4(1.f)};
    int m_levelCountPerWorld = 4;
    int m_bonusLevelIndex = 1;

    void UpdateProgress();
    void OnDestroy() override;

private:
    void KillTweens();
    engine::tween::TweenHandle m_colorBlinkTween;
    std::vector<engine::tween::TweenHandle> m_widthTweens;
};

} // namespace Nimbo::Scene::MainScene::UI
