/*
 * Decides from stored times, an event count and past answers whether the rating prompt may appear,
 * and records each showing. Until Initialize has run, CanShow refuses.
 */
#include "engine/sdk/RatingDialog.h"

#include <chrono>

namespace engine::sdk {
namespace {
bool AtLeastHours(UtcTime from, UtcTime to, float hours)
{
    return std::chrono::duration<double, std::ratio<3600>>(to - from).count() >= static_cast<double>(hours);
}
} // namespace

void RatingDialog::Initialize(UtcTime installTime, UtcTime launchTime)
{
    m_installTime = installTime;
    m_launchTime = launchTime;
    m_initialized = true;
}

bool RatingDialog::CanShow(UtcTime now) const
{
    if (!m_initialized || m_answered || m_visible) return false;
    if (m_customEventCount < minimumCustomEventCount) return false;
    if (!AtLeastHours(m_installTime, now, delayAfterInstallInHours)) return false;
    if (!AtLeastHours(m_launchTime, now, delayAfterLaunchInHours)) return false;
    // The cooldown applies only after a first showing, since m_lastShown means nothing before it.
    return !m_shownOnce || AtLeastHours(m_lastShown, now, postponeCooldownInHours);
}

bool RatingDialog::ShowIfReady(UtcTime now)
{
    if (!CanShow(now)) return false;
    // State is set before the event, so an onShow handler sees the dialog as visible and may
    // answer it immediately.
    m_shownOnce = true;
    m_lastShown = now;
    m_visible = true;
    onShow.Invoke();
    return true;
}

} // namespace engine::sdk
