/*
 * Records named times against a shared origin, all in one State guarded by its mutex. Begin sets
 * the origin and clears the list, so it belongs before the marks that should be kept. Moments
 * returns a sorted copy, which callers can use without the lock.
 */
#include "engine/platform/StartupTimeline.h"

#include <algorithm>
#include <mutex>

namespace engine::platform::StartupTimeline {
namespace {
struct State {
    std::mutex lock;
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    std::vector<Moment> moments;
};
State& S()
{
    static State* s = new State; // marks may come from workers until exit
    return *s;
}
} // namespace

void Begin(std::chrono::steady_clock::time_point origin)
{
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.origin = origin;
    s.moments.clear();
}

void Mark(std::string_view name)
{
    // Read before taking the lock, so time spent waiting for another thread is not counted in the
    // mark.
    const auto now = std::chrono::steady_clock::now();
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const Moment& m : s.moments)
        if (m.name == name) return;
    s.moments.push_back({std::string(name), std::chrono::duration<double, std::milli>(now - s.origin).count()});
}

std::vector<Moment> Moments()
{
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    std::vector<Moment> out = s.moments;
    // Threads can append in a different order from their clock reads, so the list is sorted by
    // time; equal times keep their insertion order.
    std::stable_sort(out.begin(), out.end(), [](const Moment& a, const Moment& b) { return a.ms < b.ms; });
    return out;
}

double At(std::string_view name)
{
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const Moment& m : s.moments)
        if (m.name == name) return m.ms;
    return -1.0;
}

} // namespace engine::platform::StartupTimeline
