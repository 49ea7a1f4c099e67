/*
 * Times a simulated person's play from the clock readings passed in, drawing pauses from the
 * traits of the chosen kind. Acted, Looked and TappedPlayfield set m_readyAt, and Ready holds the
 * caller back until then and through spells away. Ready's first call also starts the clock by
 * which the video budget grows, while Watching counts the videos spent.
 */
#include "game/autoplay/PlayerProfile.h"

#include <cmath>

namespace Nimbo::Autoplay {

// What we watched people do with the game in their hands.
PlayerProfile::Traits PlayerProfile::TraitsOf(Player player)
{
    switch (player) {
    case Player::Engaged:
        return {.reaction = {0.5, 1.25}, .look = {0.2, 0.4}, .burstTaps = {15, 40}, .tapRate = {4, 6},
            .tapRest = {8, 25}, .present = {240, 600}, .away = {20, 90}, .videosAtStart = 1, .videosPerHour = 3};
    case Player::Casual:
        return {.reaction = {0.75, 2.5}, .look = {0.3, 0.6}, .burstTaps = {6, 20}, .tapRate = {3, 5},
            .tapRest = {15, 45}, .present = {120, 360}, .away = {30, 180}, .videosAtStart = 0, .videosPerHour = 0};
    case Player::Idle:
        return {.reaction = {0.5, 1.5}, .look = {0.3, 0.6}, .burstTaps = {0, 0}, .tapRate = {1, 1},
            .tapRest = {0, 0}, .present = {30, 90}, .away = {120, 360}, .videosAtStart = 0, .videosPerHour = 0};
    case Player::Bot:
        break;
    }
    // The tap rate is 1, not 0, because StartBurst divides by a draw from it.
    return {.reaction = {0, 0}, .look = {0, 0}, .burstTaps = {0, 0}, .tapRate = {1, 1}, .tapRest = {0, 0},
        .present = {0, 0}, .away = {0, 0}, .videosAtStart = 0, .videosPerHour = 0};
}

// Bot seeds its own generator with the plain seed; the xor gives this one a different seed.
PlayerProfile::PlayerProfile(Player player, std::uint64_t seed)
    : m_player(player), m_traits(TraitsOf(player)), m_rng(seed ^ 0x9e3779b97f4a7c15ull)
{
}

double PlayerProfile::Draw(Range r) { return std::uniform_real_distribution<double>(r.min, r.max)(m_rng); }

bool PlayerProfile::Ready(double now)
{
    if (m_start < 0.0) {
        m_start = now;
        m_leaveAt = now + Draw(m_traits.present);
    }
    if (m_awayUntil) {
        if (now < *m_awayUntil) return false;
        // Back at the phone: a new look at the game, a new burst.
        m_awayUntil.reset();
        m_leaveAt = now + Draw(m_traits.present);
        m_tapsLeft = 0;
        m_restUntil = now;
    }
    if (now < m_readyAt) return false;
    if (now >= m_leaveAt) {
        m_awayUntil = now + Draw(m_traits.away);
        return false;
    }
    return true;
}

void PlayerProfile::Acted(double now) { m_readyAt = now + Draw(m_traits.reaction); }

void PlayerProfile::Looked(double now) { m_readyAt = now + Draw(m_traits.look); }

bool PlayerProfile::MayTapPlayfield(double now) const
{
    return isBot() || (m_traits.burstTaps.max > 0 && now >= m_restUntil);
}

void PlayerProfile::StartBurst()
{
    m_tapsLeft = static_cast<int>(std::lround(Draw(m_traits.burstTaps)));
    m_tapGap = 1.0 / Draw(m_traits.tapRate);
}

void PlayerProfile::TappedPlayfield(double now)
{
    if (m_tapsLeft <= 0) StartBurst();
    m_readyAt = now + m_tapGap;
    // The last tap of a burst starts a rest that holds back only playfield taps; Ready ignores it,
    // so other actions go on.
    if (--m_tapsLeft <= 0) m_restUntil = now + Draw(m_traits.tapRest);
}

double PlayerProfile::VideosAllowed(double now) const
{
    const double played = m_start < 0.0 ? 0.0 : now - m_start;
    // An engaged person after 3000 seconds has 1 + floor(3 * 3000 / 3600) = 3 videos.
    return m_traits.videosAtStart + std::floor(m_traits.videosPerHour * played / 3600.0);
}

bool PlayerProfile::MayAskVideo(double now) const { return isBot() || m_videos < VideosAllowed(now); }

// With 3 allowed and 2 watched this refuses, as 3 < 3 fails, while MayAskVideo still agrees.
bool PlayerProfile::MaySpareVideo(double now) const { return isBot() || m_videos + 1 < VideosAllowed(now); }

bool PlayerProfile::Watching(bool onScreen, double now)
{
    if (!onScreen) {
        m_videoSince.reset();
        return false;
    }
    // Only the first call that sees a video counts it. After kVideoSeconds the result is false
    // even with the video still up, which lets the caller go on to close it.
    if (!m_videoSince) {
        m_videoSince = now;
        ++m_videos;
    }
    return now - *m_videoSince < kVideoSeconds;
}

} // namespace Nimbo::Autoplay
