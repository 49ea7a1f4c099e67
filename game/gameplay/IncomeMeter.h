#pragma once
// What the shots of a world really paid over its last two minutes of play:
// the win panel's reward is minutes of it, so a boost, a tap or a frame the
// turrets lose counts as the player saw it on the money counter.

#include <array>
#include <cstdint>

namespace Nimbo {

class IncomeMeter {
public:
    static constexpr int kWindowSeconds = 120;

    // Seconds of play go by; a paused game is no play and ages nothing.
    void Advance(double seconds);
    void Paid(std::uint64_t amount);
    // Money a minute over the window, or over the play so far when shorter.
    double PerMinute() const;

private:
    // One bucket per second of play, the oldest overwritten first: no
    // allocation however many shots land.
    std::array<double, kWindowSeconds> m_buckets{};
    double m_played = 0.0;
    std::int64_t m_second = 0; // the whole second of play the current bucket holds
};

} // namespace Nimbo
