/*
 * Drives a cursor that sweeps back and forth over multiplier zones until a click stops it. The
 * base class owns the flow: LoopCR resets the cursor, starts the tweens and checks the zone each
 * frame, and StopOnClick freezes them and settles the result. The line and arc variants supply the
 * zone lookup, the motion and the label effects. Motion tweens in m_motion are paused and killed
 * together, while the closing punches live in m_punches so that freezing the cursor does not stop
 * them.
 */
#include "game/screens/RewardGaugeMultiplier.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiTweens.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/ui/GraphicColorChanger.h"
#include "game/ui/PushButton.h"

namespace Nimbo::Scene::MainScene::UI {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::UpdateMode;

namespace {
glm::quat RotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)); }
} // namespace

// Returns null for an index outside the labels, so callers can pass a zone that has none, or a
// previous zone that does not exist.
engine::ui::Text* ARewardGaugeMultiplier::Label(int index) const
{
    return index >= 0 && index < static_cast<int>(m_valueLabels.size()) ? m_valueLabels[static_cast<size_t>(index)] : nullptr;
}

void ARewardGaugeMultiplier::OnEnable()
{
    // Once clicked, the result stands: enabling the object again does not restart the sweep.
    if (!alreadyClicked) m_loop = StartCoroutine(LoopCR());
}

void ARewardGaugeMultiplier::OnDisable() { KillMotion(); }

void ARewardGaugeMultiplier::OnDestroy()
{
    KillMotion();
    for (auto& p : m_punches) p.Kill();
}

void ARewardGaugeMultiplier::KillMotion()
{
    for (auto& t : m_motion) t.Kill();
    m_motion.clear();
}

void ARewardGaugeMultiplier::SetPaused(bool paused)
{
    // LoopCR calls this every frame, so tweens and colours are touched only when the state flips.
    if (paused == m_paused) return;
    m_paused = paused;
    for (auto& t : m_motion) paused ? t.Pause() : t.Play();
    for (Nimbo::UI::GraphicColorChanger* c : m_colorChangers)
        if (c) c->UpdateColors(c->m_colorPreset, paused);
}

void ARewardGaugeMultiplier::UpdateZone()
{
    const int index = ZoneIndex();
    // Labels and listeners hear only of zone changes, not of every frame.
    if (index == m_index) return;
    const int previous = m_index;
    m_index = index;
    // A zone without a value keeps the previous multiplier, and the callback still receives it.
    if (index >= 0 && index < static_cast<int>(m_multiplierValueArray.size()))
        currentMultiplier = m_multiplierValueArray[static_cast<size_t>(index)];
    OnZoneChanged(previous, index);
    if (onMultiplierUpdateAction) onMultiplierUpdateAction(currentMultiplier);
}

engine::Routine ARewardGaugeMultiplier::LoopCR()
{
    while (m_rewardButton && !m_rewardButton->isInteractable()) co_await engine::NextFrame();
    // Old tweens go before the cursor is reset, or they would pull it away from its start again.
    KillMotion();
    ResetCursor();
    // Set directly because the new tweens start out running; SetPaused would act on the list.
    m_paused = false;
    StartMotion(Session::config().ui.gaugeMultiplierRVLoopDuration);
    while (!alreadyClicked) {
        // The sweep stands still while the button cannot be pressed and goes on from there
        // afterwards.
        SetPaused(m_rewardButton && !m_rewardButton->isInteractable());
        UpdateZone();
        co_await engine::NextFrame();
    }
}

void ARewardGaugeMultiplier::StopOnClick()
{
    if (alreadyClicked) return;
    alreadyClicked = true;
    // The loop has to end here, as its SetPaused could set the frozen cursor moving again.
    StopCoroutine(m_loop);
    for (auto& t : m_motion) t.Pause();
    // Read once more at the resting place, so the multiplier matches where the cursor stopped and
    // not the last frame's check.
    UpdateZone();
    PunchOnStop();
}

// The zone is the number of thresholds at or left of the cursor. With thresholds -100 and 100, x
// -150 gives 0, x 0 gives 1 and x 100 gives 2, so n thresholds need n + 1 values.
int LineRewardGaugeMultiplier::ZoneIndex() const
{
    if (!m_cursorRect) return 0;
    int n = 0;
    for (float threshold : m_xPosStepValuesArray)
        if (threshold <= m_cursorRect->anchoredPosition().x) ++n;
    return n;
}

void LineRewardGaugeMultiplier::ResetCursor()
{
    if (!m_cursorRect) return;
    // The start is read only once, because on later resets the cursor may be anywhere along its
    // path.
    if (!m_startKnown) {
        m_startX = m_cursorRect->anchoredPosition().x;
        m_startKnown = true;
    }
    m_cursorRect->anchoredPosition({m_startX, m_cursorRect->anchoredPosition().y});
    m_cursorRect->node()->SetLocalScale(glm::vec3(1.f));
    for (engine::ui::Text* l : m_valueLabels)
        if (l) l->node()->SetLocalScale(glm::vec3(1.f));
}

