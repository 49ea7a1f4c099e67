/*
 * Passes a vibration on to the platform when enough game time has passed since the last, with one
 * interval per player and one shared through the engine's context. Each play moves the shared
 * time, so one player can hold back another.
 */
#include "game/services/HapticPlayer.h"

#include "engine/core/ContextState.h"
#include "engine/core/Time.h"

namespace Nimbo {
namespace {
struct Global {
    // Minus infinity lets the first play pass whatever the interval.
    float lastPlayTime = -std::numeric_limits<float>::infinity();
    float minInterval = 0.f;
};
Global& G() { return engine::ContextState::State<Global>(); }
} // namespace

void HapticPlayer::SetGlobalMinInterval(float minInterval) { G().minInterval = minInterval; }
float HapticPlayer::globalMinInterval() { return G().minInterval; }

bool HapticPlayer::CanPlayGlobal()
{
    return engine::Time::time() - G().lastPlayTime >= G().minInterval;
}

bool HapticPlayer::CanPlay() const
{
    return engine::Time::time() - m_lastPlayTime >= m_minInterval && CanPlayGlobal();
}

void HapticPlayer::PlayGlobalHaptic(HapticTypes hapticType, bool instant)
{
    // An instant play skips the check but still records its time, which delays the ones after it.
    if (!instant && !CanPlayGlobal()) return;
    G().lastPlayTime = engine::Time::time();
    engine::sdk::Haptics::Haptic(hapticType);
}

void HapticPlayer::PlayHaptic(HapticTypes hapticType, bool instant)
{
    if (!instant && !CanPlay()) return;
    m_lastPlayTime = engine::Time::time();
    G().lastPlayTime = m_lastPlayTime;
    engine::sdk::Haptics::Haptic(hapticType);
}

} // namespace Nimbo
