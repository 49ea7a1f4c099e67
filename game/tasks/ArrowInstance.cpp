/*
 * Switches between an arrow at the target and one around the source as the target crosses a border
 * inside the screen edges. Init creates the arrows and shows a first one; from then on Update
 * tests the target's screen position and calls ShowArrow only when the result changes. Destroy
 * blocks further updates, hides the arrows and removes the node after the hide time.
 */
#include "game/tasks/ArrowInstance.h"

#include "engine/gfx/Camera.h"
#include "engine/platform/ScreenInfo.h"
#include "game/tasks/IndicatorArrow.h"

namespace Nimbo::Tasking {

void ArrowInstance::Init(engine::Node* _target, engine::Node* _source, bool _useTargetArrow, bool _useSourceArrow)
{
    m_targetTransform.reset(_target);
    m_sourceTransform.reset(_source);
    m_useTargetArrow = _useTargetArrow;
    m_useSourceArrow = _useSourceArrow;
    // An arrow is instantiated only once, so a repeated Init reuses it with the new nodes. Without
    // a target or a template none is made, hence the null checks on the arrows elsewhere.
    if (_target && !m_targetArrow && m_targetArrowTemplate)
        m_targetArrow = engine::Instantiate<PointingDownArrow>(m_targetArrowTemplate, node());
    if (m_targetArrow) m_targetArrow->Init(_target, _source, m_targetOffset, m_sourceOffset);
    if (_source && !m_sourceArrow && m_sourceArrowTemplate)
        m_sourceArrow = engine::Instantiate<AroundPlayerArrow>(m_sourceArrowTemplate, node());
    if (m_sourceArrow) m_sourceArrow->Init(_target, _source, m_targetOffset, m_sourceOffset);
    ShowChosenArrow();
    m_isInit = true;
}

void ArrowInstance::ShowChosenArrow()
{
    // The target arrow wins when both are usable; the source arrow is shown only if the first one
    // is disabled, not created or has lost its target.
    if (m_useTargetArrow && m_targetArrow && m_targetTransform) m_targetArrow->Show(true, m_showDuration);
    else if (m_useSourceArrow && m_sourceArrow && m_sourceTransform) m_sourceArrow->Show(true, m_showDuration);
}

void ArrowInstance::SetTargetOffset(glm::vec3 _targetOffset)
{
    m_targetOffset = _targetOffset;
    if (m_targetArrow) m_targetArrow->SetOffsets(m_targetOffset, m_sourceOffset);
    if (m_sourceArrow) m_sourceArrow->SetOffsets(m_targetOffset, m_sourceOffset);
}

void ArrowInstance::SetSourceOffset(float _sourceOffset)
{
    m_sourceOffset = _sourceOffset;
    if (m_targetArrow) m_targetArrow->SetOffsets(m_targetOffset, m_sourceOffset);
    if (m_sourceArrow) m_sourceArrow->SetOffsets(m_targetOffset, m_sourceOffset);
}

void ArrowInstance::SetTargetArrowScale(float _scale)
{
    if (m_targetArrow) m_targetArrow->size = _scale;
    ShowChosenArrow();
}

void ArrowInstance::SetSourceArrowScale(float _scale)
{
    if (m_sourceArrow) m_sourceArrow->size = _scale;
    ShowChosenArrow();
}

void ArrowInstance::ShowArrow(bool _isOffOfScreen)
{
    // With a single arrow in use there is nothing to swap, so it stays shown wherever the target
    // is.
    if (!m_useTargetArrow || !m_useSourceArrow) return;
    if (m_targetArrow) m_targetArrow->Show(!_isOffOfScreen, m_showDuration);
    if (m_sourceArrow) m_sourceArrow->Show(_isOffOfScreen, m_showDuration);
}

void ArrowInstance::Destroy()
{
    // Set before hiding, because Update would otherwise show an arrow again if the target crossed
    // the border during the wait.
    m_isNotAllowedToShow = true;
    if (m_useTargetArrow && m_targetArrow) m_targetArrow->Show(false, m_showDuration);
    if (m_useSourceArrow && m_sourceArrow) m_sourceArrow->Show(false, m_showDuration);
    StartCoroutine(DestroyCR());
}

engine::Routine ArrowInstance::DestroyCR()
{
    // Waits as long as the hide was given, so the node is not removed in the middle of it.
    co_await engine::WaitForSecondsRealtime(m_showDuration);
    engine::Destroy(node());
}

void ArrowInstance::Start() { ReadScreenSize(); }

void ArrowInstance::ReadScreenSize()
{
    m_widthScreen = static_cast<float>(engine::platform::Screen::width());
    m_heightScreen = static_cast<float>(engine::platform::Screen::height());
}

void ArrowInstance::Update()
{
    engine::Node* target = m_targetTransform.get();
    if (!m_isInit || m_isNotAllowedToShow || !target) return;
    engine::gfx::Camera* camera = engine::gfx::Camera::main();
    if (!camera) return;

    // Read again on each test, so a resized window or rotated screen moves the border at once.
    ReadScreenSize();
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position() + m_targetOffset);
    const float bx = m_offfscreenBorderSize.x;
    const float by = m_offfscreenBorderSize.y;
    const float a = bx / 2.f;
    // The vertical border is scaled by the aspect ratio. At 1920 by 1080 with a border of 100 by
    // 100, a is 50 and b is 56.25, so the target counts as on screen for x between 50 and 1870 and
    // y between 28.125 and 1051.875. A point exactly on the border is off screen.
    const float b = (m_heightScreen / m_widthScreen) * by;
    const bool offScreen = screen.x <= a || screen.x >= m_widthScreen - a || screen.y <= b / 2.f ||
                           screen.y >= m_heightScreen - b / 2.f;
    // Sent before the early return below, so listeners get the frame even when the state is
    // unchanged; in the example above it is 1820 by 1023.75.
    onBorderComputed.Invoke(glm::vec2(m_widthScreen - bx, m_heightScreen - b));
    // Acting only on a change keeps Show from being called again on each frame. The state starts
    // as on screen, so a target that begins off screen triggers a swap at its first test.
    if (offScreen == m_isOffScreen) return;
    m_isOffScreen = offScreen;
    ShowArrow(m_isOffScreen);
}

} // namespace Nimbo::Tasking
