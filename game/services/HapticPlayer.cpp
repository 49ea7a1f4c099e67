/*
 * Limits vibrations by two clocks, one per player and one shared by all; PlayHaptic needs both
 * intervals to have passed.
 */
#include "game/services/HapticPlayer.h"

#include "engine/core/Time.h"

namespace Nimbo {

bool HapticPlayer::CanPlayGlobal()
{
    return engine::Time::time() - m_globalLastPlayTime >= m_globalMinInterval;
}

bool HapticPlayer::CanPlay() const
{
    return engine::Time::time() - m_lastPlayTime >= m_minInterval && CanPlayGlobal();
}

void HapticPlayer::PlayGlobalHaptic(HapticTypes hapticType, bool instant)
{
    if (!instant && !CanPlayGlobal()) return;
    // Stamped for instant plays too: they skip the check but still hold back the ordinary ones
    // that follow.
    m_globalLastPlayTime = engine::Time::time();
    engine::sdk::Haptics::Haptic(hapticType);
}

void HapticPlayer::PlayHaptic(HapticTypes hapticType, bool instant)
{
    if (!instant && !CanPlay()) return;
    m_lastPlayTime = engine::Time::time();
    m_globalLastPlayTime = m_lastPlayTime;
    engine::sdk::Haptics::Haptic(hapticType);
}

} // namespace Nimbo
