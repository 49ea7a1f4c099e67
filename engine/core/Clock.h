#pragma once
// Clock: where real time and the UTC "now" come from. The desktop uses the
// system clock; tests and the headless loop install a FakeClock and move it.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

// The latest Unix time files and the command line may give: what 32 unsigned
// bits of seconds hold (2106-02-07T06:28:15Z), as the save stores its times.
inline constexpr int64_t kMaxUnixSeconds = 0xFFFFFFFF;

class IClock {
public:
    virtual ~IClock() = default;
    virtual double RealSeconds() const = 0; // monotonic
    virtual UtcTime UtcNow() const = 0;
};

class SystemClock final : public IClock {
public:
    double RealSeconds() const override;
    UtcTime UtcNow() const override;
};

class FakeClock final : public IClock {
public:
    explicit FakeClock(UtcTime utcStart = UtcFromUnixSeconds(1767225600)); // 2026-01-01
    double RealSeconds() const override { return m_real; }
    UtcTime UtcNow() const override { return m_utc; }
    // Moves real time and UTC together.
    void Advance(double seconds);
    void SetUtc(UtcTime utc) { m_utc = utc; }

    // Saturates at what the clock's nanoseconds can hold (years 1678 to 2262).
    static UtcTime UtcFromUnixSeconds(int64_t seconds)
    {
        using namespace std::chrono;
        constexpr int64_t limit = duration_cast<std::chrono::seconds>(UtcTime::duration::max()).count();
        return UtcTime{duration_cast<UtcTime::duration>(std::chrono::seconds{std::clamp(seconds, -limit, limit)})};
    }

private:
    double m_real = 0.0;
    UtcTime m_utc;
};

namespace Clock {
IClock& Current();
// Installs a clock (not owned); null restores the system clock.
void Set(IClock* clock);
inline UtcTime UtcNow() { return Current().UtcNow(); }
int64_t ToUnixSeconds(UtcTime t);
} // namespace Clock

} // namespace engine
