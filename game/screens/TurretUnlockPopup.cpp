/*
 * Fills and animates the popup for a newly unlocked turret. Init writes the earnings text, hands
 * the model index to the turret renderer and sets its camera to draw every frame; OnDisable
 * switches that off again. ShowPopupCR and HidePopupCR block clicks, wait out the delay, start a
 * fade through FadeTo and then report that they have finished.
 */
#include "game/screens/TurretUnlockPopup.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/gfx/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UIParticleSystem.h"
#include "engine/uikit/UiTweens.h"
#include "game/common/MathHelper.h"
#include "game/render/UnlockTurretRenderer.h"

namespace Nimbo::UI {

std::string TurretUnlockPopup::ProductionText(double softPerMinute)
{
    // nearbyint rounds halves to even in the default rounding mode, so 2.5 gives 2 and 3.5 gives
    // 4. Init passes an int, which stays as it is.
    const auto rounded = static_cast<std::int64_t>(std::nearbyint(softPerMinute));
    return MathHelper::ConvertToEngineeringNotation(rounded, 3, 3) + "/min";
}

void TurretUnlockPopup::Init(int turretModelIndex, int newTurretSoftPerMinute)
{
    if (m_productionText) m_productionText->text(ProductionText(newTurretSoftPerMinute));
    if (m_unlockTurretRenderer) m_unlockTurretRenderer->DisplayUnlockedTurret(turretModelIndex, true);
    SetLive(true);
}

void TurretUnlockPopup::OnDisable()
{
    SetLive(false);
    AClosablePopup::OnDisable();
}

// While the popup is up the camera draws every frame, so the model turns on screen.
void TurretUnlockPopup::SetLive(bool live)
{
    if (m_unlockTurretRenderer && m_unlockTurretRenderer->m_renderCamera)
        m_unlockTurretRenderer->m_renderCamera->renderEveryFrame = live;
}

void TurretUnlockPopup::FadeTo(float alpha, float duration)
{
    engine::ui::CanvasGroup* group = m_canvasGroup;
    if (!group) return;
    // A fade still running on this group goes first, so a hide that begins during a show does not
    // leave two tweens writing the same alpha.
    engine::tween::TweenManager::Get().Kill(group);
    engine::ui::FadeTo(*group, alpha, duration)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(engine::tween::UpdateMode::RealTime);
}

engine::Routine TurretUnlockPopup::ShowPopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSecondsRealtime(_delay);
    FadeTo(1.f, m_showDuration);
    if (m_celebrationPS) {
        m_celebrationPS->Stop(true);
        m_celebrationPS->Play();
    }
    // This waits in real time, like the fade, so both last equally long even when game time is
    // slowed or paused.
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_showDuration);
    OnShowFinished();
}

engine::Routine TurretUnlockPopup::HidePopupCR(float _delay, bool _instant)
{
    CanClick(false);
    if (_delay != 0.f) co_await engine::WaitForSeconds(_delay);
    FadeTo(0.f, m_hideDuration);
    if (!_instant) co_await engine::WaitForSecondsRealtime(m_hideDuration);
    OnHideFinished();
}

} // namespace Nimbo::UI
