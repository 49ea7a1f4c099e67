/*
 * Counts money into a ring of one-second buckets, indexed by the second of play modulo 120, then
 * scales their sum to a minute.
 */
#include "game/gameplay/IncomeMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Nimbo {

void IncomeMeter::Advance(double seconds)
{
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    m_played += seconds;
    const auto now = static_cast<std::int64_t>(std::floor(m_played));
    // After such a gap every bucket is stale, so one fill replaces the loop.
    if (now - m_second >= kWindowSeconds) {
        m_buckets.fill(0.0);
        m_second = now;
        return;
    }
    while (m_second < now) m_buckets[static_cast<std::size_t>(++m_second % kWindowSeconds)] = 0.0;
}

void IncomeMeter::Paid(std::uint64_t amount)
{
    m_buckets[static_cast<std::size_t>(m_second % kWindowSeconds)] += static_cast<double>(amount);
}

double IncomeMeter::PerMinute() const
{
    const double span = std::min(m_played, static_cast<double>(kWindowSeconds));
    if (!(span > 0.0)) return 0.0;
    // With 300 paid in the first 30 seconds: 300 * 60 / 30 = 600.
    return std::accumulate(m_buckets.begin(), m_buckets.end(), 0.0) * 60.0 / span;
}

} // namespace Nimbo
