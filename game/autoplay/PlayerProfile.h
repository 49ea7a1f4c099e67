#pragma once
// How a person plays, apart from what they choose: how fast they react, how
// their finger taps the playfield (bursts at a thumb's rate, then a rest),
// when they look away or leave the phone while the game runs on, and how many
// rewarded videos they sit through, each for its whole length. The bot has
// none of it: it is always there and answers at once. Times are loop
// seconds; the draws come from the profile's own generator, so a seeded run
// replays exactly.

#include <cstdint>
#include <optional>
#include <random>

#include "game/autoplay/Player.h"

namespace Nimbo::Autoplay {

class PlayerProfile {
public:
    // What a simulated video lasts for a person, closed or not.
    static constexpr double kVideoSeconds = 30.0;

    PlayerProfile(Player player, std::uint64_t seed);

    bool isBot() const { return m_player == Player::Bot; }

    // False while the person still reacts to what they last did, looks away
    // or has left the phone.
    bool Ready(double now);
    // After an action (a tap on a control, a drag, an answer): the reaction before the next.
    void Acted(double now);
    // After a look that found nothing to do: the next look.
    void Looked(double now);

    // A tap on the playfield is due: inside a burst, not in its rest.
    bool MayTapPlayfield(double now) const;
    void TappedPlayfield(double now);

    // A button that plays a video is worth pressing: the budget has one left.
    bool MayAskVideo(double now) const;
    // A video for something other than a boost (a five-fold collect, a
    // revive, doubled pay for time away): a person keeps their few videos for
    // boosts and spends one elsewhere only with another left over; the bot
    // watches every one.
    bool MaySpareVideo(double now) const;
    // Told every look whether the video screen is up; true while the person
    // still watches it. Each video counts against the budget once.
    bool Watching(bool onScreen, double now);

    int videosWatched() const { return m_videos; }

private:
    struct Range {
        double min;
        double max;
    };
    struct Traits {
        Range reaction;  // seconds between two actions
        Range look;      // seconds between two looks that found nothing
        Range burstTaps; // playfield taps in a burst; none for a player who never taps
        Range tapRate;   // taps a second in a burst
        Range tapRest;   // seconds between two bursts
        Range present;   // seconds at the phone before looking away
        Range away;      // seconds away
        int videosAtStart;
        double videosPerHour;
    };
    static Traits TraitsOf(Player player);
    double VideosAllowed(double now) const;
    double Draw(Range r);
    void StartBurst();

    Player m_player;
    Traits m_traits;
    std::mt19937_64 m_rng;
    double m_start = -1.0;
    double m_readyAt = 0.0;
    double m_leaveAt = 0.0;
    std::optional<double> m_awayUntil;
    int m_tapsLeft = 0;
    double m_tapGap = 0.0;
    double m_restUntil = 0.0;
    std::optional<double> m_videoSince;
    int m_videos = 0;
};

} // namespace Nimbo::Autoplay
