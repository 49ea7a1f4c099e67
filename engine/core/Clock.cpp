/*
 * Reaches the current clock through one global pointer, which starts at the system clock and is
 * swapped by Set.
 */
#include "engine/core/Clock.h"

namespace engine {
namespace {
SystemClock g_system;
IClock* g_current = &g_system;
} // namespace

double SystemClock::RealSeconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

UtcTime SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

FakeClock::FakeClock(UtcTime utcStart) : m_utc(utcStart) {}

void FakeClock::Advance(double seconds)
{
    m_real += seconds;
    // Any fraction finer than a tick of UtcTime is dropped here, while m_real keeps it.
    m_utc += std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(seconds));
}

IClock& Clock::Current() { return *g_current; }
void Clock::Set(IClock* clock) { g_current = clock ? clock : &g_system; }

int64_t Clock::ToUnixSeconds(UtcTime t)
{
    // The cast truncates toward zero: 1.9 s gives 1 and -0.5 s gives 0.
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

} // namespace engine
