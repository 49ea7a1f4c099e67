#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/PlayerProfile.h"

using Nimbo::Autoplay::Player;
using Nimbo::Autoplay::PlayerProfile;

namespace {
constexpr double kStep = 1.0 / 60.0;

struct Stretch {
    double from;
    double to;
    double length() const { return to - from; }
};

// Two hours of a person in front of a game that always has something to do:
// the playfield tapped whenever a tap is due, some control pressed otherwise.
// What it records: the taps, and the stretches the person was not there.
struct Session {
    std::vector<double> taps;
    std::vector<Stretch> away;

    explicit Session(Player player, std::uint64_t seed = 3)
    {
        PlayerProfile p(player, seed);
        std::optional<double> notReadySince;
        for (double now = 0.0; now < 7200.0; now += kStep) {
            if (!p.Ready(now)) {
                if (!notReadySince) notReadySince = now;
                continue;
            }
            // Longer than any reaction, tap gap or rest: the person was away.
            if (notReadySince && now - *notReadySince > 3.0) away.push_back({*notReadySince, now});
            notReadySince.reset();
            if (p.MayTapPlayfield(now)) {
                p.TappedPlayfield(now);
                taps.push_back(now);
            } else {
                p.Acted(now);
            }
        }
    }
};

struct Expected {
    Player player;
    const char* name;
    double awayMin, awayMax;       // seconds away
    double presentMin, presentMax; // seconds at the phone in between
    int burstMin, burstMax;        // taps in a burst; 0 for a player who never taps
    double rateMin, rateMax;       // taps a second inside a burst
    double restMin;                // seconds between bursts, at least
};

const Expected kPeople[] = {
    {Player::Engaged, "engaged", 20, 90, 240, 600, 15, 40, 4, 6, 8},
    {Player::Casual, "casual", 30, 180, 120, 360, 6, 20, 3, 5, 15},
    {Player::Idle, "idle", 120, 360, 30, 90, 0, 0, 0, 0, 0},
};
} // namespace

TEST(AutoplayPlayerProfile, PeopleLookAwayAndComeBackAsTheirKindDoes)
{
    for (const Expected& e : kPeople) {
        const Session s(e.player);
        ASSERT_GE(s.away.size(), 8u) << e.name;
        for (size_t i = 0; i < s.away.size(); ++i) {
            // The last look of a stretch ends it: a reaction's worth longer at most.
            EXPECT_GE(s.away[i].length(), e.awayMin) << e.name << " away " << i;
            EXPECT_LE(s.away[i].length(), e.awayMax + 3.0) << e.name << " away " << i;
            if (i == 0) continue;
            const double present = s.away[i].from - s.away[i - 1].to;
            EXPECT_GE(present, e.presentMin - 3.0) << e.name << " present " << i;
            EXPECT_LE(present, e.presentMax + 3.0) << e.name << " present " << i;
        }
    }
}

TEST(AutoplayPlayerProfile, PeopleTapInBurstsAtAThumbsRateWithRests)
{
    for (const Expected& e : kPeople) {
        const Session s(e.player);
        if (e.burstMax == 0) {
            EXPECT_TRUE(s.taps.empty()) << e.name << " never taps the playfield";
            continue;
        }
        // A burst ends where the next tap waits longer than the slowest thumb.
        std::vector<std::vector<double>> bursts(1);
        for (size_t i = 0; i < s.taps.size(); ++i) {
            if (i > 0 && s.taps[i] - s.taps[i - 1] > 1.0 / e.rateMin + 2 * kStep) {
                EXPECT_GE(s.taps[i] - s.taps[i - 1], e.restMin) << e.name << " rest before tap " << i;
                bursts.emplace_back();
            }
            bursts.back().push_back(s.taps[i]);
        }
        ASSERT_GE(bursts.size(), 20u) << e.name;
        for (size_t b = 0; b + 1 < bursts.size(); ++b) {
            const auto& taps = bursts[b];
            // A look away may cut a burst short; none runs long.
            EXPECT_LE(static_cast<int>(taps.size()), e.burstMax) << e.name << " burst " << b;
            if (taps.size() < 2) continue;
            const double rate = static_cast<double>(taps.size() - 1) / (taps.back() - taps.front());
            EXPECT_GE(rate, e.rateMin - 0.3) << e.name << " burst " << b;
            EXPECT_LE(rate, e.rateMax + 0.3) << e.name << " burst " << b;
        }
        const auto longest = std::max_element(bursts.begin(), bursts.end(),
            [](const auto& a, const auto& b) { return a.size() < b.size(); });
        EXPECT_GE(static_cast<int>(longest->size()), e.burstMin) << e.name;
    }
}

