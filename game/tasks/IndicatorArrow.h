#pragma once
// World-space arrows of a task: IndicatorArrow is their base (a visible model
// scaled in and out on real time); PointingDownArrow hovers over its target;
// AroundPlayerArrow stays on its source and turns towards the target.

#include <glm/vec3.hpp>

#include "engine/core/Core.h"

namespace Nimbo::Tasking {

class IndicatorArrow : public engine::Component {
public:
    engine::Node* m_model = nullptr; // authored: the visible node
    float size = 1.f;

    void Update() override;
    virtual void Init(engine::Node* _target, engine::Node* _source, glm::vec3 _targetOffset, float _sourceOffset);
    virtual void SetOffsets(glm::vec3 _targetOffset, float _sourceOffset);
    virtual void Show(bool _show, float duration);

    void OnDestroy() override;

protected:
    engine::Weak<engine::Node> m_target;
    engine::Weak<engine::Node> m_source;
    glm::vec3 m_targetOffset{0.f};
    float m_sourceOffset = 0.f;
};

class PointingDownArrow : public IndicatorArrow {
public:
    void Update() override;
};

class AroundPlayerArrow : public IndicatorArrow {
public:
    void Update() override;
    void Init(engine::Node* _target, engine::Node* _source, glm::vec3 _targetOffset, float _sourceOffset) override;
    void SetOffsets(glm::vec3 _targetOffset, float _sourceOffset) override;

private:
    void PlaceModel();

    // Parent constraint: the arrow's position follows the bound source.
    engine::Weak<engine::Node> m_constraintSource;
    bool m_constraintActive = false;
};

} // namespace Nimbo::Tasking
