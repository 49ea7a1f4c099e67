/*
 * Drives the task arrows, splitting each into a node that is positioned every update and a model
 * that is scaled to show or hide it. Init collapses the model to nothing, so an arrow stays
 * invisible until Show is called. Targets and sources are held weakly, and an update skips the
 * work that needs one that is gone.
 */
#include "game/tasks/IndicatorArrow.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"

namespace Nimbo::Tasking {

using engine::tween::TweenManager;

void IndicatorArrow::Update() {}

void IndicatorArrow::Init(engine::Node* _target, engine::Node* _source, glm::vec3 _targetOffset, float _sourceOffset)
{
    m_target.reset(_target);
    m_source.reset(_source);
    m_targetOffset = _targetOffset;
    m_sourceOffset = _sourceOffset;
    if (m_model) m_model->SetLocalScale(glm::vec3(0.f));
}

void IndicatorArrow::SetOffsets(glm::vec3 _targetOffset, float _sourceOffset)
{
    m_targetOffset = _targetOffset;
    m_sourceOffset = _sourceOffset;
}

void IndicatorArrow::Show(bool _show, float duration)
{
    if (!m_model) return;
    // A tween still running from an earlier call would fight the new one over the model's scale.
    TweenManager::Get().Kill(m_model);
    engine::tween::ScaleTo(*m_model, _show ? size : 0.f, duration)
        .SetEase(engine::tween::Ease::OutSine)
        .SetUpdate(engine::tween::UpdateMode::RealTime);
}

void IndicatorArrow::OnDestroy()
{
    // The tween works on the model, so it must not outlive this arrow's use of it.
    if (m_model) TweenManager::Get().Kill(m_model);
}

void PointingDownArrow::Update()
{
    if (engine::Node* target = m_target.get()) node()->SetPosition(target->position() + m_targetOffset);
}

void AroundPlayerArrow::Init(engine::Node* _target, engine::Node* _source, glm::vec3 _targetOffset, float _sourceOffset)
{
    IndicatorArrow::Init(_target, _source, _targetOffset, _sourceOffset);
    m_constraintSource.reset(_source);
    m_constraintActive = true;
    if (_source) node()->SetPosition(_source->position());
    PlaceModel();
}

// The model's local position is written only by PlaceModel, so a new source offset shows only
// after this call.
void AroundPlayerArrow::SetOffsets(glm::vec3 _targetOffset, float _sourceOffset)
{
    IndicatorArrow::SetOffsets(_targetOffset, _sourceOffset);
    PlaceModel();
}

// The offset lies along the node's own z axis, so turning the node in Update swings the model
// around the source.
void AroundPlayerArrow::PlaceModel()
{
    if (m_model) m_model->SetLocalPosition(glm::vec3(0.f, 0.f, m_sourceOffset));
}

void AroundPlayerArrow::Update()
{
    if (m_constraintActive)
        if (engine::Node* bound = m_constraintSource.get()) node()->SetPosition(bound->position());

    engine::Node* target = m_target.get();
    engine::Node* source = m_source.get();
    if (!target || !source) return;
    const glm::vec3 d = target->position() + m_targetOffset - source->position();
    const float length = glm::length(d);
    if (length > 0.00001f) {
        // The direction is normalised before its height is dropped: d = (3, 4, 0) has length 5 and
        // gives (0.6, 0, 0). The check below therefore measures how close to vertical the
        // direction is, whatever the distance.
        const glm::vec3 facing(d.x / length, 0.f, d.z / length);
        // Straight up or down leaves no horizontal direction to face.
        if (glm::length(facing) > 0.00001f) {
            node()->LookAt(node()->position() + facing);
            return;
        }
    }
    // Identity rotation, used when the target point coincides with the source or lies straight
    // above or below it.
    node()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

} // namespace Nimbo::Tasking