void LineRewardGaugeMultiplier::StartMotion(float period)
{
    engine::ui::RectTransform* r = m_cursorRect;
    if (!r) return;
    // Sweeps to the mirrored position: a start at -300 runs to 300 and back, one period each way.
    // The start must not be 0, or the cursor would not move.
    Track(engine::ui::AnchorMoveXTo(*r, -m_startX, period)
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Yoyo)
              .SetUpdate(UpdateMode::RealTime));
}

void LineRewardGaugeMultiplier::OnZoneChanged(int previous, int current)
{
    if (engine::ui::Text* old = Label(previous)) Track(engine::tween::ScaleTo(*old->node(), 1.f, 0.1f).SetUpdate(UpdateMode::RealTime));
    if (engine::ui::Text* now = Label(current)) Track(engine::tween::ScaleTo(*now->node(), 1.5f, 0.1f).SetUpdate(UpdateMode::RealTime));
}

void LineRewardGaugeMultiplier::PunchOnStop()
{
    if (m_cursorRect)
        m_punches.push_back(engine::tween::PunchScale(*m_cursorRect->node(), glm::vec3(0.3f), 0.4f, 2, 0.4f).SetUpdate(UpdateMode::RealTime));
    if (engine::ui::Text* l = Label(zoneIndex())) {
        // The label is set to 1.3 first, and the punch then plays around that size.
        l->node()->SetLocalScale(glm::vec3(1.3f));
        m_punches.push_back(engine::tween::PunchScale(*l->node(), glm::vec3(0.25f), 0.7f, 4, 0.5f).SetUpdate(UpdateMode::RealTime));
    }
}

// Turns x into a share of the whole path and counts the thresholds strictly below it. With an
// offset of 200 and a total of 400, x 0 gives 0.5, which lies in zone 1 for thresholds 0.25 and
// 0.75. A total of 0 returns zone 0 instead of dividing by it.
int ArcRewardGaugeMultiplier::ZoneIndex() const
{
    if (!m_cursorRect || m_totalXOffset == 0.f) return 0;
    const float ratio = (m_cursorRect->anchoredPosition().x + m_startOffset) / m_totalXOffset;
    int n = 0;
    for (float threshold : m_ratioStepValuesArray)
        if (threshold < ratio) ++n;
    return n;
}

void ArcRewardGaugeMultiplier::ResetCursor()
{
    if (!m_cursorRect) return;
    // In both pairs, x holds the start of the path and y its end.
    m_cursorRect->anchoredPosition({m_xPositions.x, m_yPositions.x});
    m_cursorRect->node()->SetLocalRotation(RotationZ(m_startRotation));
    m_cursorRect->node()->SetLocalScale(glm::vec3(1.f));
    for (engine::ui::Text* l : m_valueLabels)
        if (l) l->node()->SetLocalScale(glm::vec3(1.f));
}

void ArcRewardGaugeMultiplier::StartMotion(float period)
{
    engine::ui::RectTransform* r = m_cursorRect;
    if (!r) return;
    Track(engine::ui::AnchorMoveXTo(*r, m_xPositions.y, period)
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Yoyo)
              .SetUpdate(UpdateMode::RealTime));
    // Height takes half the period, so it goes out and back during one sweep in x, which bends the
    // path into an arc. With a period of 2 s the far height is reached at 1 s and the starting
    // height again at 2 s.
    auto y = engine::ui::AnchorMoveYTo(*r, m_yPositions.y, period * 0.5f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(UpdateMode::RealTime);
    // A curve without keys leaves the tween's default easing in place.
    if (!m_yCurve.keys().empty()) y.SetEase(m_yCurve);
    Track(y);
    engine::Node* n = r->node();
    // Same period and linear easing as the x sweep, so the tilt stays in step with the position.
    // The lambdas hold the bare node pointer, so this tween must be killed before the node goes
    // away.
    Track(engine::tween::To([n] { return n->localRotation(); }, [n](glm::quat q) { n->SetLocalRotation(q); }, RotationZ(m_endRotation), period)
              .SetEase(Ease::Linear)
              .SetLoops(-1, LoopType::Yoyo)
              .SetUpdate(UpdateMode::RealTime));
}

void ArcRewardGaugeMultiplier::OnZoneChanged(int, int current)
{
    // A punch swings back to the size it began with, so the previous label needs no tween of its
    // own here, unlike in the line variant.
    if (engine::ui::Text* now = Label(current))
        Track(engine::tween::PunchScale(*now->node(), glm::vec3(0.2f), 0.3f, 2, 0.4f).SetUpdate(UpdateMode::RealTime));
}

void ArcRewardGaugeMultiplier::PunchOnStop()
{
    if (m_cursorRect)
        m_punches.push_back(engine::tween::PunchScale(*m_cursorRect->node(), glm::vec3(0.2f), 0.4f, 2, 0.4f).SetUpdate(UpdateMode::RealTime));
    if (engine::ui::Text* l = Label(zoneIndex()))
        m_punches.push_back(engine::tween::PunchScale(*l->node(), glm::vec3(0.2f), 0.4f, 2, 0.4f).SetUpdate(UpdateMode::RealTime));
}

} // namespace Nimbo::Scene::MainScene::UI
