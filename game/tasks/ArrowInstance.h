#pragma once
// ArrowInstance: one task's arrows. A pointing arrow hovers over the target
// while it is on screen; when the target leaves the screen (an authored
// border inside the edges) an arrow around the source points towards it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace Nimbo::Tasking {

class AroundPlayerArrow;
class PointingDownArrow;

class ArrowInstance : public engine::Component {
public:
    // Receives the on-screen frame (screen size minus the border) at every test.
    engine::Event<glm::vec2> onBorderComputed;

    // Authored
    engine::Template m_targetArrowTemplate; // makes a PointingDownArrow
    engine::Template m_sourceArrowTemplate; // makes an AroundPlayerArrow
    glm::vec2 m_offfscreenBorderSize{100.f, 100.f};
    float m_showDuration = 0.25f;

    void Init(engine::Node* _target, engine::Node* _source, bool _useTargetArrow, bool _useSourceArrow);
    void SetTargetOffset(glm::vec3 _targetOffset);
    void SetSourceOffset(float _sourceOffset);
    void SetTargetArrowScale(float _scale);
    void SetSourceArrowScale(float _scale);
    // With both arrows in use: the around arrow when off screen, else the pointing one.
    void ShowArrow(bool _isOffOfScreen);
    // Hides the arrows, then removes the whole instance once they are gone.
    void Destroy();

    bool IsOffScreen() const { return m_isOffScreen; }
    PointingDownArrow* targetArrow() const { return m_targetArrow; }
    AroundPlayerArrow* sourceArrow() const { return m_sourceArrow; }

    void Start() override;
    void Update() override;

private:
    void ReadScreenSize();
    void ShowChosenArrow();
    engine::Routine DestroyCR();

    PointingDownArrow* m_targetArrow = nullptr;
    AroundPlayerArrow* m_sourceArrow = nullptr;
    engine::Weak<engine::Node> m_targetTransform;
    engine::Weak<engine::Node> m_sourceTransform;
    glm::vec3 m_targetOffset{0.f};
    float m_sourceOffset = 1.5f;
    bool m_useTargetArrow = true;
    bool m_useSourceArrow = true;
    bool m_isInit = false;
    bool m_isNotAllowedToShow = false;
    float m_widthScreen = 0.f;
    float m_heightScreen = 0.f;
    bool m_isOffScreen = false;
};

} // namespace Nimbo::Tasking
