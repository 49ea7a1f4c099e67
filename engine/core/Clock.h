#pragma once
// Clock: where real time and the UTC "now" come from. The desktop uses the
// system clock; tests and the headless loop install a FakeClock and move it.

#include <chrono>
#include <cstdint>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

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

    static UtcTime UtcFromUnixSeconds(int64_t seconds)
    {
        return UtcTime{std::chrono::seconds{seconds}};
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