TEST(AutoplayPlayerProfile, AVideoHoldsThePersonForItsLengthAndTheBudgetGrowsWithPlay)
{
    struct Case {
        Player player;
        const char* name;
        int atStart;   // videos allowed at once
        int afterHour; // videos allowed after an hour of play
    };
    const Case cases[] = {{Player::Engaged, "engaged", 1, 4}, {Player::Casual, "casual", 0, 0}, {Player::Idle, "idle", 0, 0}};
    for (const Case& c : cases) {
        PlayerProfile p(c.player, 11);
        p.Ready(0.0); // play starts
        double now = 0.0;
        auto watchOne = [&] {
            EXPECT_TRUE(p.Watching(true, now)) << c.name;
            EXPECT_TRUE(p.Watching(true, now + PlayerProfile::kVideoSeconds - 0.1)) << c.name << " closes early";
            EXPECT_FALSE(p.Watching(true, now + PlayerProfile::kVideoSeconds)) << c.name << " still watching";
            now += PlayerProfile::kVideoSeconds;
            EXPECT_FALSE(p.Watching(false, now));
        };
        int watched = 0;
        while (p.MayAskVideo(now) && watched < 10) {
            watchOne();
            ++watched;
        }
        EXPECT_EQ(watched, c.atStart) << c.name;
        EXPECT_EQ(p.videosWatched(), c.atStart) << c.name;
        now = 3600.0;
        while (p.MayAskVideo(now) && watched < 10) {
            watchOne();
            ++watched;
        }
        EXPECT_EQ(watched, c.afterHour) << c.name << " over the first hour";
    }

    // The bot never waits for a video nor runs out of them.
    PlayerProfile bot(Player::Bot, 11);
    for (double now : {0.0, 1.0, 100.0}) {
        EXPECT_TRUE(bot.MayAskVideo(now));
        EXPECT_TRUE(bot.MaySpareVideo(now));
        EXPECT_TRUE(bot.MayTapPlayfield(now));
    }
}

// A person's last video of the budget goes to a boost: any other video button
// (a five-fold collect, a revive) is pressed only with one more to spare.
TEST(AutoplayPlayerProfile, APersonKeepsTheLastVideoForABoost)
{
    struct Case {
        double now;   // seconds of play
        int watched;  // videos seen by then
        bool ask;     // a boost's video
        bool spare;   // another video
    };
    const Case cases[] = {{0.0, 0, true, false}, {0.0, 1, false, false}, {1200.0, 1, true, false},
        {2400.0, 1, true, true}, {2400.0, 2, true, false}, {3600.0, 4, false, false}};
    for (const Case& c : cases) {
        PlayerProfile p(Player::Engaged, 5);
        p.Ready(0.0);
        for (int i = 0; i < c.watched; ++i) {
            p.Watching(true, 0.0);
            p.Watching(false, 0.0);
        }
        EXPECT_EQ(p.MayAskVideo(c.now), c.ask) << c.now << " s, " << c.watched << " seen";
        EXPECT_EQ(p.MaySpareVideo(c.now), c.spare) << c.now << " s, " << c.watched << " seen";
    }
}

TEST(AutoplayPlayerProfile, TheSameSeedMakesTheSamePerson)
{
    for (const Expected& e : kPeople) {
        const Session a(e.player, 5), b(e.player, 5), other(e.player, 6);
        EXPECT_EQ(a.taps, b.taps) << e.name;
        ASSERT_EQ(a.away.size(), b.away.size()) << e.name;
        for (size_t i = 0; i < a.away.size(); ++i) EXPECT_EQ(a.away[i].from, b.away[i].from) << e.name;
        EXPECT_TRUE(a.away.size() != other.away.size() || a.away.front().from != other.away.front().from) << e.name;
    }
}
